/*
 * Builds, on the first call, the one table that maps monster kinds to the packages of their art,
 * and hands out that same table on later calls.
 */
#include "brast/lvld/replay/ReplayKinds.hpp"

#include "brast/lvld/Wave.hpp"
#include "brast/parseid/SymbolCatalogue.hpp"

#include <set>
#include <string_view>

namespace brast::lvld::replay {

const ReplayKinds::Table& ReplayKinds::table() {
    static const Table kinds = [] {
        Table t;
        const std::string_view prefix = Wave::MONSTER_CLASS_PREFIX;
        for (const auto& [cls, package] : Wave::getMonsterPackages()) {
            std::set<std::string> packages;
            Wave::addPackageOf(cls, packages);
            t[cls.substr(prefix.size())] = {packages.begin(), packages.end()};
        }
        for (const char* invoked : {"InvokedSkeleton", "InvokedSpider"}) {
            const std::string p = parseid::SymbolCatalogue::gI().monsterPackage(invoked);
            // An invoked kind without a package still gets an entry, so a replay may declare it
            // and nothing is added to the packages to load.
            t[invoked] = p.empty() ? std::vector<std::string>{} : std::vector<std::string>{p};
        }
        return t;
    }();
    return kinds;
}

}  // namespace brast::lvld::replay

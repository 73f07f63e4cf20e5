// ctest-label: fuzz
// The opponent's replay text of a wave, as the replay reader takes it (and the wave record it arrives
// in): whatever the bytes, the reader never throws nor crashes, and what it keeps obeys its rules —
// record kinds and monster kinds from the allowed lists, packages from the allowed table only, cells and
// sub-cells inside the grid, monster ids declared, ticks never going back, counts within the caps.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "brast/lvld/replay/ReplayReader.hpp"
#include "tests/fuzz/FuzzCheck.hpp"

namespace {

using brast::lvld::replay::ReplayReader;

const std::map<std::string, std::vector<std::string>, std::less<>>& kinds() {
    static const std::map<std::string, std::vector<std::string>, std::less<>> table = {
        {"Skeleton", {"mons_skeleton"}},        {"SkullRed", {"mons_skullred"}},
        {"SkullBlue", {"mons_skullblue"}},      {"FlyingBat", {"mons_flyingbat"}},
        {"InvokedSpider", {"mons_bossspider"}}, {"BossSkeleton", {"mons_bossskeleton", "mons_skeleton"}}};
    return table;
}

void checkRead(std::string_view text, int columns, int rows) {
    ReplayReader::Rules rules;
    rules.columns = columns;
    rules.rows = rows;
    rules.kinds = &kinds();
    const auto r = ReplayReader::read(text, rules);
    fuzz::check(r.declared.size() <= ReplayReader::MAX_DECLARATIONS, "more declarations than the cap");
    fuzz::check(r.actions.size() <= ReplayReader::MAX_RECORDS, "more records than the cap");
    std::set<std::string> allowed;
    for (const auto& [id, kind] : r.declared) {
        fuzz::check(id > 0, "an id that is not positive");
        const auto it = kinds().find(kind);
        fuzz::check(it != kinds().end(), "a declared kind outside the allowed table");
        allowed.insert(it->second.begin(), it->second.end());
    }
    fuzz::check(r.packages == allowed, "packages that do not come from the declared kinds' table entries");
    std::int32_t last = 0;
    for (const auto& a : r.actions) {
        const bool monster = a.action == "c" || a.action == "m" || a.action == "r" || a.action == "d";
        fuzz::check(monster || a.action == "s" || a.action == "wd" || a.action == "wr",
                    "an unknown record kind");
        const int maxI = monster ? 3 * columns : columns, maxJ = monster ? 3 * rows : rows;
        fuzz::check(a.i >= 0 && a.j >= 0 && a.i < maxI && a.j < maxJ, "a cell outside the grid");
        if (monster) fuzz::check(r.declared.count(a.id) == 1, "a monster record of an undeclared id");
        fuzz::check(a.frame >= last && a.frame <= ReplayReader::MAX_FRAME, "ticks out of order or range");
        last = a.frame;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::text(data, size);
    try {
        checkRead(text, 20, 17);
        checkRead(text, 1, 1);
        checkRead(text, 0, 0);
        std::string error;
        if (const auto pieces = ReplayReader::splitWaveRecord(text, error)) {
            checkRead(pieces->second, 22, 15);
        } else {
            fuzz::check(!error.empty(), "a refused wave record gives no reason");
        }
    } catch (const std::exception& e) {
        fuzz::finding(std::string("the reader threw: ") + e.what());
    }
    return 0;
}

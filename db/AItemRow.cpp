/*
 * Turns stored item rows into item objects and checks the two against each other. createItem()
 * finds a factory by class name, makes the item and has it load itself from the row; isValid()
 * then compares the stored values with that item. The class tables and the id counter are static,
 * so they are shared by all rows.
 */
#include "db/AItemRow.hpp"

#include <algorithm>
#include <cmath>

#include "db/DbAssert.hpp"
#include "platform/display/ClassName.hpp"
#include "platform/events/ErrorLog.hpp"
#include "tools/GameConfig.hpp"

namespace db {

const std::array<std::string, 4>& AItemRow::CONTAINERS() {
    static const std::array<std::string, 4> containers = {"bag", "Footman", "Archer", "Mage"};
    return containers;
}

// Counts up before returning: after rows with ids 4 and 9 were seen, the next id is 10.
std::int64_t AItemRow::nextItemId() {
    return ++maxItemId_;
}

std::map<std::string, AItemRow::ItemFactory>& AItemRow::registered() {
    static std::map<std::string, ItemFactory> r;
    return r;
}

std::map<std::string, AItemRow::ItemFactory>& AItemRow::itemClasses() {
    static std::map<std::string, ItemFactory> cache;
    return cache;
}

void AItemRow::registerItemClass(const std::string& qualifiedName, ItemFactory factory) {
    registered()[qualifiedName] = std::move(factory);
}

void AItemRow::setClassResolver(std::function<ItemFactory(const std::string&)> resolver) {
    resolver_ = std::move(resolver);
}

AItemRow::ItemFactory AItemRow::findItemClass(const std::string& name) {
    auto& cache = itemClasses();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string canonical = platform::ClassName::toRuntime(name);
    ItemFactory found;
    if (auto it = registered().find(canonical); it != registered().end())
        found = it->second;
    else if (resolver_)
        found = resolver_(canonical);
    // Cached under the spelling that was asked for, so the next lookup skips the conversion.
    // Failures are not cached, which lets a class registered later still be found.
    if (found) cache[name] = found;
    return found;
}

void AItemRow::resetForTests() {
    maxItemId_ = 0;
    registered().clear();
    itemClasses().clear();
    resolver_ = nullptr;
}

bool AItemRow::createItem(bool force) {
    // Done before any return, so the id of a row whose class is unknown is still not handed out
    // again.
    raiseMaxItemId(getInt("id"));
    if (item && !force) return true;
    auto factory = findItemClass(getText("classname"));
    if (!factory) {
        platform::ErrorLog::report(
            "AItemRow::createItem",
            "unknown item class " + getText("classname") + " (item " + std::to_string(getInt("id")) + ")");
        return false;
    }
    auto made = factory();
    auto* player = SaveContext::currentPlayer();
    if (!made || !player) return false;
    item = made;
    return item->loadFromRow(*this, player->equipment());
}

bool AItemRow::containerIsKnown() const {
    const auto& c = CONTAINERS();
    return std::find(c.begin(), c.end(), getText("container")) != c.end();
}

bool AItemRow::isValid() const {
    const std::string which =
        "item " + std::to_string(getInt("id")) + " of slot " + std::to_string(getInt("game_id"));
    if (!containerIsKnown()) {
        DbAssert::raise("AItemRow::isValid " + which + " lies in an unknown container " +
                        getText("container"));
        return false;
    }
    // Without an item there is nothing to compare, so the row is invalid at any debug level;
    // createItem() has to come first.
    if (!item) return false;
    const bool release = tools::GameConfig::debugLevel == 0;
    // The bound is strict: a stored 12 passes against 12.9 but not against 13. Written as a
    // negated "less than", the test also rejects a difference that is not a number.
    if (!(std::fabs(static_cast<double>(getInt("ilevel")) - item->itemLevel()) < 1.0)) {
        DbAssert::raise("AItemRow::isValid " + which + " has ilevel " + std::to_string(getInt("ilevel")) +
                        " for a computed " + std::to_string(item->itemLevel()));
        if (release) return false;
    }
    if (!item->checkGenKey(getText("genKey"))) {
        DbAssert::raise("AItemRow::isValid " + which + " fails its check string");
        if (release) return false;
    }
    return true;
}

}  // namespace db

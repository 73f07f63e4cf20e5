/*
 * Keeps the highest level allowed for each building class and answers build and upgrade questions
 * from it. fillFor() opens everything and then lays the map's row over it; setLimit() changes
 * single limits until the next fillFor(). Lookups by class go through shortName(), so class paths
 * and higher-level classes reach the same keys.
 */
#include "brast/game/TutorialUnlocks.hpp"

#include <utility>
#include <vector>

namespace brast::game {

namespace {

using Row = std::array<int, 12>;

// In campaign order; the columns follow TutorialUnlocks::CLASSES.
const std::vector<std::pair<const char*, Row>>& table() {
    // Each group of three columns is one kind: its first class, then "3a", then "3b". Map_1 begins
    // 2, 0, 3: TowerFootman1 up to level 2, no TowerFootman3a, TowerFootman3b up to level 3.
    static const std::vector<std::pair<const char*, Row>> rows = {
        {"Map_19", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Map_58", {0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}},
        {"Map_6", {2, 0, 0, 2, 0, 0, 2, 0, 0, 2, 0, 0}},
        {"Map_13", {2, 0, 0, 2, 0, 0, 2, 0, 0, 2, 0, 0}},
        {"Map_1", {2, 0, 3, 2, 0, 0, 2, 0, 0, 2, 0, 0}},
        {"Map_7", {2, 0, 3, 2, 0, 3, 2, 0, 0, 2, 0, 0}},
        {"Map_15", {2, 0, 3, 2, 0, 3, 2, 0, 3, 2, 0, 0}},
        {"Map_34", {2, 0, 3, 2, 0, 3, 2, 0, 3, 2, 0, 3}},
        {"Map_2", {2, 0, 4, 2, 0, 3, 2, 0, 3, 2, 0, 3}},
        {"Map_33", {2, 0, 4, 2, 0, 4, 2, 0, 3, 2, 0, 3}},
        {"Map_12", {2, 0, 4, 2, 0, 4, 2, 0, 4, 2, 0, 3}},
        {"Map_4", {2, 0, 4, 2, 0, 4, 2, 0, 4, 2, 0, 4}},
        {"Map_5", {2, 0, 4, 2, 3, 4, 2, 0, 4, 2, 0, 4}},
        {"Map_22", {2, 3, 4, 2, 3, 4, 2, 0, 4, 2, 0, 4}},
        {"Map_29", {2, 3, 4, 2, 3, 4, 2, 3, 4, 2, 0, 4}},
        {"Map_16", {2, 3, 4, 2, 3, 4, 2, 3, 4, 2, 3, 4}},
        {"Map_10", {2, 3, 4, 2, 3, 4, 2, 3, 4, 2, 4, 4}},
        {"Map_14", {2, 3, 4, 2, 4, 4, 2, 3, 4, 2, 4, 4}},
        {"Map_35", {2, 3, 4, 2, 4, 4, 2, 3, 4, 2, 4, 4}},
        {"Map_44", {2, 4, 4, 2, 4, 4, 2, 3, 4, 2, 4, 4}},
        // The bonus map before the lessons' end keeps everything open.
        {"Map_18", {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
    };
    return rows;
}

}  // namespace

TutorialUnlocks::TutorialUnlocks() {
    for (const char* c : CLASSES) limits_[c] = NO_LIMIT;
}

std::string TutorialUnlocks::shortName(const std::string& buildingClass) {
    const auto cut = buildingClass.find_last_of(".:");
    std::string name = cut == std::string::npos ? buildingClass : buildingClass.substr(cut + 1);
    // Level 2 stands under the class of level 1, level 4 of a branch under its level 3.
    const auto n = name.size();
    // "TowerMage2" becomes "TowerMage1" here, and "TowerMage4b" becomes "TowerMage3b" on the next
    // line.
    if (n >= 1 && name[n - 1] == '2') name[n - 1] = '1';
    if (n >= 2 && name[n - 2] == '4' && (name[n - 1] == 'a' || name[n - 1] == 'b')) name[n - 2] = '3';
    return name;
}

bool TutorialUnlocks::hasRow(const std::string& mapName) {
    for (const auto& [name, row] : table())
        if (mapName == name) return true;
    return false;
}

void TutorialUnlocks::fillFor(const std::string& mapName, bool openEverything) {
    // Without this reset, limits from the map before or from setLimit() would stay in force on a
    // map that has no row.
    for (const char* c : CLASSES) limits_[c] = NO_LIMIT;
    if (openEverything) return;
    for (const auto& [name, row] : table())
        if (mapName == name)
            for (std::size_t k = 0; k < CLASSES.size(); ++k) limits_[CLASSES[k]] = row[k];
}

int TutorialUnlocks::limit(const std::string& buildingClass) const {
    const auto it = limits_.find(shortName(buildingClass));
    // An unknown class gets 0, not NO_LIMIT, so isLevelAllowed() refuses it even at level 0.
    return it == limits_.end() ? 0 : it->second;
}

bool TutorialUnlocks::isLevelAllowed(const std::string& buildingClass, int level) const {
    // The limit counts levels from 1 and the argument from 0, hence the strict comparison: limit 2
    // allows 0 and 1 and refuses 2.
    return limit(buildingClass) > level;
}

void TutorialUnlocks::setLimit(const std::string& buildingClass, int value) {
    const auto it = limits_.find(shortName(buildingClass));
    // Only an existing key is written, so the map keeps exactly the keys of CLASSES.
    if (it != limits_.end()) it->second = value;
}

}  // namespace brast::game

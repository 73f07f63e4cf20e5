/*
 * Gives skills their row in a tree, either from a fixed list or by measuring button heights.
 * SkillsData reads the list through tierOf, so tiers exist with no screen open, while
 * AGUISkillTree passes the y of its buttons to fromPositions. The two paths share no state, so a
 * skill moved to another row in the art needs its number in TABLE changed too.
 */
#include "brast/skills/SkillTiers.hpp"

#include <algorithm>
#include <numeric>

namespace brast::skills {

const std::vector<std::pair<std::string, int>>& SkillTiers::TABLE() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and start-up order does not matter.
    static const std::vector<std::pair<std::string, int>> table = {// attack
                                                                   {"specFootman", 0},
                                                                   {"specArcher", 0},
                                                                   {"specMage", 0},
                                                                   {"footStun", 1},
                                                                   {"archerRange", 1},
                                                                   {"mageFast", 1},
                                                                   {"palDivineStrike", 2},
                                                                   {"archerArrowRain", 2},
                                                                   {"mageRebound", 2},
                                                                   {"barbMutilation", 3},
                                                                   {"archerSuperPoison", 3},
                                                                   {"mageBurnedGround", 3},
                                                                   {"criticalChance", 4},
                                                                   {"berserker", 4},
                                                                   // logistics
                                                                   {"wallRebuild", 0},
                                                                   {"startGold", 0},
                                                                   {"balisteThrough", 0},
                                                                   {"wallRegen", 1},
                                                                   {"plunder", 1},
                                                                   {"balisteMagic", 1},
                                                                   {"reallocation", 2},
                                                                   {"interests", 2},
                                                                   {"balistePoison", 2},
                                                                   {"lives", 3},
                                                                   {"balisteTriple", 3},
                                                                   {"speedX", 3},
                                                                   {"miniBaliste", 4},
                                                                   {"balisteSlow", 4}};
    return table;
}

// Rows start at 0, so -1 can never be mistaken for one; callers test for tier >= 0.
int SkillTiers::tierOf(std::string_view name) {
    for (const auto& [n, t] : TABLE())
        if (n == name) return t;
    return -1;
}

// Sorts indices instead of values, so each tier lands at its button's own place in the input.
// Positions {100, 202, 101, 200} are visited as 100, 101, 200, 202 and give {0, 1, 0, 1}. An empty
// list gives an empty result.
std::vector<int> SkillTiers::fromPositions(const std::vector<double>& ys) {
    std::vector<std::size_t> order(ys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ys[a] < ys[b]; });
    std::vector<int> tiers(ys.size(), 0);
    int tier = 0;
    for (std::size_t k = 1; k < order.size(); ++k) {
        // The gap is measured from the previous button, not from the first of the row: 0, 3, 6
        // stay one row, while 0, 4 make two.
        if (ys[order[k]] > ys[order[k - 1]] + ROW_GAP) ++tier;
        tiers[order[k]] = tier;
    }
    return tiers;
}

}  // namespace brast::skills

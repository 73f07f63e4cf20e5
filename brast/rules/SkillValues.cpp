/*
 * Keeps the skill numbers in one static table and looks them up by name. Ranks count from 1 and
 * become an index by subtracting 1. The calls that take no rank get it from the PlayerSkills
 * object of the running battle, or from the one passed in, and then use the same lookup. Misses
 * yield neutral answers instead of exceptions, such as 0, an empty list or a cost of 1.
 */
#include "brast/rules/SkillValues.hpp"

#include "brast/rules/PlayerSkills.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brast::rules {

namespace {

struct SkillTable {
    std::string_view name;
    std::array<std::vector<double>, 3> values;
    // Rows that give no number after their lists keep this default.
    std::int64_t cost = 1;
};

const std::vector<SkillTable>& tables() {
    // Built once, on the first call, and shared by later ones, so references into it stay valid.
    static const std::vector<SkillTable> all = {
        {"specFootman", {{{5, 10, 15}, {}, {}}}},
        {"specArcher", {{{5, 10, 15}, {}, {}}}},
        {"specMage", {{{5, 10, 15}, {}, {}}}},
        {"footStun", {{{3, 5, 9, 12, 15}, {2, 2, 2, 2, 2}, {}}}},
        {"archerRange", {{{3, 6, 9, 12, 15}, {}, {}}}},
        {"mageFast", {{{4, 8, 12, 16, 20}, {}, {}}}},
        {"criticalChance", {{{5, 10, 15}, {}, {}}}, 2},
        {"palDivineStrike", {{{50, 100, 150, 200, 250}, {5, 5, 5, 5, 5}, {}}}},
        {"archerArrowRain", {{{2, 2, 2, 2, 2}, {10, 6, 4, 3, 2}, {}}}},
        {"mageRebound", {{{1, 2}, {}, {}}}, 2},
        {"barbMutilation", {{{10, 19, 27, 34, 40}, {5, 5, 5, 5, 5}, {4, 4, 4, 4, 4}}}},
        {"archerSuperPoison", {{{20, 40, 60, 80, 100}, {}, {}}}},
        {"mageBurnedGround", {{{100, 200, 300, 400, 500}, {5, 5, 5, 5, 5}, {2, 2, 2, 2, 2}}}},
        {"berserker", {{{5, 10, 15}, {5, 5, 5}, {}}}, 2},
        {"wallRebuild", {{{6, 12, 18, 24, 30}, {5, 5, 5, 5, 5}, {}}}},
        {"wallRegen", {{{2, 4, 6, 8, 10}, {5, 5, 5, 5, 5}, {10, 20, 30, 40, 50}}}},
        {"startGold", {{{25, 50, 75}, {10, 20, 30}, {}}}},
        {"plunder", {{{1, 2, 3}, {}, {}}}},
        {"lives", {{{1, 2, 3, 4, 5}, {}, {}}}},
        {"reallocation", {{{3, 6, 9}, {}, {}}}},
        {"interests", {{{3, 6, 9, 12, 15}, {50, 100, 150, 200, 250}, {}}}},
        {"miniBaliste", {{{1, 2, 3}, {}, {}}}, 2},
        {"balisteTriple", {{{70, 80, 90, 100}, {}, {}}}},
        {"balistePoison", {{{1}, {25}, {}}}, 3},
        {"balisteMagic", {{{1}, {10}, {}}}},
        {"balisteThrough", {{{33, 66, 100}, {}, {}}}},
        {"balisteSlow", {{{23, 41, 54, 65, 73}, {1, 1, 1, 1, 1}, {}}}},
        {"speedX", {{{4}, {1}, {}}}, 2},
    };
    return all;
}

}  // namespace

double SkillValues::value(std::string_view skill, int which, long long rank) {
    if (which < 1 || which > 3 || rank < 1) return 0;
    for (const auto& t : tables()) {
        if (t.name != skill) continue;
        const auto& v = t.values[static_cast<std::size_t>(which - 1)];
        // For footStun, which 1 and rank 3 read index 2 and give 9; rank 6 exceeds the five
        // entries and gives 0, as does which 3, whose list is empty.
        return rank <= static_cast<long long>(v.size()) ? v[static_cast<std::size_t>(rank - 1)] : 0;
    }
    return 0;
}

std::int64_t SkillValues::costPerRank(std::string_view skill) {
    for (const auto& t : tables())
        if (t.name == skill) return t.cost;
    return 1;
}

std::vector<double> SkillValues::table(std::string_view skill, int which) {
    if (which < 1 || which > 3) return {};
    for (const auto& t : tables())
        if (t.name == skill) return t.values[static_cast<std::size_t>(which - 1)];
    return {};
}

double SkillValues::current(std::string_view skill, int which) {
    const PlayerSkills* skills = PlayerSkills::getCurrent();
    // A skill that is not learned has no rank above 0, and value answers 0 for such ranks, so no
    // separate check is needed.
    return skills ? value(skill, which, skills->rank(std::string(skill))) : 0;
}

bool SkillValues::learned(std::string_view skill) {
    const PlayerSkills* skills = PlayerSkills::getCurrent();
    return skills && skills->isLearned(std::string(skill));
}

std::optional<double> SkillValues::ofSkills(const PlayerSkills* skills, std::string_view skill, int which) {
    const long long rank = skills ? skills->rank(std::string(skill)) : 0;
    if (rank < 1) return std::nullopt;
    // A learned skill gets a filled optional even if it holds 0: mageRebound at rank 1 has no
    // second list, so which 2 returns 0 rather than none.
    return value(skill, which, rank);
}

}  // namespace brast::rules

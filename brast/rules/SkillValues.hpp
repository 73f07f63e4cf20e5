#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace brast::rules {

class PlayerSkills;

// The table of the 28 skills: for each, its first, second and third values by rank (the entry rank - 1
// of a table) and the skill points one rank costs. The skill trees and the battle read it.
class SkillValues {
  public:
    SkillValues() = delete;

    // Skill points per rank (1 for a name the table does not hold).
    static std::int64_t costPerRank(std::string_view skill);
    // The whole table `which` (1 to 3) of the skill; empty when it has none.
    static std::vector<double> table(std::string_view skill, int which);
    // Value `which` (1 to 3) of the skill at `rank`; 0 for an unknown skill, a missing table or a rank
    // outside the table.
    static double value(std::string_view skill, int which, long long rank);
    // The same at the rank of the skills in play (0 when none are, or the skill is not learned).
    static double current(std::string_view skill, int which);
    // Whether the skills in play have learned the skill.
    static bool learned(std::string_view skill);
    // Value `which` (1 to 3) of the skill at the rank the player's skills have learned; none without a
    // player or skills, or when the skill is not learned.
    static std::optional<double> ofSkills(const PlayerSkills* skills, std::string_view skill, int which);
};

}  // namespace brast::rules

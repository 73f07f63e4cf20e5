#pragma once

#include <optional>
#include <string_view>

namespace brast::game {

class APlayer;

// The value tables of the skills that the battle reads: for a skill, its first, second or third value
// at a rank (the entry rank - 1 of that table).
class SkillValues {
  public:
    SkillValues() = delete;

    // Value `which` (1 to 3) of the skill at `rank`; 0 for an unknown skill, a missing table or a rank
    // outside the table.
    static double value(std::string_view skill, int which, long long rank);
    // The same at the rank of the skills in play (0 when none are, or the skill is not learned).
    static double current(std::string_view skill, int which);
    // Whether the skills in play have learned the skill.
    static bool learned(std::string_view skill);
    // Value `which` (1 to 3) of the skill at the rank the player's skills have learned; none without a
    // player or skills, or when the skill is not learned.
    static std::optional<double> ofPlayer(const APlayer* player, std::string_view skill, int which);
};

}  // namespace brast::game

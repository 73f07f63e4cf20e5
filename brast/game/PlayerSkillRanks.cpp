/*
 * Answers the cost of a skill rank by passing the question to SkillValues.
 */
#include "brast/game/PlayerSkillRanks.hpp"

#include "brast/game/SkillValues.hpp"

namespace brast::game {

std::int64_t PlayerSkillRanks::costPerRank(const std::string& skill) const {
    return SkillValues::costPerRank(skill);
}

}  // namespace brast::game

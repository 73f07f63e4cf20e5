/*
 * Prices a rank through the static skill table, which answers 1 for unknown names.
 */
#include "brast/rules/PlayerSkillRanks.hpp"

#include "brast/rules/SkillValues.hpp"

namespace brast::rules {

std::int64_t PlayerSkillRanks::costPerRank(const std::string& skill) const {
    return SkillValues::costPerRank(skill);
}

}  // namespace brast::rules

#pragma once

#include "db/SlotSkills.hpp"

#include <cstdint>
#include <string>

namespace brast::rules {

// The ranks and points of the player's skills as the save tables keep them, priced with the real
// skill points per rank of the skill table (a rank of criticalChance costs 2, of balistePoison 3), so
// that the total written with a slot is the total checked when it is read again.
class PlayerSkillRanks : public db::SlotSkills {
  public:
    std::int64_t costPerRank(const std::string& skill) const override;
};

}  // namespace brast::rules

#pragma once

#include "brast/rules/MonsterDesc.hpp"

#include <optional>
#include <string>

namespace brast::rules {

// The reference values of every monster kind that waves send: level type, base life, speed, armour
// shares, lives taken at the goal, the wall weight of its paths (flyers: 0, they never read walls) and
// the damage per second shown by the tower statistics. The catalogue describes the kinds from it.
class MonsterKindTable {
  public:
    MonsterKindTable() = delete;

    // The values of a kind; none for a name that is not a kind.
    static std::optional<MonsterDesc::Values> values(const std::string& kind);
    // The damage per second of a kind; 0 for an unknown name.
    static double dps(const std::string& kind);
};

}  // namespace brast::rules

#pragma once

#include <optional>
#include <string_view>

namespace brast::lvld {

// What a cell kind gives its cell: the base path cost, the two build bans, and whether it is a monster
// start (letting flyers in or not) or a goal.
struct CellKindRule {
    int cost = -1;
    bool unitForbidden = false;
    bool wallForbidden = false;
    bool start = false;
    bool allowFlying = false;
    bool goal = false;

    bool operator==(const CellKindRule&) const = default;
};

class CellKinds {
  public:
    CellKinds() = delete;

    // The rule of a kind ("Buildable", "Wall3a" ...); none for a kind the game does not know.
    static std::optional<CellKindRule> ruleOf(std::string_view kind);
};

}  // namespace brast::lvld

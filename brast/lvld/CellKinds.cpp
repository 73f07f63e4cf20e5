/*
 * Turns the kind name of a map cell into its path cost, build bans and start or goal flags, by
 * exact, case-sensitive comparison. Building kinds share the ground cost of buildable cells, and a
 * name that matches nothing gives nullopt.
 */
#include "brast/lvld/CellKinds.hpp"

#include "brast/lvld/MapCell.hpp"

#include <array>
#include <string>

namespace brast::lvld {

namespace {

bool isBuildingKind(std::string_view kind) {
    static const std::array<std::string_view, 4> families = {"Wall", "Fantassin", "Archer", "Mage"};
    static const std::array<std::string_view, 6> levels = {"1", "2", "3a", "4a", "3b", "4b"};
    for (auto f : families) {
        if (kind.substr(0, f.size()) != f) {
            continue;
        }
        for (auto l : levels) {
            // The family prefix has matched, so substr stays in range. "Wall3a" leaves "3a" and is
            // accepted; a bare "Wall" leaves an empty rest, which is no level.
            if (kind.substr(f.size()) == l) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::optional<CellKindRule> CellKinds::ruleOf(std::string_view kind) {
    constexpr int ground = MapCell::COST_GROUND, road = MapCell::COST_ROAD;
    if (kind == "Buildable" || kind == "Tuto" || isBuildingKind(kind)) {
        return CellKindRule{ground};
    }
    if (kind == "RoadCenter") {
        return CellKindRule{road};
    }
    if (kind == "RoadBorder") {
        return CellKindRule{MapCell::COST_ROAD_BORDER};
    }
    if (kind == "Goal") {
        // The flags follow the cost in field order: unit ban, wall ban, start, flyers, goal.
        // Shorter initialisers leave the remaining flags false.
        return CellKindRule{road, true, true, false, false, true};
    }
    if (kind == "Start" || kind == "StartNoFlying") {
        return CellKindRule{road, true, true, true, kind == "Start", false};
    }
    if (kind == "Blocked") {
        return CellKindRule{MapCell::COST_BLOCKED};
    }
    if (kind == "BlockedRivage") {
        return CellKindRule{MapCell::COST_BLOCKED_SHORE};
    }
    if (kind == "UnbuildableOnly") {
        return CellKindRule{ground, true, true};
    }
    if (kind == "UnbuildableWallOnly") {
        return CellKindRule{ground, false, true};
    }
    return std::nullopt;
}

}  // namespace brast::lvld

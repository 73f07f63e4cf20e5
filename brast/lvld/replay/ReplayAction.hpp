#pragma once

#include <cstdint>
#include <string>

namespace brast::lvld::replay {

// One record of a wave's replay text: what happened (its kind), at which wave tick, where (a sub-cell
// for a monster, a cell for a shot or a wall) and to which sprite.
struct ReplayAction {
    std::string action;
    std::int32_t frame = 0;
    int i = 0;
    int j = 0;
    std::int32_t id = -1;

    // The five fields joined by single blanks ("m 12 4 7 31").
    std::string toText() const;
    bool operator==(const ReplayAction&) const = default;
};

}  // namespace brast::lvld::replay

#pragma once

namespace brast::lvld {

// A cell found by the ring search, with its heuristic distance to the search origin.
struct RingCell {
    int x = 0;
    int y = 0;
    int h = 0;

    friend bool operator==(const RingCell&, const RingCell&) = default;
};

}  // namespace brast::lvld

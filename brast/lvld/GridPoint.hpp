#pragma once

namespace brast::lvld {

// One grid cell {x, y}: column and row.
struct GridPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

}  // namespace brast::lvld

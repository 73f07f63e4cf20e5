#pragma once

namespace brast::lvld {

// A rectangle of cells with inclusive bounds.
struct GridRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    friend bool operator==(const GridRect&, const GridRect&) = default;
};

}  // namespace brast::lvld

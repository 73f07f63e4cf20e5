#pragma once

#include <array>

namespace platform {

// A 4x5 matrix over (R, G, B, A, 1) in 0..255 units, row-major: R' = m[0]*R + m[1]*G + m[2]*B +
// m[3]*A + m[4], then G', B', A'.
struct ColorMatrixFilter {
    std::array<double, 20> matrix{1, 0, 0, 0, 0,  //
                                  0, 1, 0, 0, 0,  //
                                  0, 0, 1, 0, 0,  //
                                  0, 0, 0, 1, 0};

    bool operator==(const ColorMatrixFilter&) const = default;
};

}  // namespace platform

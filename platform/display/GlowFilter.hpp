#pragma once

#include <cstdint>

namespace platform {

// A coloured halo from the object's blurred alpha (outer, or inner when `inner`).
struct GlowFilter {
    std::uint32_t color = 0xFF0000;
    double alpha = 1.0;
    double blurX = 6.0;
    double blurY = 6.0;
    double strength = 2.0;
    int quality = 1;
    bool inner = false;
    bool knockout = false;

    bool operator==(const GlowFilter&) const = default;
};

}  // namespace platform

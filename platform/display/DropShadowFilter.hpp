#pragma once

#include <cstdint>

namespace platform {

// A blurred shadow offset by `distance` pixels at `angle` degrees.
struct DropShadowFilter {
    double distance = 4.0;
    double angle = 45.0;
    std::uint32_t color = 0x000000;
    double alpha = 1.0;
    double blurX = 4.0;
    double blurY = 4.0;
    double strength = 1.0;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool hideObject = false;

    bool operator==(const DropShadowFilter&) const = default;
};

}  // namespace platform

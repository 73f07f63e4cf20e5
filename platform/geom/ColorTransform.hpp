#pragma once

#include <cstdint>

namespace platform {

// Colour adjustment of a display object: each channel c becomes c * multiplier + offset
// (offsets in 0..255 units). alphaMultiplier is the object's alpha.
struct ColorTransform {
    double redMultiplier = 1.0, greenMultiplier = 1.0, blueMultiplier = 1.0, alphaMultiplier = 1.0;
    double redOffset = 0.0, greenOffset = 0.0, blueOffset = 0.0, alphaOffset = 0.0;

    constexpr ColorTransform() = default;
    constexpr ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0,
                             double bo = 0, double ao = 0)
        : redMultiplier(rm),
          greenMultiplier(gm),
          blueMultiplier(bm),
          alphaMultiplier(am),
          redOffset(ro),
          greenOffset(go),
          blueOffset(bo),
          alphaOffset(ao) {}

    // Tints fully to an RGB colour: multipliers 0, offsets the colour's channels.
    void setColor(std::uint32_t rgb);
    // The RGB offsets as one colour.
    std::uint32_t color() const;

    // Applies `second` after this one (this becomes the combined transform).
    void concat(const ColorTransform& second);
    bool isIdentity() const;

    bool operator==(const ColorTransform&) const = default;
};

}  // namespace platform

/*
 * Does the arithmetic of a colour transform: storing a colour in the offsets, reading it back, and
 * folding a second transform into the first.
 */
#include "platform/geom/ColorTransform.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

// Alpha keeps its multiplier and offset, and bits above the low 24 are ignored: 0xFF8000 gives
// offsets 255, 128 and 0.
void ColorTransform::setColor(std::uint32_t rgb) {
    redMultiplier = greenMultiplier = blueMultiplier = 0.0;
    redOffset = static_cast<double>((rgb >> 16) & 0xFF);
    greenOffset = static_cast<double>((rgb >> 8) & 0xFF);
    blueOffset = static_cast<double>(rgb & 0xFF);
}

std::uint32_t ColorTransform::color() const {
    auto ch = [](double v) {
        return static_cast<std::uint32_t>(std::clamp(static_cast<long>(std::lround(v)), 0L, 255L));
    };
    return (ch(redOffset) << 16) | (ch(greenOffset) << 8) | ch(blueOffset);
}

void ColorTransform::concat(const ColorTransform& s) {
    // c1 = c*m1 + o1; c2 = c1*m2 + o2 = c*(m1*m2) + (o1*m2 + o2)
    redOffset = redOffset * s.redMultiplier + s.redOffset;
    greenOffset = greenOffset * s.greenMultiplier + s.greenOffset;
    blueOffset = blueOffset * s.blueMultiplier + s.blueOffset;
    alphaOffset = alphaOffset * s.alphaMultiplier + s.alphaOffset;
    // The multipliers change last, so a transform concatenated with itself still reads its old
    // ones in the offset lines.
    redMultiplier *= s.redMultiplier;
    greenMultiplier *= s.greenMultiplier;
    blueMultiplier *= s.blueMultiplier;
    alphaMultiplier *= s.alphaMultiplier;
}

bool ColorTransform::isIdentity() const {
    return *this == ColorTransform();
}

}  // namespace platform

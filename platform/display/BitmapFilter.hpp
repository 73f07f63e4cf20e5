#pragma once

#include "platform/display/BlurFilter.hpp"
#include "platform/display/ColorMatrixFilter.hpp"
#include "platform/display/DropShadowFilter.hpp"
#include "platform/display/GlowFilter.hpp"

#include <variant>
#include <vector>

namespace platform {

// A filter of a display object is plain data; the renderer applies it.
using BitmapFilter = std::variant<BlurFilter, GlowFilter, DropShadowFilter, ColorMatrixFilter>;
using FilterList = std::vector<BitmapFilter>;

}  // namespace platform

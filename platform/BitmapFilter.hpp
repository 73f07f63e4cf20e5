#pragma once

#include "platform/BlurFilter.hpp"
#include "platform/ColorMatrixFilter.hpp"
#include "platform/DropShadowFilter.hpp"
#include "platform/GlowFilter.hpp"

#include <variant>
#include <vector>

namespace platform {

// A filter of a display object is plain data; the renderer applies it.
using BitmapFilter = std::variant<BlurFilter, GlowFilter, DropShadowFilter, ColorMatrixFilter>;
using FilterList = std::vector<BitmapFilter>;

}  // namespace platform

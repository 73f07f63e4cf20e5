#pragma once

#include "platform/geom/Matrix.hpp"

#include <cstdint>
#include <variant>
#include <vector>

namespace platform {

// The recorded drawing commands of a Graphics, in the order they were issued. Colours are 0xRRGGBB,
// alphas 0..1. A fill covers the subpaths issued between its begin and the next endFill/begin
// (each subpath closed), with the even-odd rule.
struct GfxBeginFill {
    std::uint32_t color = 0;
    double alpha = 1.0;
};
enum class GradientType { Linear, Radial };
struct GfxBeginGradientFill {
    GradientType type = GradientType::Linear;
    std::vector<std::uint32_t> colors;
    std::vector<double> alphas;
    std::vector<double> ratios;  // 0..255
    Matrix matrix;               // maps the unit gradient box (-819.2..819.2) to local space
};
struct GfxEndFill {};
// thickness < 0 means no line; 0 is a hairline.
struct GfxLineStyle {
    double thickness = -1.0;
    std::uint32_t color = 0;
    double alpha = 1.0;
};
struct GfxMoveTo {
    double x = 0, y = 0;
};
struct GfxLineTo {
    double x = 0, y = 0;
};
struct GfxCurveTo {
    double controlX = 0, controlY = 0, anchorX = 0, anchorY = 0;
};
struct GfxCubicCurveTo {
    double control1X = 0, control1Y = 0, control2X = 0, control2Y = 0, anchorX = 0, anchorY = 0;
};
struct GfxDrawRect {
    double x = 0, y = 0, width = 0, height = 0;
};
struct GfxDrawRoundRect {
    double x = 0, y = 0, width = 0, height = 0, ellipseWidth = 0, ellipseHeight = 0;
};
struct GfxDrawCircle {
    double x = 0, y = 0, radius = 0;
};
struct GfxDrawEllipse {
    double x = 0, y = 0, width = 0, height = 0;
};

using GraphicsCommand =
    std::variant<GfxBeginFill, GfxBeginGradientFill, GfxEndFill, GfxLineStyle, GfxMoveTo, GfxLineTo,
                 GfxCurveTo, GfxCubicCurveTo, GfxDrawRect, GfxDrawRoundRect, GfxDrawCircle, GfxDrawEllipse>;

}  // namespace platform

#pragma once
// Pixel kernels behind the display filters and colour transforms. They work in place on premultiplied
// ARGB32 buffers (cairo's image format), so the renderer can run them on its intermediate surfaces.
#include <array>
#include <cstdint>

#include "platform/display/BitmapFilter.hpp"
#include "platform/geom/ColorTransform.hpp"

namespace platform {

struct PixelView {
    uint32_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // in pixels
    uint32_t* row(int y) const { return data + static_cast<long>(y) * stride; }
};

class FilterRender {
  public:
    FilterRender() = delete;

    // Box blur repeated `quality` times; blurX/blurY are the box widths in pixels (fractional widths weigh
    // the two edge taps). Pixels outside the view count as transparent.
    static void blur(const PixelView& v, double blurX, double blurY, int quality);

    // How far a blur of that size and quality spreads beyond the drawn pixels.
    static int blurSpread(double blur, int quality);

    // Glow of the given colour around (or, inner, inside) the drawn pixels' alpha, its alpha image moved
    // by (dx, dy) first (a drop shadow); hideObject leaves the glow alone (for drop shadows).
    static void glow(const PixelView& v, uint32_t rgb, double alpha, double blurX, double blurY,
                     double strength, int quality, bool inner, bool knockout, double dx = 0, double dy = 0,
                     bool hideObject = false);

    // Applies one filter of a display object in place.
    static void apply(const PixelView& v, const BitmapFilter& f);
    // How many pixels a filter reaches beyond the drawing on each side (left, top, right, bottom).
    static void spread(const BitmapFilter& f, int& left, int& top, int& right, int& bottom);
    static void applyColorTransform(const PixelView& v, const ColorTransform& ct);

    // 4 x 5 colour matrix, rows red, green, blue, alpha; the fifth column is an offset in 0..255.
    static void colorMatrix(const PixelView& v, const std::array<double, 20>& m);

    // Multipliers and offsets (offsets in 0..255) per channel, in the order red, green, blue, alpha.
    static void colorTransform(const PixelView& v, const std::array<double, 4>& mult,
                               const std::array<double, 4>& off);

    static uint32_t premultiply(uint32_t argb);
    static uint32_t unpremultiply(uint32_t argb);
};

}  // namespace platform

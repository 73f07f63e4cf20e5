/*
 * Blends the pixels around a fractional position into one colour, channel by channel. The four
 * public samplers only choose a method and whether alpha is kept; bicubic() weighs a 4 by 4 block
 * with kernel(), bilinear() a 2 by 2 block. Both return the single stored pixel near the border,
 * and without alpha the top byte of the result is 0.
 */
#include "tools/graphics/ResampledBitmapData.hpp"

#include <algorithm>
#include <cmath>

namespace tools::graphics {

namespace {

inline double cube(double u) {
    double p = std::max(u, 0.0);
    return p * p * p;
}

// Cuts the fraction and limits the result to 0..255. The negated test also sends NaN to 0.
inline int toChannel(double v) {
    double t = std::trunc(v);
    if (!(t > 0)) return 0;
    if (t > 255) return 255;
    return static_cast<int>(t);
}

// Truncation toward zero into an int, safe for any double.
inline long truncLong(double v) {
    // Only NaN differs from itself; it must be caught here because converting it to an integer is
    // undefined.
    if (!(v == v)) return 0;
    return static_cast<long>(std::trunc(std::clamp(v, -1e9, 1e9)));
}

}  // namespace

// Nonzero only for t between -2 and 2: kernel(0) is 4/6, kernel(1) and kernel(-1) are 1/6. The
// formula is not valid above 2, which bicubic() never passes.
double ResampledBitmapData::kernel(double t) {
    return (cube(t + 2) - 4 * cube(t + 1) + 6 * cube(t) - 4 * cube(t - 1)) / 6.0;
}

uint32_t ResampledBitmapData::bicubic(double x, double y, bool withAlpha) const {
    const long ix = truncLong(x), iy = truncLong(y);
    const uint32_t stored = getPixel32(static_cast<int>(std::clamp<long>(ix, -1, width())),
                                       static_cast<int>(std::clamp<long>(iy, -1, height())));
    // The block spans ix - 1 to ix + 2, so a bitmap under 4 pixels wide or high is never
    // interpolated.
    if (ix - 1 < 0 || iy - 1 < 0 || ix + 2 >= width() || iy + 2 >= height())
        return withAlpha ? stored : (stored & 0xFFFFFFu);
    const double fx = x - ix, fy = y - iy;
    double wx[4], wy[4];
    for (int k = -1; k <= 2; ++k) {
        // The four weights add up to 1. For fx = 0 they are 1/6, 4/6, 1/6 and 0, so even a whole
        // position is smoothed.
        wx[k + 1] = kernel(k - fx);
        wy[k + 1] = kernel(k - fy);
    }
    double sum[4] = {0, 0, 0, 0};  // a, r, g, b
    for (int l = -1; l <= 2; ++l)
        for (int k = -1; k <= 2; ++k) {
            const uint32_t p = getPixel32(static_cast<int>(ix + k), static_cast<int>(iy + l));
            const double w = wx[k + 1] * wy[l + 1];
            sum[0] += (p >> 24) * w;
            sum[1] += ((p >> 16) & 255) * w;
            sum[2] += ((p >> 8) & 255) * w;
            sum[3] += (p & 255) * w;
        }
    const uint32_t a = withAlpha ? toChannel(sum[0] + 0.5) : 0;
    return (a << 24) | (uint32_t(toChannel(sum[1] + 0.5)) << 16) | (uint32_t(toChannel(sum[2] + 0.5)) << 8) |
           uint32_t(toChannel(sum[3] + 0.5));
}

uint32_t ResampledBitmapData::bilinear(double x, double y, bool withAlpha) const {
    const double flx = std::floor(x), fly = std::floor(y);
    const long ix = truncLong(flx), iy = truncLong(fly);
    if (ix < 1 || iy < 1 || ix + 2 >= width() || iy + 2 >= height()) {
        const uint32_t stored = getPixel32(static_cast<int>(std::clamp<long>(ix, -1, width())),
                                           static_cast<int>(std::clamp<long>(iy, -1, height())));
        return withAlpha ? stored : (stored & 0xFFFFFFu);
    }
    const double fx = x - flx, fy = y - fly;
    const uint32_t p00 = getPixel32(int(ix), int(iy)), p10 = getPixel32(int(ix + 1), int(iy));
    const uint32_t p01 = getPixel32(int(ix), int(iy + 1)), p11 = getPixel32(int(ix + 1), int(iy + 1));
    auto ch = [&](int shift) {
        auto c = [shift](uint32_t p) { return double((p >> shift) & 255); };
        // No 0.5 is added here, unlike in bicubic(): halfway between 10 and 13 gives 11.
        return uint32_t(
            toChannel((c(p00) * (1 - fx) + c(p10) * fx) * (1 - fy) + (c(p01) * (1 - fx) + c(p11) * fx) * fy));
    };
    const uint32_t a = withAlpha ? ch(24) : 0;
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

uint32_t ResampledBitmapData::getPixelBicubicWithAlpha(double x, double y) const {
    return bicubic(x, y, true);
}
uint32_t ResampledBitmapData::getPixelBicubic(double x, double y) const {
    return bicubic(x, y, false);
}
uint32_t ResampledBitmapData::getPixelBilinearWithAlpha(double x, double y) const {
    return bilinear(x, y, true);
}
uint32_t ResampledBitmapData::getPixelBilinear(double x, double y) const {
    return bilinear(x, y, false);
}

int ResampledBitmapData::getGreyValue(int x, int y) const {
    const uint32_t p = getPixel32(x, y);
    const int sum = int((p >> 16) & 255) + int((p >> 8) & 255) + int(p & 255);
    return (sum + 2) / 3;  // ceil(sum / 3)
}

}  // namespace tools::graphics

/*
 * Works out blurs, glows, drop shadows and colour changes pixel by pixel, in place. apply picks
 * the kernel for a filter and spread tells how much margin that kernel needs, so both must treat
 * quality, angle and rounding alike. Blur and glow copy the image into 8-bit planes, run repeated
 * box passes over them and write the result back. The colour kernels instead take each pixel out
 * of premultiplied form, change it and put it back. No state is kept between calls.
 */
#include "platform/render/FilterRender.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// A box of 2r+1 full taps plus one partly weighted tap at each end.
struct Box {
    int r = 0;
    long frac = 0;  // weight of the two edge taps, out of 256
    bool active() const { return r > 0 || frac > 0; }
};

// Turns a box width into taps: width 4 gives half = 1.5, so r = 1 and frac = 128, that is 0.5 + 3
// + 0.5 pixels. Widths up to 1 and NaN give an inactive box; widths above 512 count as 512.
Box boxFor(double width) {
    Box b;
    if (!(width > 1.0)) return b;
    double half = (std::min(width, 512.0) - 1.0) / 2.0;
    b.r = static_cast<int>(std::floor(half));
    b.frac = std::lround((half - b.r) * 256.0);
    // Rounding can bring the edge weight up to a whole tap: half = 1.999 gives frac = 256, which
    // becomes r = 2, frac = 0.
    if (b.frac >= 256) {
        b.r += 1;
        b.frac = 0;
    }
    return b;
}

// One box pass along a line of n samples, read with a step, written to dst contiguously.
void blurLine(const uint8_t* src, long step, int n, const Box& b, uint8_t* dst) {
    auto at = [&](int i) -> long { return (i < 0 || i >= n) ? 0 : src[static_cast<long>(i) * step]; };
    // The total weight in 256ths: for width 4 it is 3 * 256 + 2 * 128 = 1024.
    const long w = (2L * b.r + 1) * 256 + 2 * b.frac;
    long sum = 0;
    for (int i = -b.r; i <= b.r; ++i) sum += at(i);
    for (int x = 0; x < n; ++x) {
        long val = sum * 256;
        if (b.frac) val += b.frac * (at(x - b.r - 1) + at(x + b.r + 1));
        dst[x] = static_cast<uint8_t>(std::min<long>(255, (val + w / 2) / w));
        // Slides the window by one sample instead of adding it up anew, so the cost per sample
        // does not grow with r.
        sum += at(x + b.r + 1) - at(x - b.r);
    }
}

void blurPlane(std::vector<uint8_t>& p, int w, int h, double blurX, double blurY, int quality) {
    Box bx = boxFor(blurX), by = boxFor(blurY);
    quality = std::clamp(quality, 1, 15);
    // One buffer serves rows and columns, hence the longer side. It is needed because blurLine
    // goes back to earlier samples and so cannot write over the line it reads.
    std::vector<uint8_t> line(static_cast<size_t>(std::max(w, h)));
    for (int q = 0; q < quality; ++q) {
        if (bx.active()) {
            for (int y = 0; y < h; ++y) {
                uint8_t* row = p.data() + static_cast<long>(y) * w;
                blurLine(row, 1, w, bx, line.data());
                std::copy(line.begin(), line.begin() + w, row);
            }
        }
        if (by.active()) {
            for (int x = 0; x < w; ++x) {
                uint8_t* col = p.data() + x;
                blurLine(col, w, h, by, line.data());
                for (int y = 0; y < h; ++y) col[static_cast<long>(y) * w] = line[y];
            }
        }
    }
}

inline uint8_t clamp255(double v) {
    // Written as a negated test so that NaN also ends as 0.
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<uint8_t>(v + 0.5);
}

// Runs f on each pixel as four doubles in 0..255, in the order red, green, blue, alpha; f must set
// all four of o. Results are rounded and clamped, so f may overshoot. A fully transparent pixel
// reaches f as four zeros, and an alpha offset can make it visible.
template <class F>
void mapUnpremultiplied(const PixelView& v, F&& f) {
    for (int y = 0; y < v.height; ++y) {
        uint32_t* row = v.row(y);
        for (int x = 0; x < v.width; ++x) {
            uint32_t u = FilterRender::unpremultiply(row[x]);
            double c[4] = {double((u >> 16) & 255), double((u >> 8) & 255), double(u & 255), double(u >> 24)};
            double o[4];
            f(c, o);
            uint32_t r = (uint32_t(clamp255(o[3])) << 24) | (uint32_t(clamp255(o[0])) << 16) |
                         (uint32_t(clamp255(o[1])) << 8) | uint32_t(clamp255(o[2]));
            row[x] = FilterRender::premultiply(r);
        }
    }
}

}  // namespace

// Scales the colours by alpha with rounding: 0x80FF8000 becomes 0x80804000.
uint32_t FilterRender::premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    auto m = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (m((argb >> 16) & 255) << 16) | (m((argb >> 8) & 255) << 8) | m(argb & 255);
}

// Undoes premultiply up to rounding: 0x80804000 gives back 0x80FF8000. Colour under alpha 0 is
// gone and stays 0; the cap at 255 catches a colour brighter than its alpha.
uint32_t FilterRender::unpremultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    auto d = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (d((argb >> 16) & 255) << 16) | (d((argb >> 8) & 255) << 8) | d(argb & 255);
}

// Each pass reaches r full taps and one edge tap further, so width 4 at quality 2 spreads (1 + 1)
// * 2 = 4 pixels. The quality range must stay that of blurPlane.
int FilterRender::blurSpread(double blur, int quality) {
    Box b = boxFor(blur);
    if (!b.active()) return 0;
    return (b.r + 1) * std::clamp(quality, 1, 15);
}

void FilterRender::blur(const PixelView& v, double blurX, double blurY, int quality) {
    if (v.width <= 0 || v.height <= 0) return;
    if (!boxFor(blurX).active() && !boxFor(blurY).active()) return;
    const size_t n = static_cast<size_t>(v.width) * v.height;
    std::vector<uint8_t> planes[4];
    for (auto& p : planes) p.resize(n);
    for (int y = 0; y < v.height; ++y) {
        const uint32_t* row = v.row(y);
        for (int x = 0; x < v.width; ++x) {
            size_t i = static_cast<size_t>(y) * v.width + x;
            // Plane 0 is blue, 1 green, 2 red and 3 alpha, from the lowest byte of the value up.
            for (int c = 0; c < 4; ++c) planes[c][i] = static_cast<uint8_t>(row[x] >> (8 * c));
        }
    }
    for (auto& p : planes) blurPlane(p, v.width, v.height, blurX, blurY, quality);
    for (int y = 0; y < v.height; ++y) {
        uint32_t* row = v.row(y);
        for (int x = 0; x < v.width; ++x) {
            size_t i = static_cast<size_t>(y) * v.width + x;
            uint32_t a = planes[3][i];
            // Keep premultiplied colours no brighter than their alpha.
            uint32_t r = std::min<uint32_t>(planes[2][i], a), g = std::min<uint32_t>(planes[1][i], a),
                     b = std::min<uint32_t>(planes[0][i], a);
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

void FilterRender::glow(const PixelView& v, uint32_t rgb, double alpha, double blurX, double blurY,
                        double strength, int quality, bool inner, bool knockout, double dx, double dy,
                        bool hideObject) {
    if (v.width <= 0 || v.height <= 0) return;
    const size_t n = static_cast<size_t>(v.width) * v.height;
    // The alpha is copied out, shifted and blurred before any pixel of v changes, since the second
    // loop overwrites v.
    std::vector<uint8_t> plane(n);
    const int ox = static_cast<int>(std::lround(dx)), oy = static_cast<int>(std::lround(dy));
    for (int y = 0; y < v.height; ++y) {
        for (int x = 0; x < v.width; ++x) {
            const int sx = x - ox, sy = y - oy;
            uint8_t a = (sx < 0 || sy < 0 || sx >= v.width || sy >= v.height)
                            ? 0
                            : static_cast<uint8_t>(v.row(sy)[sx] >> 24);
            // An inner glow comes from what surrounds the shape, so the alpha is inverted; places
            // outside the view then count as 255.
            plane[static_cast<size_t>(y) * v.width + x] = inner ? static_cast<uint8_t>(255 - a) : a;
        }
    }
    blurPlane(plane, v.width, v.height, blurX, blurY, quality);
    // Strength may push the glow past full, where it is cut at 1: a plane value of 128 with
    // strength 2 and alpha 1 gives 1.004, hence 1.
    const double k = std::max(0.0, strength) * std::clamp(alpha, 0.0, 1.0);
    const double cr = (rgb >> 16) & 255, cg = (rgb >> 8) & 255, cb = rgb & 255;
    for (int y = 0; y < v.height; ++y) {
        uint32_t* row = v.row(y);
        for (int x = 0; x < v.width; ++x) {
            const uint32_t s = row[x];
            const double sa = (s >> 24) / 255.0;
            double ga = std::min(1.0, plane[static_cast<size_t>(y) * v.width + x] / 255.0 * k);
            if (inner) ga *= sa;  // the inner glow stays inside the drawn shape
            if (!inner && knockout) ga *= (1.0 - sa);
            double outA, outR, outG, outB;
            // Only the glow is written and the source pixel is dropped; a knockout has already
            // been worked into ga.
            if (hideObject && !inner) {
                outA = ga * 255;
                outR = cr * ga;
                outG = cg * ga;
                outB = cb * ga;
                uint32_t a = clamp255(outA);
                auto c = [a](double val) { return std::min<uint32_t>(a, clamp255(val)); };
                row[x] = (a << 24) | (c(outR) << 16) | (c(outG) << 8) | c(outB);
                continue;
            }
            const double sr = (s >> 16) & 255, sg = (s >> 8) & 255, sb = s & 255;
            if (knockout) {
                outA = ga * 255;
                outR = cr * ga;
                outG = cg * ga;
                outB = cb * ga;
            } else if (inner) {  // glow over the source, clipped to it
                outA = s >> 24;
                outR = cr * ga + sr * (1 - ga);
                outG = cg * ga + sg * (1 - ga);
                outB = cb * ga + sb * (1 - ga);
            } else {  // source over the glow
                // With sa = 0.5 and ga = 0.5 the alpha is 255 * 0.75, about 191.
                outA = 255 * (sa + ga * (1 - sa));
                outR = sr + cr * ga * (1 - sa);
                outG = sg + cg * ga * (1 - sa);
                outB = sb + cb * ga * (1 - sa);
            }
            uint32_t a = clamp255(outA);
            // Adding and rounding can lift a colour above its alpha, which a premultiplied pixel
            // must not have.
            auto c = [a](double val) { return std::min<uint32_t>(a, clamp255(val)); };
            row[x] = (a << 24) | (c(outR) << 16) | (c(outG) << 8) | c(outB);
        }
    }
}

void FilterRender::colorMatrix(const PixelView& v, const std::array<double, 20>& m) {
    mapUnpremultiplied(v, [&m](const double* c, double* o) {
        for (int r = 0; r < 4; ++r)
            o[r] = m[r * 5] * c[0] + m[r * 5 + 1] * c[1] + m[r * 5 + 2] * c[2] + m[r * 5 + 3] * c[3] +
                   m[r * 5 + 4];
    });
}

void FilterRender::colorTransform(const PixelView& v, const std::array<double, 4>& mult,
                                  const std::array<double, 4>& off) {
    mapUnpremultiplied(v, [&](const double* c, double* o) {
        for (int i = 0; i < 4; ++i) o[i] = c[i] * mult[i] + off[i];
    });
}

void FilterRender::applyColorTransform(const PixelView& v, const ColorTransform& ct) {
    colorTransform(v, {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier},
                   {ct.redOffset, ct.greenOffset, ct.blueOffset, ct.alphaOffset});
}

void FilterRender::apply(const PixelView& v, const BitmapFilter& f) {
    if (const auto* b = std::get_if<BlurFilter>(&f)) {
        blur(v, b->blurX, b->blurY, b->quality);
    } else if (const auto* g = std::get_if<GlowFilter>(&f)) {
        glow(v, g->color, g->alpha, g->blurX, g->blurY, g->strength, g->quality, g->inner, g->knockout);
    } else if (const auto* d = std::get_if<DropShadowFilter>(&f)) {
        // The angle is in degrees and y points down, so 90 puts the shadow below the object.
        const double rad = d->angle * 3.14159265358979323846 / 180.0;
        glow(v, d->color, d->alpha, d->blurX, d->blurY, d->strength, d->quality, d->inner, d->knockout,
             d->distance * std::cos(rad), d->distance * std::sin(rad), d->hideObject);
    } else if (const auto* m = std::get_if<ColorMatrixFilter>(&f)) {
        colorMatrix(v, m->matrix);
    }
}

void FilterRender::spread(const BitmapFilter& f, int& left, int& top, int& right, int& bottom) {
    // The zeros stand for inner glows, inner shadows and colour matrices, which paint nothing
    // outside the drawing.
    left = top = right = bottom = 0;
    if (const auto* b = std::get_if<BlurFilter>(&f)) {
        left = right = blurSpread(b->blurX, b->quality);
        top = bottom = blurSpread(b->blurY, b->quality);
    } else if (const auto* g = std::get_if<GlowFilter>(&f)) {
        if (g->inner) return;
        left = right = blurSpread(g->blurX, g->quality);
        top = bottom = blurSpread(g->blurY, g->quality);
    } else if (const auto* d = std::get_if<DropShadowFilter>(&f)) {
        if (d->inner) return;
        const double rad = d->angle * 3.14159265358979323846 / 180.0;
        const int ox = static_cast<int>(std::lround(d->distance * std::cos(rad)));
        const int oy = static_cast<int>(std::lround(d->distance * std::sin(rad)));
        const int sx = blurSpread(d->blurX, d->quality), sy = blurSpread(d->blurY, d->quality);
        // The offset moves margin from one side to the other: a spread of 4 with an offset of 3
        // needs 1 pixel left and 7 right. An offset beyond the spread would go negative, hence the
        // 0.
        left = std::max(0, sx - ox);
        right = std::max(0, sx + ox);
        top = std::max(0, sy - oy);
        bottom = std::max(0, sy + oy);
    }
}

}  // namespace platform

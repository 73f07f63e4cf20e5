/*
 * Draws display objects into bitmaps, and resizes, turns, crops and samples bitmap pixels. The
 * drawing methods mostly share one path: take the object's bounds in its own space, widen them by
 * the margins, create a bitmap of that size and draw with a matrix that moves the bounds' corner
 * to pixel 0,0. The replacing methods build on this by putting the resulting Bitmap where the
 * object stood in its parent. Nothing is stored between calls, but some methods change the objects
 * they are given, such as their children, position, filters or button states.
 */
#include "tools/BitmapTools.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "platform/display/BlurFilter.hpp"
#include "tools/Assert.hpp"
#include "tools/graphics/ResampledBitmapData.hpp"
#include "utils/Rounding.hpp"

namespace tools {

using platform::Bitmap;
using platform::BitmapData;
using platform::DisplayObject;
using platform::Matrix;
using platform::Rectangle;
using utils::Rounding;

namespace {

// Rounds up so that a partly covered last pixel is kept: 10.2 gives 11. The negated test also
// sends NaN to 0, and the limit is applied before the cast so that a huge value cannot overflow
// int.
int side(double v) {
    if (!(v > 0)) return 0;
    return static_cast<int>(std::min<double>(std::ceil(v), BitmapData::MAX_SIDE));
}

int truncSide(double v) {
    if (!(v > 0)) return 0;
    return static_cast<int>(std::min<double>(std::trunc(v), BitmapData::MAX_SIDE));
}

// Copies the pixels into the type that has the sub-pixel samplers, leaving the source untouched.
std::shared_ptr<tools::graphics::ResampledBitmapData> resampledCopy(const BitmapData& src) {
    auto r = std::make_shared<tools::graphics::ResampledBitmapData>(src.width(), src.height(),
                                                                    src.transparent(), 0);
    r->setVector(r->rect(), src.getVector(src.rect()));
    return r;
}

// Bounds in the object's own space do not include its x and y, which is why the placing code adds
// them separately.
Rectangle ownBounds(const DisplayObject& o) {
    return o.getBounds(&o);
}

}  // namespace

// Walks the output and maps each pixel back to the source through 1/s. A 100 pixel wide source at
// s 0.25 gives 25 columns, and column 24 samples source x 96.
BitmapTools::BitmapDataPtr BitmapTools::bicubicResize(const BitmapData& src, double s) {
    auto r = resampledCopy(src);
    auto out = BitmapData::create(side(src.width() * s), side(src.height() * s), src.transparent(), 0);
    const double inv = 1.0 / s;
    for (int j = 0; j < out->height(); ++j)
        for (int i = 0; i < out->width(); ++i)
            out->setPixel32(i, j, r->getPixelBicubicWithAlpha(i * inv, j * inv));
    return out;
}

BitmapTools::BitmapDataPtr BitmapTools::bilinearResize(const BitmapData& src, double s) {
    auto r = resampledCopy(src);
    auto out = BitmapData::create(side(src.width() * s), side(src.height() * s), src.transparent(), 0);
    const double inv = 1.0 / s;
    for (int j = 0; j < out->height(); ++j)
        for (int i = 0; i < out->width(); ++i)
            out->setPixel32(i, j, r->getPixelBilinearWithAlpha(i * inv, j * inv));
    return out;
}

// Leaves the scaling to draw() and, unlike the two sampling resizers, returns a transparent bitmap
// whatever the source is.
BitmapTools::BitmapDataPtr BitmapTools::smoothResize(const BitmapData& src, double s, bool smoothing) {
    auto out = BitmapData::create(side(src.width() * s), side(src.height() * s), true, 0);
    out->draw(src, Matrix(s, 0, 0, s, 0, 0), nullptr, nullptr, smoothing);
    return out;
}

BitmapTools::BitmapDataPtr BitmapTools::blurResize(Bitmap& bmp, double s, bool scale, int blurQuality) {
    platform::BlurFilter f;
    // The blur widens as the picture shrinks, to soften detail that the smaller size cannot hold:
    // s 0.25 gives 1.2, and any s of 1 or more gives 0.3.
    f.blurX = f.blurY = 0.3 * std::max(1.0, 1.0 / s);
    f.quality = blurQuality;
    // The filter is set on the caller's bitmap and is not taken off again here.
    bmp.setFilters({f});
    const auto& data = bmp.bitmapData();
    const int w = data ? data->width() : 0, h = data ? data->height() : 0;
    auto out = BitmapData::create(side(w * s), side(h * s), true, 0);
    // With scale false the picture is drawn at full size into a bitmap that is still sized by s.
    out->draw(bmp, scale ? Matrix(s, 0, 0, s, 0, 0) : Matrix(), nullptr, nullptr, true);
    return out;
}

BitmapTools::BitmapDataPtr BitmapTools::bicubicResizeRecurs(const BitmapData& src, double s, double threshold,
                                                            bool bicubicLast) {
    BitmapDataPtr cur;
    const BitmapData* b = &src;
    // Halves the picture until the remaining factor reaches the threshold. With s 0.2 and
    // threshold 0.5 it halves twice, s becomes 0.8, and the last resize gives 0.25 * 0.8 = 0.2.
    // The test s > 0 is needed because doubling zero or a negative factor would never end the
    // loop.
    while (s < threshold && s > 0) {
        // b may point into cur, and the old cur is released only after the resize has returned its
        // result.
        cur = bicubicResize(*b, 0.5);
        b = cur.get();
        s *= 2;
    }
    return bicubicLast ? bicubicResize(*b, s) : smoothResize(*b, s);
}

BitmapTools::BitmapDataPtr BitmapTools::smoothResizeRecurs(const BitmapData& src, double s,
                                                           double threshold) {
    BitmapDataPtr cur;
    const BitmapData* b = &src;
    // Same halving as in bicubicResizeRecurs, with smoothed drawing for each step.
    while (s < threshold && s > 0) {
        cur = smoothResize(*b, 0.5);
        b = cur.get();
        s *= 2;
    }
    return smoothResize(*b, s);
}

BitmapTools::BitmapDataPtr BitmapTools::bilinearResizeRecurs(const BitmapData& src, double s) {
    BitmapDataPtr cur;
    const BitmapData* b = &src;
    // The threshold is fixed here: 0.5 itself takes a single resize, while 0.3 is halved once and
    // finished at 0.6.
    while (s < 0.5 && s > 0) {
        cur = bilinearResize(*b, 0.5);
        b = cur.get();
        s *= 2;
    }
    return bilinearResize(*b, s);
}

BitmapTools::BitmapDataPtr BitmapTools::rotateBitmapData90(const BitmapData& src, int angle, uint32_t fill) {
    const int w = src.width(), h = src.height();
    Matrix m;
    // A quarter turn swaps the sides; only the half turn restores them.
    int nw = h, nh = w;
    switch (angle) {
        case 90:
            // Clockwise with y pointing down: source pixel 0,0 lands at h - 1, 0, the top right
            // corner.
            m = Matrix(0, 1, -1, 0, h, 0);
            break;
        case -90:
        case 270:
            // Counterclockwise: source pixel 0,0 lands at 0, w - 1, the bottom left corner.
            m = Matrix(0, -1, 1, 0, 0, w);
            break;
        case 180:
            m = Matrix(-1, 0, 0, -1, w, h);
            nw = w;
            nh = h;
            break;
        default:
            Assert::raise(
                "BitmapTools::rotateBitmapData90 use only 90,-90/270,180 you used :" + std::to_string(angle),
                2);
            return src.clone();  // unturned when assertions are off
    }
    auto out = BitmapData::create(nw, nh, src.transparent(), fill);
    // A quarter turn moves whole pixels: copy them exactly (pixel centres map to pixel centres).
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Mapping centres keeps the result in range. In the 90 case the corner y = 0 would map
            // to column h, one past the end, while the centre 0.5 maps to h - 0.5 and floors to h
            // - 1.
            const double cx = x + 0.5, cy = y + 0.5;
            const int tx = static_cast<int>(std::floor(m.a * cx + m.c * cy + m.tx));
            const int ty = static_cast<int>(std::floor(m.b * cx + m.d * cy + m.ty));
            out->setPixel32(tx, ty, src.getPixel32(x, y));
        }
    return out;
}

DrawInfo BitmapTools::drawDOWithInfo(const DisplayObject& o, bool transparent, bool smoothing, uint32_t fill,
                                     double mx, double my, double width, double height) {
    Rectangle b = ownBounds(o);
    b.x -= mx;
    b.y -= my;
    // Flooring the corner makes the drawing offset a whole number, so the object's own origin
    // falls on a pixel edge: a left bound of -3.4 becomes -4 and the object is drawn 4 pixels to
    // the right.
    b.x = std::floor(b.x);
    b.y = std::floor(b.y);
    // A negative width or height means that the bounds decide. A given size is the whole bitmap
    // side, with no margins added.
    const int w = width >= 0 ? truncSide(width) : side(b.width + 2 * mx);
    const int h = height >= 0 ? truncSide(height) : side(b.height + 2 * my);
    DrawInfo info;
    info.matrix = Matrix(1, 0, 0, 1, -b.x, -b.y);
    info.bmpd = BitmapData::create(w, h, transparent, fill);
    info.bmpd->draw(o, info.matrix, nullptr, nullptr, smoothing);
    // These bounds carry the shifted and floored corner, but still the object's own width and
    // height without the margins.
    info.bounds = b;
    info.rect = info.bmpd->rect();
    return info;
}

// Keeps the fractional part of the bounds' corner in the offset, where drawDOWithInfo floors it.
// The scale enters only the matrix; the bitmap size is worked out without it.
BitmapTools::BitmapDataPtr BitmapTools::drawDO(const DisplayObject& o, bool transparent, bool smoothing,
                                               uint32_t fill, double mx, double my, double width,
                                               double height, double scale) {
    Rectangle b = ownBounds(o);
    b.x -= mx;
    b.y -= my;
    const int w = width >= 0 ? truncSide(width) : side(b.width + 2 * mx);
    const int h = height >= 0 ? truncSide(height) : side(b.height + 2 * my);
    auto out = BitmapData::create(w, h, transparent, fill);
    out->draw(o, Matrix(scale, 0, 0, scale, -b.x, -b.y), nullptr, nullptr, smoothing);
    return out;
}

BitmapTools::BitmapDataPtr BitmapTools::drawDOPixelAligned(const DisplayObject& o, bool transparent,
                                                           bool smoothing, uint32_t fill, double mx,
                                                           double my, double width, double height) {
    return drawDOWithInfo(o, transparent, smoothing, fill, mx, my, width, height).bmpd;
}

BitmapTools::BitmapDataPtr BitmapTools::drawRegion(const DisplayObject& o, const Rectangle& r,
                                                   bool transparent, bool smoothing, uint32_t fill,
                                                   double scale) {
    auto out = BitmapData::create(truncSide(r.width), truncSide(r.height), transparent, fill);
    out->draw(o, Matrix(scale, 0, 0, scale, r.x, r.y), nullptr, nullptr, smoothing);
    return out;
}

// A size of 0 or more wins over powerOfTwo. With size -1 and powerOfTwo, bounds of 100 by 60 give
// a 128 square, and the picture starts 14 pixels from the left; it is centred vertically only on
// request. With neither choice the bitmap takes the bounds' size and need not be square.
BitmapTools::BitmapDataPtr BitmapTools::drawToSquare(const DisplayObject& o, double size,
                                                     bool centerVertically, double offsetY, bool powerOfTwo,
                                                     bool transparent, bool smoothing, uint32_t fill) {
    Rectangle b = ownBounds(o);
    const double w = std::ceil(b.width), h = std::ceil(b.height);
    int bw, bh;
    if (size >= 0 || powerOfTwo) {
        const double sz = size >= 0 ? size : static_cast<double>(getNextPow2(std::max(w, h)));
        recenterRectX(b, w, sz);
        if (centerVertically) recenterRectY(b, h, sz);
        bw = bh = truncSide(sz);
    } else {
        bw = side(w);
        bh = side(h);
    }
    auto out = BitmapData::create(bw, bh, transparent, fill);
    out->draw(o, Matrix(1, 0, 0, 1, -b.x, -b.y + offsetY), nullptr, nullptr, smoothing);
    return out;
}

// A negative W or H leaves that side free, to follow from the other by the same factor. With both
// given, the width is fitted first and fy is then corrected to reach H. Bounds of 100 by 40 fitted
// to 50 by 30 give fx 0.5 and a height of 20, then fy = 0.5 * 30 / 20 = 0.75.
BitmapTools::BitmapDataPtr BitmapTools::drawFitted(const DisplayObject& o, bool transparent, bool smoothing,
                                                   uint32_t fill, double mx, double my, double W, double H,
                                                   bool keepRatio, bool center) {
    Rectangle b = ownBounds(o);
    b.x -= mx;
    b.y -= my;
    double w = std::ceil(b.width + 2 * mx), h = std::ceil(b.height + 2 * my);
    double fx = 1, fy = 1;
    const bool hasW = W >= 0, hasH = H >= 0;
    if (hasW && w > 0) {
        fx = fy = W / w;
        h = std::ceil(h * fx);
        w = W;
    }
    if (hasH && h > 0) {
        if (!hasW) {
            fx = fy = H / h;
            w = std::ceil(w * fx);
        } else {
            fy = fx * H / h;
        }
        h = H;
    }
    // Keeping the ratio uses the smaller factor for both axes, while the bitmap stays at the
    // requested size. In the 50 by 30 example, with bounds starting at 0, the centring shift is 30
    // * 0.5 * (1 - 0.5 / 0.75) = 5, which leaves 5 empty rows above and below a picture 20 high.
    // It must be computed before the factors are made equal.
    if (keepRatio && fx != fy) {
        if (center) {
            if (fx < fy)
                b.y -= h * 0.5 * (1 - fx / fy);
            else
                b.x -= w * 0.5 * (1 - fy / fx);
        }
        fx = fy = std::min(fx, fy);
    }
    auto out = BitmapData::create(truncSide(w), truncSide(h), transparent, fill);
    out->draw(o, Matrix(fx, 0, 0, fy, -b.x, -b.y), nullptr, nullptr, smoothing);
    return out;
}

// With atOrigin the bitmap takes the object's own position; otherwise it goes to the top left of
// the object's bounds. Both are rounded to whole pixels. Without an object the bitmap is returned
// unplaced.
BitmapTools::BitmapPtr BitmapTools::wrapAsBitmap(const DisplayObjectPtr& o, const BitmapDataPtr& bmpd,
                                                 bool smoothing, bool replace, bool atOrigin) {
    auto bmp = std::make_shared<Bitmap>(bmpd, platform::PixelSnapping::AUTO, smoothing);
    if (!o) return bmp;
    const Rectangle b = ownBounds(*o);
    if (atOrigin) {
        bmp->setX(Rounding::round(o->x()));
        bmp->setY(Rounding::round(o->y()));
    } else {
        bmp->setX(Rounding::round(o->x() + b.x));
        bmp->setY(Rounding::round(o->y() + b.y));
    }
    if (auto* parent = o->parent(); parent && replace) {
        // Inserting at the object's index pushes the object one place up, and removing it then
        // leaves the bitmap at the same depth among its siblings.
        const int index = parent->getChildIndex(o.get());
        parent->addChildAt(bmp, index);
        parent->removeChild(o.get());
    }
    return bmp;
}

BitmapTools::BitmapPtr BitmapTools::replaceByBitmap(const DisplayObjectPtr& o, bool transparent,
                                                    bool smoothing, uint32_t fill, bool replace, double mx,
                                                    double my, double width, double height, double scale,
                                                    bool atOrigin) {
    if (!o) return nullptr;
    const Rectangle b = ownBounds(*o);
    auto bmpd = drawDO(*o, transparent, smoothing, fill, mx, my, width, height, scale);
    auto bmp = wrapAsBitmap(o, bmpd, smoothing, replace, atOrigin);
    if (!atOrigin) {
        // wrapAsBitmap knows nothing of the margins, so the position is set again with them taken
        // off: x 10, left bound -3 and margin 2 give 5.
        bmp->setX(Rounding::round(o->x() + b.x - mx));
        bmp->setY(Rounding::round(o->y() + b.y - my));
    }
    return bmp;
}

BitmapTools::BitmapPtr BitmapTools::toBitmap(const DisplayObjectPtr& o, bool transparent, bool smoothing,
                                             uint32_t fill, bool atOrigin) {
    // No margins, the size taken from the bounds, scale 1, and the object replaced in its parent
    // if it has one.
    return replaceByBitmap(o, transparent, smoothing, fill, true, 0, 0, -1, -1, 1, atOrigin);
}

void BitmapTools::rasterizeButton(platform::SimpleButton& button, bool ownOverState, bool ownDownState,
                                  bool transparent, bool smoothing, uint32_t fill, bool atOrigin) {
    // Each state falls back to the one before it, so a button without its own over or down picture
    // shares one Bitmap object between states. With ownOverState true and ownDownState false, down
    // shows the over bitmap. The button's states are set only after all three are worked out, so
    // each conversion reads the original ones.
    DisplayObjectPtr up =
        button.upState() ? toBitmap(button.upState(), transparent, smoothing, fill, atOrigin) : nullptr;
    DisplayObjectPtr over = (ownOverState && button.overState())
                                ? toBitmap(button.overState(), transparent, smoothing, fill, atOrigin)
                                : up;
    DisplayObjectPtr down = (ownDownState && button.downState())
                                ? toBitmap(button.downState(), transparent, smoothing, fill, atOrigin)
                                : over;
    button.setUpState(up);
    button.setOverState(over);
    button.setDownState(down);
}

BitmapTools::BitmapPtr BitmapTools::flattenContainer(platform::DisplayObjectContainer& c, bool transparent,
                                                     bool smoothing, uint32_t fill, double mx, double my) {
    // Bounds and pixels must both be taken before removeChildren(), since the emptied container
    // has nothing left to measure or draw.
    const Rectangle b = ownBounds(c);
    auto bmpd = drawDOPixelAligned(c, transparent, smoothing, fill, mx, my);
    c.removeChildren();
    auto bmp = std::make_shared<Bitmap>(bmpd, platform::PixelSnapping::AUTO, smoothing);
    // The same floor as in drawDOWithInfo, so the pixels land where the children were drawn.
    bmp->setX(std::floor(b.x - mx));
    bmp->setY(std::floor(b.y - my));
    c.addChild(bmp);
    return bmp;
}

BitmapTools::BitmapDataPtr BitmapTools::cropTransparent(const BitmapData& src) {
    // Finds the smallest rectangle around the pixels whose alpha is not 0. When there are none the
    // result is a single transparent pixel, not an empty bitmap.
    const Rectangle r = src.getColorBoundsRect(0xFF000000u, 0, false);
    if (r.isEmpty()) return BitmapData::create(1, 1, true, 0);
    auto out = BitmapData::create(static_cast<int>(r.width), static_cast<int>(r.height), true, 0);
    out->copyPixels(src, r, platform::Point(0, 0));
    return out;
}

void BitmapTools::cropBitmapInPlace(Bitmap& bmp) {
    const auto& data = bmp.bitmapData();
    if (!data) return;
    const Rectangle r = data->getColorBoundsRect(0xFF000000u, 0, false);
    // A fully transparent bitmap is left as it is here, not shrunk to the 1 by 1 result of
    // cropTransparent.
    if (r.isEmpty()) return;
    bmp.setBitmapData(cropTransparent(*data));
    // Moves the bitmap by the amount cut off at the left and top, so the visible part stays in
    // place: 10 empty columns add 10 to x.
    bmp.setX(bmp.x() + Rounding::round(r.x));
    bmp.setY(bmp.y() + Rounding::round(r.y));
}

// Moves the left edge out by half the spare room and leaves the right edge where it was. For w 100
// and size 128, d is 14, so x goes from 0 to -14 and a drawing offset by -x starts at 14. When
// size is below w, d is negative and the edge moves inwards.
void BitmapTools::recenterRectX(Rectangle& r, double w, double size) {
    const double d = Rounding::round((size - w) / 2);
    r.x -= d;
    r.width += d;
}

void BitmapTools::recenterRectY(Rectangle& r, double h, double size) {
    const double d = Rounding::round((size - h) / 2);
    r.y -= d;
    r.height += d;
}

void BitmapTools::recenterRect(Rectangle& r, double w, double h, double ws, double hs) {
    recenterRectX(r, w, ws);
    recenterRectY(r, h, hs);
}

// Gives the smallest power of two not below n: 100 gives 128, 64 stays 64, and 0 gives 1. Negative
// numbers and NaN, the one value that differs from itself, give 0.
long BitmapTools::getNextPow2(double n) {
    if (n < 0 || !(n == n)) return 0;
    long p = 1;
    while (p < n && p < (1L << 40)) p <<= 1;
    return p;
}

// Truncation goes towards zero, so -0.5 counts as column 0 and is inside, while -1 is outside. NaN
// fails the comparisons and is outside.
bool BitmapTools::isInBitmap(double x, double y, const BitmapData& b) {
    const double tx = std::trunc(x), ty = std::trunc(y);
    return tx >= 0 && ty >= 0 && tx < b.width() && ty < b.height();
}

int BitmapTools::getAlpha(double x, double y, const BitmapData& b) {
    return static_cast<int>(b.getPixel32(Rounding::truncInt(x), Rounding::truncInt(y)) >> 24);
}

ARGB BitmapTools::getARGBAt(double x, double y, const BitmapData& b) {
    return splitARGB(b.getPixel32(Rounding::truncInt(x), Rounding::truncInt(y)));
}

// Splits from the top byte down: 0x80FF4020 gives a 128, r 255, g 64, b 32.
ARGB BitmapTools::splitARGB(uint32_t c) {
    return ARGB{static_cast<int>(c >> 24), static_cast<int>((c >> 16) & 255),
                static_cast<int>((c >> 8) & 255), static_cast<int>(c & 255)};
}

std::string BitmapTools::argbToString(const ARGB& c) {
    return "alpha : " + std::to_string(c.a) + " r:" + std::to_string(c.r) + " g:" + std::to_string(c.g) +
           " b:" + std::to_string(c.b);
}

// Adds weighted channels without masking them, so each must already be 0 to 255: a blue of 256
// would carry into green as 1. The sum is unsigned, so it wraps instead of overflowing.
uint32_t BitmapTools::makeARGB(long a, long r, long g, long b) {
    const unsigned long v = 16777216UL * static_cast<unsigned long>(a) +
                            65536UL * static_cast<unsigned long>(r) + 256UL * static_cast<unsigned long>(g) +
                            static_cast<unsigned long>(b);
    return static_cast<uint32_t>(v);
}

// Only the upper end is limited, so k should not be negative: red 230 with k 40 stops at 255.
// Alpha is passed on unchanged.
uint32_t BitmapTools::lighten(const ARGB& c, int k) {
    return makeARGB(c.a, std::min(255, c.r + k), std::min(255, c.g + k), std::min(255, c.b + k));
}

// The mirror of lighten, limited at 0: red 30 with k 40 gives 0.
uint32_t BitmapTools::darken(const ARGB& c, int k) {
    return makeARGB(c.a, std::max(0, c.r - k), std::max(0, c.g - k), std::max(0, c.b - k));
}

uint32_t BitmapTools::firstOpaqueColor(const BitmapData& b, int threshold) {
    // Scans column by column from the left, each from top to bottom, so first means leftmost and
    // then highest.
    for (int x = 0; x < b.width(); ++x)
        for (int y = 0; y < b.height(); ++y) {
            const uint32_t p = b.getPixel32(x, y);
            // The alpha must exceed the threshold, so a threshold of 255 matches nothing and ends
            // in the throw.
            if (static_cast<int>(p >> 24) > threshold) return p;
        }
    throw std::runtime_error("ERROR : BitmapTools::firstOpaqueColor couldn't find alpha above threshold");
}

// Counts whole ARGB values, so the same colour at two alphas is counted as two. When no pixel
// passes the threshold it returns 0, where firstOpaqueColor throws.
uint32_t BitmapTools::mostFrequentOpaqueColor(const BitmapData& b, int threshold) {
    std::unordered_map<uint32_t, int> counts;
    uint32_t best = 0;
    int bestCount = 0;
    for (int x = 0; x < b.width(); ++x)
        for (int y = 0; y < b.height(); ++y) {
            const uint32_t p = b.getPixel32(x, y);
            if (static_cast<int>(p >> 24) <= threshold) continue;
            const int n = ++counts[p];
            // The strict comparison lets the colour that reaches the top count first keep it: in
            // the order A, B, B, A the result is B.
            if (n > bestCount) {
                bestCount = n;
                best = p;
            }
        }
    return best;
}

}  // namespace tools

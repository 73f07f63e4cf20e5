/*
 * Keeps an image as rows of 32-bit ARGB pixels with straight (not premultiplied) alpha and edits
 * them directly, or through cairo when shapes, matrices or PNG files are involved. Region
 * operations first cut their rectangle to the image with clipRect and do nothing when no pixel is
 * left. Cairo wants premultiplied alpha, so surface() keeps a converted copy that is rebuilt when
 * marked dirty, while the draw methods paint on a separate work surface and read the result back
 * into the pixels. The pixel array is therefore the one true state, and the cairo copy only
 * follows it.
 */
#include "platform/display/BitmapData.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/display/DisplayObject.hpp"
#include "platform/render/FilterRender.hpp"
#include "platform/render/Renderer.hpp"

namespace platform {

namespace {

// Source-over for straight alpha: each colour is weighted by its share of the coverage, then
// divided by the resulting alpha. 0x80FF0000 over opaque blue 0xFF0000FF gives weights of about
// 0.502 and 0.498 and the result 0xFF80007F. The early return for a zero source alpha also keeps
// `oa` above zero for the division.
inline uint32_t overUnpremultiplied(uint32_t dst, uint32_t src) {
    uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    uint32_t da = dst >> 24;
    double fs = sa / 255.0, fd = da / 255.0 * (1.0 - fs);
    double oa = fs + fd;
    auto ch = [&](int shift) {
        double v = (((src >> shift) & 255) * fs + ((dst >> shift) & 255) * fd) / oa;
        return static_cast<uint32_t>(std::min(255.0, v + 0.5));
    };
    uint32_t a = static_cast<uint32_t>(std::min(255.0, oa * 255.0 + 0.5));
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : width_(std::clamp(width, 0, MAX_SIDE)),
      height_(std::clamp(height, 0, MAX_SIDE)),
      transparent_(transparent) {
    // The count uses the clamped sides, not the arguments, so the array matches width_ and
    // height_; a negative side gives an empty image.
    pixels_.assign(static_cast<size_t>(width_) * height_, fix(fillColor));
}

BitmapData::~BitmapData() {
    if (surface_) cairo_surface_destroy(surface_);
}

// Turns a rectangle into half-open pixel ranges inside the image and returns false when they are
// empty. Position and size are truncated separately: x 1.7 with width 2.6 covers columns 1 and 2.
// A rectangle at x -2 with width 5 keeps columns 0 to 2.
bool BitmapData::clipRect(const Rectangle& r, int& x0, int& y0, int& x1, int& y1) const {
    auto trunc = [](double v) {
        // NaN counts as 0, and huge values are limited before the cast, which would otherwise be
        // undefined; two limited values still add up within a 32-bit long.
        if (!(v == v)) return 0L;
        return static_cast<long>(std::clamp(v, -1e9, 1e9));
    };
    long lx = trunc(r.x), ly = trunc(r.y);
    long rx = lx + trunc(r.width), ry = ly + trunc(r.height);
    x0 = static_cast<int>(std::clamp<long>(lx, 0, width_));
    y0 = static_cast<int>(std::clamp<long>(ly, 0, height_));
    x1 = static_cast<int>(std::clamp<long>(rx, 0, width_));
    y1 = static_cast<int>(std::clamp<long>(ry, 0, height_));
    return x0 < x1 && y0 < y1;
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = fix(argb);
    touched();
}

void BitmapData::setPixel(int x, int y, uint32_t rgb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint32_t& p = pixels_[static_cast<size_t>(y) * width_ + x];
    // The alpha already stored stays: 0x80112233 set to 0xAABBCC becomes 0x80AABBCC.
    p = (p & 0xFF000000u) | (rgb & 0xFFFFFFu);
    touched();
}

// Replaces the pixels, alpha included; nothing is blended with what was there.
void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    int x0, y0, x1, y1;
    if (!clipRect(r, x0, y0, x1, y1)) return;
    const uint32_t c = fix(argb);
    for (int y = y0; y < y1; ++y)
        std::fill_n(pixels_.begin() + static_cast<long>(y) * width_ + x0, x1 - x0, c);
    touched();
}

// Gives the pixels row by row for the clipped rectangle only, so the result can be shorter than
// the requested width times height. A 4 by 4 rectangle hanging two columns over the left edge of a
// large enough image gives 8 values.
std::vector<uint32_t> BitmapData::getVector(const Rectangle& r) const {
    std::vector<uint32_t> out;
    int x0, y0, x1, y1;
    if (!clipRect(r, x0, y0, x1, y1)) return out;
    out.reserve(static_cast<size_t>(x1 - x0) * (y1 - y0));
    for (int y = y0; y < y1; ++y)
        out.insert(out.end(), pixels_.begin() + static_cast<long>(y) * width_ + x0,
                   pixels_.begin() + static_cast<long>(y) * width_ + x1);
    return out;
}

// Values are consumed for the clipped pixels alone, in the order getVector gives them, so both
// agree on a rectangle that hangs over the edge. A short vector leaves the remaining pixels as
// they were.
void BitmapData::setVector(const Rectangle& r, const std::vector<uint32_t>& px) {
    int x0, y0, x1, y1;
    if (!clipRect(r, x0, y0, x1, y1)) return;
    size_t i = 0;
    for (int y = y0; y < y1 && i < px.size(); ++y)
        for (int x = x0; x < x1 && i < px.size(); ++x)
            pixels_[static_cast<size_t>(y) * width_ + x] = fix(px[i++]);
    touched();
}

// Four bytes per pixel in the order alpha, red, green, blue, made by shifts so that the machine's
// byte order does not matter.
std::vector<uint8_t> BitmapData::getPixels(const Rectangle& r) const {
    std::vector<uint32_t> v = getVector(r);
    std::vector<uint8_t> out(v.size() * 4);
    for (size_t i = 0; i < v.size(); ++i) {
        out[i * 4] = static_cast<uint8_t>(v[i] >> 24);
        out[i * 4 + 1] = static_cast<uint8_t>(v[i] >> 16);
        out[i * 4 + 2] = static_cast<uint8_t>(v[i] >> 8);
        out[i * 4 + 3] = static_cast<uint8_t>(v[i]);
    }
    return out;
}

size_t BitmapData::setPixels(const Rectangle& r, const std::vector<uint8_t>& bytes) {
    int x0, y0, x1, y1;
    if (!clipRect(r, x0, y0, x1, y1)) return 0;
    size_t i = 0, n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Stops at the first incomplete pixel: 10 bytes write two pixels, the last two bytes
            // are ignored and 2 is returned.
            if (i + 4 > bytes.size()) goto done;
            pixels_[static_cast<size_t>(y) * width_ + x] =
                fix((uint32_t(bytes[i]) << 24) | (uint32_t(bytes[i + 1]) << 16) |
                    (uint32_t(bytes[i + 2]) << 8) | uint32_t(bytes[i + 3]));
            i += 4;
            ++n;
        }
done:
    if (n) touched();
    return n;
}

void BitmapData::copyPixels(const BitmapData& src, const Rectangle& srcRect, const Point& dest,
                            const BitmapData* alphaBitmap, const Point& alphaPoint, bool mergeAlpha) {
    int sx0, sy0, sx1, sy1;
    if (!src.clipRect(srcRect, sx0, sy0, sx1, sy1)) return;
    // Where the clipped source lands, kept at the same offset as the unclipped rectangle.
    const long dx = static_cast<long>(std::trunc(dest.x)) + (sx0 - static_cast<long>(std::trunc(srcRect.x)));
    // Clipping the source moves the landing point by the same amount: with dest.y 10 and srcRect.y
    // -3, the first row kept is 0 and lands on row 13.
    const long dy = static_cast<long>(std::trunc(dest.y)) + (sy0 - static_cast<long>(std::trunc(srcRect.y)));
    const long ax = static_cast<long>(std::trunc(alphaPoint.x)) - static_cast<long>(std::trunc(srcRect.x));
    // Added to a source coordinate this gives the mask coordinate, so alphaPoint lines up with the
    // corner of the unclipped srcRect.
    const long ay = static_cast<long>(std::trunc(alphaPoint.y)) - static_cast<long>(std::trunc(srcRect.y));
    // Copy through a temporary so that a bitmap can copy onto itself.
    std::vector<uint32_t> tmp = src.getVector(Rectangle(sx0, sy0, sx1 - sx0, sy1 - sy0));
    const int w = sx1 - sx0;
    bool any = false;
    for (int y = sy0; y < sy1; ++y) {
        long ty = dy + (y - sy0);
        if (ty < 0 || ty >= height_) continue;
        for (int x = sx0; x < sx1; ++x) {
            long tx = dx + (x - sx0);
            if (tx < 0 || tx >= width_) continue;
            uint32_t s = tmp[static_cast<size_t>(y - sy0) * w + (x - sx0)];
            if (!src.transparent_) s |= 0xFF000000u;
            if (alphaBitmap) {
                uint32_t a =
                    alphaBitmap->getPixel32(static_cast<int>(x + ax), static_cast<int>(y + ay)) >> 24;
                // Multiplies the two alphas, rounding to nearest: 128 with a mask of 128 gives 64.
                // Outside the mask getPixel32 returns 0, so the source becomes fully transparent
                // there and the blend below leaves the destination colour alone.
                s = (((s >> 24) * a + 127) / 255) << 24 | (s & 0xFFFFFFu);
            }
            uint32_t& d = pixels_[static_cast<size_t>(ty) * width_ + tx];
            // A mask forces blending even without mergeAlpha; with neither, the source pixel
            // replaces the destination, transparent pixels included.
            d = fix((mergeAlpha || alphaBitmap) ? overUnpremultiplied(d, s) : s);
            any = true;
        }
    }
    if (any) touched();
}

// Finds the smallest rectangle around the pixels whose masked value equals the masked colour, or
// around those that differ when findColor is false.
Rectangle BitmapData::getColorBoundsRect(uint32_t mask, uint32_t color, bool findColor) const {
    int minX = width_, minY = height_, maxX = -1, maxY = -1;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            bool match = (pixels_[static_cast<size_t>(y) * width_ + x] & mask) == (color & mask);
            if (match == findColor) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    // maxX keeps its starting -1 only when no pixel qualified. Otherwise both ends are inclusive,
    // hence the +1: columns 2 to 5 are 4 wide.
    if (maxX < 0) return Rectangle();
    return Rectangle(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

// Copies the pixels but not the cairo surface, which each bitmap owns and destroys itself; sharing
// the pointer would free it twice.
std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto c = std::make_shared<BitmapData>(0, 0, transparent_, 0);
    c->width_ = width_;
    c->height_ = height_;
    c->pixels_ = pixels_;
    c->disposed_ = disposed_;
    return c;
}

void BitmapData::dispose() {
    disposed_ = true;
    width_ = height_ = 0;
    pixels_.clear();
    pixels_.shrink_to_fit();
    // The surface has the old size, so it goes together with the pixels; the null pointer keeps
    // the destructor from destroying it again.
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = nullptr;
    touched();
}

// The returned surface belongs to this bitmap: callers must not destroy it, and it is gone after
// dispose(). An empty image gives nullptr.
cairo_surface_t* BitmapData::surface() const {
    if (width_ <= 0 || height_ <= 0) return nullptr;
    if (surface_ && !surfaceDirty_) return surface_;
    if (!surface_) surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    // Cairo requires a flush before its memory is touched directly and a mark_dirty afterwards, or
    // it may go on using stale contents.
    cairo_surface_flush(surface_);
    unsigned char* base = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        // The stride is in bytes and may exceed four times the width, so each row is located
        // through it.
        uint32_t* row = reinterpret_cast<uint32_t*>(base + static_cast<long>(y) * stride);
        const uint32_t* srcRow = pixels_.data() + static_cast<long>(y) * width_;
        for (int x = 0; x < width_; ++x) row[x] = FilterRender::premultiply(srcRow[x]);
    }
    cairo_surface_mark_dirty(surface_);
    surfaceDirty_ = false;
    return surface_;
}

// Makes a separate copy of the image that the caller may paint on and must destroy. The sides are
// at least 1, so even an empty image yields a surface.
cairo_surface_t* BitmapData::makeWorkSurface() const {
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width_), std::max(1, height_));
    if (width_ > 0 && height_ > 0) {
        cairo_t* cr = cairo_create(s);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, surface(), 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    cairo_surface_flush(s);
    return s;
}

// Takes the top left part of an ARGB32 surface as the new pixels; a null surface, or one smaller
// than the image, changes nothing. Callers holding another pixel format must convert first, as
// loadPng does.
void BitmapData::readFromSurface(cairo_surface_t* s) {
    if (!s || cairo_image_surface_get_width(s) < width_ || cairo_image_surface_get_height(s) < height_)
        return;
    cairo_surface_flush(s);
    const unsigned char* base = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < height_; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(base + static_cast<long>(y) * stride);
        uint32_t* dst = pixels_.data() + static_cast<long>(y) * width_;
        for (int x = 0; x < width_; ++x) dst[x] = fix(FilterRender::unpremultiply(row[x]));
    }
    touched();
}

bool BitmapData::savePng(const std::string& path) const {
    cairo_surface_t* s = surface();
    if (!s) return false;
    return cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::shared_ptr<BitmapData> BitmapData::loadPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        // On failure cairo hands back an error surface rather than null, and it is released like
        // any other.
        cairo_surface_destroy(s);
        return nullptr;
    }
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // Checked before the bitmap is made, because the constructor would clamp the sides and the
    // picture would be cut without notice.
    if (w > MAX_SIDE || h > MAX_SIDE) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    auto bd = std::make_shared<BitmapData>(w, h, true, 0);
    // Images without an alpha channel, for example, come in another format whose bytes cannot be
    // read as ARGB32, so cairo repaints them into one that can.
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
        cairo_surface_t* conv = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(conv);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        s = conv;
    }
    bd->readFromSurface(s);
    cairo_surface_destroy(s);
    return bd;
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform* ct,
                      const Rectangle* clip, bool smoothing) {
    if (width_ <= 0 || height_ <= 0) return;
    cairo_surface_t* work = makeWorkSurface();
    cairo_t* cr = cairo_create(work);
    if (clip) {
        // The clip is in this bitmap's coordinates: `matrix` goes to the renderer and is not yet
        // set on the context.
        cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
        cairo_clip(cr);
    }
    Renderer::shared().drawObject(cr, source, matrix, ct ? *ct : ColorTransform(), smoothing);
    cairo_destroy(cr);
    readFromSurface(work);
    cairo_surface_destroy(work);
}

void BitmapData::draw(const BitmapData& source, const Matrix& matrix, const ColorTransform* ct,
                      const Rectangle* clip, bool smoothing) {
    if (width_ <= 0 || height_ <= 0 || source.width_ <= 0 || source.height_ <= 0) return;
    cairo_surface_t* src = source.surface();
    cairo_surface_t* tinted = nullptr;
    double alpha = 1;
    if (ct) {
        ColorTransform rest = *ct;
        // The alpha multiplier is split off and applied while painting. With alphaMultiplier 0.5
        // and all else neutral, `rest` is the identity, so no tinted copy is needed.
        alpha = std::clamp(ct->alphaMultiplier, 0.0, 1.0);
        rest.alphaMultiplier = 1;
        if (!(rest == ColorTransform())) {
            // The tint goes onto a copy, since surface() is the source's own cache and must keep
            // matching its pixels.
            tinted = source.makeWorkSurface();
            PixelView v{reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tinted)), source.width_,
                        source.height_, cairo_image_surface_get_stride(tinted) / 4};
            FilterRender::applyColorTransform(v, rest);
            cairo_surface_mark_dirty(tinted);
        }
    }
    cairo_surface_t* work = makeWorkSurface();
    cairo_t* cr = cairo_create(work);
    if (clip) {
        // Must come before cairo_set_matrix, so that the clip is measured in destination pixels.
        cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
        cairo_clip(cr);
    }
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty);
    cairo_set_matrix(cr, &cm);
    cairo_set_source_surface(cr, tinted ? tinted : src, 0, 0);
    // The filter is a property of the current source pattern, so it has to be set after
    // cairo_set_source_surface.
    cairo_pattern_set_filter(cairo_get_source(cr), smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    // Now under the matrix, this second clip limits painting to the transformed outline of the
    // source.
    cairo_rectangle(cr, 0, 0, source.width_, source.height_);
    cairo_clip(cr);
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_destroy(cr);
    if (tinted) cairo_surface_destroy(tinted);
    readFromSurface(work);
    cairo_surface_destroy(work);
}

void BitmapData::colorTransform(const Rectangle& r, const ColorTransform& ct) {
    int x0, y0, x1, y1;
    if (!clipRect(r, x0, y0, x1, y1)) return;
    // Fractions are dropped and the range is limited: 101 times 0.5 gives 50, and 200 times 1.5
    // gives 255.
    auto ch = [](double v) { return static_cast<uint32_t>(std::clamp(std::trunc(v), 0.0, 255.0)); };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint32_t& p = pixels_[static_cast<size_t>(y) * width_ + x];
            const uint32_t a = ch((p >> 24) * ct.alphaMultiplier + ct.alphaOffset);
            const uint32_t rr = ch(((p >> 16) & 255) * ct.redMultiplier + ct.redOffset);
            const uint32_t g = ch(((p >> 8) & 255) * ct.greenMultiplier + ct.greenOffset);
            const uint32_t b = ch((p & 255) * ct.blueMultiplier + ct.blueOffset);
            p = fix((a << 24) | (rr << 16) | (g << 8) | b);
        }
    touched();
}

// Filters a premultiplied copy of the region, so the source stays untouched and may be this very
// bitmap.
void BitmapData::applyFilter(const BitmapData& src, const Rectangle& srcRect, const Point& dest,
                             const BitmapFilter& filter) {
    int sx0, sy0, sx1, sy1;
    if (!src.clipRect(srcRect, sx0, sy0, sx1, sy1)) return;
    const int w = sx1 - sx0, h = sy1 - sy0;
    std::vector<uint32_t> buf = src.getVector(Rectangle(sx0, sy0, w, h));
    // The filter works on premultiplied pixels; for an opaque source the alpha is forced to 255
    // first so that no colour is scaled down.
    for (auto& p : buf) p = FilterRender::premultiply(src.transparent_ ? p : (p | 0xFF000000u));
    FilterRender::apply(PixelView{buf.data(), w, h, w}, filter);
    for (auto& p : buf) p = FilterRender::unpremultiply(p);
    BitmapData tmp(w, h, true, 0);
    tmp.setVector(tmp.rect(), buf);
    copyPixels(tmp, tmp.rect(), dest);
}

}  // namespace platform

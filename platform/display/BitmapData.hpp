#pragma once
// A grid of 32-bit ARGB pixels (alpha in the top byte), stored not premultiplied so that every pixel
// written reads back exactly. The renderer reads it through a premultiplied cairo surface kept in step
// with the pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapFilter.hpp"
#include "platform/display/SerialNumber.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "platform/geom/Matrix.hpp"
#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class DisplayObject;

class BitmapData : public std::enable_shared_from_this<BitmapData> {
  public:
    // Sizes are clamped to 0..8191 per side. An opaque bitmap keeps every alpha at 255.
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFFu);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    static std::shared_ptr<BitmapData> create(int width, int height, bool transparent = true,
                                              uint32_t fillColor = 0xFFFFFFFFu) {
        return std::make_shared<BitmapData>(width, height, transparent, fillColor);
    }

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return Rectangle(0, 0, width_, height_); }
    bool disposed() const { return disposed_; }

    // Pixels outside the bitmap read as 0; writes outside are ignored.
    uint32_t getPixel32(int x, int y) const;
    uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFFu; }
    void setPixel32(int x, int y, uint32_t argb);
    void setPixel(int x, int y, uint32_t rgb);

    void fillRect(const Rectangle& r, uint32_t argb);
    // Row by row, as 32-bit values, within the part of the rectangle inside the bitmap.
    std::vector<uint32_t> getVector(const Rectangle& r) const;
    void setVector(const Rectangle& r, const std::vector<uint32_t>& pixels);
    // The same as big-endian bytes A, R, G, B per pixel.
    std::vector<uint8_t> getPixels(const Rectangle& r) const;
    // Returns the number of pixels written (fewer when the bytes run out).
    size_t setPixels(const Rectangle& r, const std::vector<uint8_t>& bytes);

    // Copies a rectangle of `src` to `dest`. With mergeAlpha the source is blended over the pixels
    // (source-over); without it the pixels are replaced. An alpha bitmap multiplies the source alpha.
    void copyPixels(const BitmapData& src, const Rectangle& srcRect, const Point& dest,
                    const BitmapData* alphaBitmap = nullptr, const Point& alphaPoint = Point(),
                    bool mergeAlpha = false);

    // Draws a display object (its own transform ignored: only `matrix` places it) or another bitmap
    // into this one, over the current pixels, clipped to `clip` when given.
    void draw(const DisplayObject& source, const Matrix& matrix = Matrix(),
              const ColorTransform* ct = nullptr, const Rectangle* clip = nullptr, bool smoothing = false);
    void draw(const BitmapData& source, const Matrix& matrix = Matrix(), const ColorTransform* ct = nullptr,
              const Rectangle* clip = nullptr, bool smoothing = false);

    void colorTransform(const Rectangle& r, const ColorTransform& ct);
    // Runs a filter on a rectangle of `src` and writes the result at `dest`.
    void applyFilter(const BitmapData& src, const Rectangle& srcRect, const Point& dest,
                     const BitmapFilter& filter);

    // The smallest rectangle of the pixels whose (pixel & mask) equals colour (or differs, when
    // findColor is false); empty when there is none.
    Rectangle getColorBoundsRect(uint32_t mask, uint32_t color, bool findColor = true) const;

    std::shared_ptr<BitmapData> clone() const;
    // Frees the pixels; the bitmap is then 0 by 0 and draws nothing.
    void dispose();
    void lock() {}
    void unlock() {}

    // Writes a PNG file; false when it cannot be written.
    bool savePng(const std::string& path) const;
    // Reads a PNG file; none when the file is not a PNG or larger than the size limit.
    static std::shared_ptr<BitmapData> loadPng(const std::string& path);

    // Renderer support: the pixels as a premultiplied cairo surface (kept until the pixels change; none
    // for a disposed or empty bitmap), a counter that changes with every change of the pixels, and the
    // way back from a premultiplied surface of the same size.
    cairo_surface_t* surface() const;
    uint64_t version() const { return version_; }
    // Unique for the run, unlike the address.
    uint64_t serial() const { return serial_; }
    void readFromSurface(cairo_surface_t* s);
    const uint32_t* data() const { return pixels_.data(); }

    static constexpr int MAX_SIDE = 8191;

  private:
    void touched() {
        ++version_;
        surfaceDirty_ = true;
    }
    uint32_t fix(uint32_t argb) const { return transparent_ ? argb : (argb | 0xFF000000u); }
    bool clipRect(const Rectangle& r, int& x0, int& y0, int& x1, int& y1) const;
    cairo_surface_t* makeWorkSurface() const;  // a premultiplied copy to draw into

    int width_ = 0, height_ = 0;
    bool transparent_ = true;
    bool disposed_ = false;
    std::vector<uint32_t> pixels_;
    uint64_t version_ = 1;
    const uint64_t serial_ = nextSerialNumber();
    mutable cairo_surface_t* surface_ = nullptr;
    mutable bool surfaceDirty_ = true;
};

}  // namespace platform

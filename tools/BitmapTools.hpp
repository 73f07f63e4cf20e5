/*
 * Declares static functions that take bitmaps, display objects, rectangles or packed colours. The
 * class declares no data, so a call works on what its parameters bring in; the rectangles of the
 * recentering functions are plain references and carry the result out. Bitmaps come back in shared
 * pointers, so a caller keeps the pixels by holding one. CachedTextClip uses two of the drawing
 * functions: toBitmap for its first picture and drawDO for the later ones.
 */
#pragma once
// Making and transforming bitmaps: resizing with a choice of filters, quarter turns, drawing display
// objects into bitmaps, replacing objects by bitmaps, cropping and small colour operations.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/geom/Matrix.hpp"
#include "platform/geom/Rectangle.hpp"

namespace tools {

// Holds the four channels as signed ints, so the type itself does not limit them to 0 to 255. A
// default one has zero in each channel, alpha included.
struct ARGB {
    int a = 0, r = 0, g = 0, b = 0;
};

// Groups what drawDOWithInfo returns by value. Copies share one bitmap through bmpd, which is null
// in a default-constructed one.
struct DrawInfo {
    std::shared_ptr<platform::BitmapData> bmpd;
    platform::Matrix matrix;
    platform::Rectangle bounds;
    platform::Rectangle rect;
};

class BitmapTools {
  public:
    using BitmapDataPtr = std::shared_ptr<platform::BitmapData>;
    using DisplayObjectPtr = std::shared_ptr<platform::DisplayObject>;
    using BitmapPtr = std::shared_ptr<platform::Bitmap>;

    // Deleted because the functions are static and there is no state for an object to hold.
    BitmapTools() = delete;

    // Resizing: every result is a new bitmap.
    static BitmapDataPtr bicubicResize(const platform::BitmapData& src, double s);
    static BitmapDataPtr bilinearResize(const platform::BitmapData& src, double s);
    static BitmapDataPtr smoothResize(const platform::BitmapData& src, double s, bool smoothing = true);
    // Takes the Bitmap itself by non-const reference, where the other resizing functions take
    // const pixel data, so the call is free to change it. scale has no default and must be given.
    static BitmapDataPtr blurResize(platform::Bitmap& bmp, double s, bool scale, int blurQuality = 2);
    // Mind the two defaulted arguments: a bool converts silently to double, so passing true in
    // third place sets threshold to 1.0 and leaves bicubicLast false.
    static BitmapDataPtr bicubicResizeRecurs(const platform::BitmapData& src, double s,
                                             double threshold = 0.455, bool bicubicLast = false);
    static BitmapDataPtr smoothResizeRecurs(const platform::BitmapData& src, double s,
                                            double threshold = 0.455);
    static BitmapDataPtr bilinearResizeRecurs(const platform::BitmapData& src, double s);
    static BitmapDataPtr rotateBitmapData90(const platform::BitmapData& src, int angle, uint32_t fill = 0);

    // Rasterising (a width or height of -1 means none is given).
    static BitmapDataPtr drawDO(const platform::DisplayObject& o, bool transparent = true,
                                bool smoothing = true, uint32_t fill = 0, double marginX = 0,
                                double marginY = 0, double width = -1, double height = -1, double scale = 1);
    static BitmapDataPtr drawDOPixelAligned(const platform::DisplayObject& o, bool transparent = true,
                                            bool smoothing = true, uint32_t fill = 0, double marginX = 0,
                                            double marginY = 0, double width = -1, double height = -1);
    static DrawInfo drawDOWithInfo(const platform::DisplayObject& o, bool transparent = true,
                                   bool smoothing = true, uint32_t fill = 0, double marginX = 0,
                                   double marginY = 0, double width = -1, double height = -1);
    static BitmapDataPtr drawRegion(const platform::DisplayObject& o, const platform::Rectangle& r,
                                    bool transparent = true, bool smoothing = true, uint32_t fill = 0,
                                    double scale = 1);
    // The size comes before the drawing flags here, so an argument list written for drawDO does
    // not carry over: false in second place turns into a size of 0 and leaves transparent true.
    static BitmapDataPtr drawToSquare(const platform::DisplayObject& o, double size = -1,
                                      bool centerVertically = true, double offsetY = 0,
                                      bool powerOfTwo = false, bool transparent = true, bool smoothing = true,
                                      uint32_t fill = 0);
    static BitmapDataPtr drawFitted(const platform::DisplayObject& o, bool transparent = true,
                                    bool smoothing = true, uint32_t fill = 0, double marginX = 0,
                                    double marginY = 0, double width = -1, double height = -1,
                                    bool keepRatio = false, bool center = false);

    // Replacing by bitmaps.
    static BitmapPtr wrapAsBitmap(const DisplayObjectPtr& o, const BitmapDataPtr& bmpd, bool smoothing = true,
                                  bool replace = true, bool atOrigin = false);
    // Has replace in fifth place, where drawDO has marginX, so a margin of 5 passed there converts
    // to replace = true and marginX stays 0.
    static BitmapPtr replaceByBitmap(const DisplayObjectPtr& o, bool transparent = true,
                                     bool smoothing = true, uint32_t fill = 0, bool replace = true,
                                     double marginX = 0, double marginY = 0, double width = -1,
                                     double height = -1, double scale = 1, bool atOrigin = false);
    static BitmapPtr toBitmap(const DisplayObjectPtr& o, bool transparent = true, bool smoothing = true,
                              uint32_t fill = 0, bool atOrigin = false);
    static void rasterizeButton(platform::SimpleButton& button, bool ownOverState, bool ownDownState,
                                bool transparent = true, bool smoothing = true, uint32_t fill = 0,
                                bool atOrigin = false);
    static BitmapPtr flattenContainer(platform::DisplayObjectContainer& container, bool transparent = true,
                                      bool smoothing = true, uint32_t fill = 0, double marginX = 0,
                                      double marginY = 0);
    // A bitmap without any pixel of non-zero alpha crops to one transparent pixel.
    static BitmapDataPtr cropTransparent(const platform::BitmapData& src);
    // A bitmap without any pixel of non-zero alpha is left as it is.
    static void cropBitmapInPlace(platform::Bitmap& bmp);

    // Rectangles and numbers.
    static void recenterRectX(platform::Rectangle& r, double w, double size);
    static void recenterRectY(platform::Rectangle& r, double h, double size);
    static void recenterRect(platform::Rectangle& r, double w, double h, double widthSize, double heightSize);
    static long getNextPow2(double n);

    // Pixels and colours (real coordinates are truncated toward zero).
    static bool isInBitmap(double x, double y, const platform::BitmapData& b);
    // Truncation toward zero turns 3.9 into 3 and -0.5 into 0, where rounding down would give -1.
    static int getAlpha(double x, double y, const platform::BitmapData& b);
    static ARGB getARGBAt(double x, double y, const platform::BitmapData& b);
    static ARGB splitARGB(uint32_t c);
    static std::string argbToString(const ARGB& c);
    // Takes separate channels rather than an ARGB, so a split colour goes back in as c.a, c.r,
    // c.g, c.b; they widen from int without loss.
    static uint32_t makeARGB(long a, long r, long g, long b);
    // Takes split channels but returns a packed colour, so applying it twice needs splitARGB in
    // between.
    static uint32_t lighten(const ARGB& c, int k);
    static uint32_t darken(const ARGB& c, int k);
    // Throws std::runtime_error when no pixel has its alpha above the threshold.
    static uint32_t firstOpaqueColor(const platform::BitmapData& b, int threshold = 254);
    // Alpha ends at 255, so with the default of 254 a test for alpha above the threshold admits
    // only fully opaque pixels.
    static uint32_t mostFrequentOpaqueColor(const platform::BitmapData& b, int threshold = 254);
};

}  // namespace tools

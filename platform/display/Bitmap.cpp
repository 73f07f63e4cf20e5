/*
 * Registers the bitmap class with the class registry during static initialisation, then answers
 * how a bitmap snaps, what area it covers and whether a point hits it, the last two from the
 * current size of its data.
 */
#include "platform/display/Bitmap.hpp"

#include <cmath>

#include "platform/display/ClassRegistry.hpp"

namespace platform {

namespace {
const bool registered = [] {
    ClassRegistry::instance().registerDefault<Bitmap>("platform::Bitmap", "platform::DisplayObject");
    return true;
}();
}  // namespace

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, std::string pixelSnapping, bool smoothing)
    : data_(std::move(data)), smoothing_(smoothing) {
    (void)registered;
    setPixelSnapping(std::move(pixelSnapping));
}

Bitmap::~Bitmap() = default;

// Any string other than the exact "never" or "always" falls back to AUTO, so the stored mode is
// one of three.
void Bitmap::setPixelSnapping(std::string mode) {
    pixelSnapping_ =
        (mode == PixelSnapping::NEVER || mode == PixelSnapping::ALWAYS) ? mode : PixelSnapping::AUTO;
}

bool Bitmap::snapsUnder(const Matrix& m) const {
    if (pixelSnapping_ == PixelSnapping::NEVER) return false;
    if (pixelSnapping_ == PixelSnapping::ALWAYS) return true;
    // Translation is not looked at: with the other terms at identity, an `a` of 1.0005 snaps and
    // 1.002 does not.
    return std::abs(m.a - 1) < 1e-3 && std::abs(m.d - 1) < 1e-3 && std::abs(m.b) < 1e-3 &&
           std::abs(m.c) < 1e-3;
}

void Bitmap::collectBounds(const Matrix& toSpace, bool, Rectangle& acc) const {
    if (!data_ || data_->width() <= 0 || data_->height() <= 0) return;
    acc = acc.unionWith(toSpace.transformRect(Rectangle(0, 0, data_->width(), data_->height())));
}

bool Bitmap::hitTestLocal(const Point& p, bool shapeFlag) const {
    if (!data_) return false;
    // The right and bottom edges lie outside, and the negated test also refuses NaN coordinates.
    if (!(p.x >= 0 && p.y >= 0 && p.x < data_->width() && p.y < data_->height())) return false;
    (void)shapeFlag;  // a bitmap's whole rectangle takes the pointer
    return true;
}

}  // namespace platform

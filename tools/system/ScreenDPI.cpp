/*
 * Converts centimetres and inches to pixels with the density held by DeviceInfo, and enlarges
 * display objects that would appear too small. Root conversions use a stored ratio once one is
 * set; screen conversions work from the density each time.
 */
#include "tools/system/ScreenDPI.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/geom/Rectangle.hpp"
#include "tools/system/DeviceInfo.hpp"
#include "utils/Rounding.hpp"

namespace tools::system {

double ScreenDPI::screenDpi() {
    return DeviceInfo::screenDpi();
}

double ScreenDPI::pixelsPerCm() {
    // Negative means not set yet; at 96 dpi the fallback is about 37.8, so 2 cm become 76 pixels.
    if (pixelsPerCm_ < 0.0) return INCH_PER_CM * screenDpi();
    return pixelsPerCm_;
}

void ScreenDPI::setPixelsPerCm(double value) {
    pixelsPerCm_ = value;
}

int ScreenDPI::cmToRootPixels(double cm) {
    return utils::Rounding::roundInt(pixelsPerCm() * cm);
}

int ScreenDPI::cmToScreenPixels(double cm, double factor) {
    return utils::Rounding::roundInt(factor * cm * INCH_PER_CM * screenDpi());
}

double ScreenDPI::minSizeFactor(double widthPx, double heightPx, double minWidthIn, double minHeightIn) {
    if (minHeightIn < 0.0) minHeightIn = minWidthIn;
    // An object without size cannot be made readable by scaling it.
    if (!(widthPx > 0.0) || !(heightPx > 0.0)) return 1.0;
    const double dpi = screenDpi();
    // The needier side decides: 12 x 48 pixels at 96 dpi with a 0.25 inch minimum gives max(2,
    // 0.5) = 2.
    const double f = std::max(minWidthIn / (widthPx / dpi), minHeightIn / (heightPx / dpi));
    return f > 1.0 ? f : 1.0;
}

void ScreenDPI::enforceMinSize(platform::DisplayObject* object, double minWidthIn, double minHeightIn) {
    if (!object) return;
    const platform::DisplayObject* space = object->stage();
    if (!space) {
        space = object;
        while (space->parent()) space = space->parent();
    }
    const platform::Rectangle r = object->getBounds(space);
    const double f = minSizeFactor(r.width, r.height, minWidthIn, minHeightIn);
    if (f > 1.0) {
        // One factor for both axes keeps the object's proportions.
        object->setScaleX(object->scaleX() * f);
        object->setScaleY(object->scaleY() * f);
    }
}

void ScreenDPI::reset() {
    pixelsPerCm_ = -1.0;
}

}  // namespace tools::system

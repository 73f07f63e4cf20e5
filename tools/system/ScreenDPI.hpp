#pragma once

namespace platform {
class DisplayObject;
}

namespace tools::system {

// Physical sizes to pixels. The screen's dots per inch come from DeviceInfo.
class ScreenDPI {
  public:
    ScreenDPI() = delete;

    static constexpr double INCH_PER_CM = 0.393700787;

    // Pixels of the root per centimetre; set by ScreenInfo::finishScreenSetup (screen pixels per cm
    // divided by the root's horizontal scale). Before that, screen pixels per cm.
    static double pixelsPerCm();
    static void setPixelsPerCm(double value);

    static double screenDpi();

    // round(pixelsPerCm * cm).
    static int cmToRootPixels(double cm);
    // round(factor * cm * INCH_PER_CM * dpi).
    static int cmToScreenPixels(double cm, double factor = 1.0);
    // How much an object of widthPx x heightPx must grow to be at least minWidthIn x minHeightIn
    // inches (1 when it is big enough). A negative minHeightIn means "as minWidthIn".
    static double minSizeFactor(double widthPx, double heightPx, double minWidthIn,
                                double minHeightIn = -1.0);

    // Measures the object's bounds (on the stage, or in its topmost ancestor when it is not on the
    // stage) and, when it is smaller than minWidthIn x minHeightIn inches, multiplies both its scales
    // by minSizeFactor. A negative minHeightIn means "as minWidthIn".
    static void enforceMinSize(platform::DisplayObject* object, double minWidthIn = 0.25,
                               double minHeightIn = -1.0);

    static void reset();

  private:
    static inline double pixelsPerCm_ = -1.0;
};

}  // namespace tools::system

#pragma once
// A bitmap read at fractional positions: bicubic (cubic B-spline) and bilinear sampling, with or without
// the alpha channel, and the grey value of a pixel.
#include <cstdint>

#include "platform/display/BitmapData.hpp"

namespace tools::graphics {

class ResampledBitmapData : public platform::BitmapData {
  public:
    ResampledBitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFFu)
        : platform::BitmapData(width, height, transparent, fillColor) {}

    // The sampling kernel: (1/6)(P(t+2)^3 - 4P(t+1)^3 + 6P(t)^3 - 4P(t-1)^3) with P(u) = max(u, 0).
    static double kernel(double t);

    uint32_t getPixelBicubicWithAlpha(double x, double y) const;
    uint32_t getPixelBicubic(double x, double y) const;
    uint32_t getPixelBilinearWithAlpha(double x, double y) const;
    uint32_t getPixelBilinear(double x, double y) const;
    int getGreyValue(int x, int y) const;

  private:
    uint32_t bicubic(double x, double y, bool withAlpha) const;
    uint32_t bilinear(double x, double y, bool withAlpha) const;
};

}  // namespace tools::graphics

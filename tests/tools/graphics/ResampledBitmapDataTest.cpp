// ctest-label: render
#include "tools/graphics/ResampledBitmapData.hpp"

#include <gtest/gtest.h>

using tools::graphics::ResampledBitmapData;

TEST(ResampledBitmapData, KernelIsTheCubicBSpline) {
    EXPECT_DOUBLE_EQ(ResampledBitmapData::kernel(0), 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(ResampledBitmapData::kernel(1), 1.0 / 6.0);
    EXPECT_DOUBLE_EQ(ResampledBitmapData::kernel(-1), 1.0 / 6.0);
    EXPECT_DOUBLE_EQ(ResampledBitmapData::kernel(2), 0.0);
    EXPECT_DOUBLE_EQ(ResampledBitmapData::kernel(-2), 0.0);
    // Within one unit of the centre the weight is 2/3 - x^2 + x^3/2, so 0.5 gives 32/48 - 12/48 +
    // 3/48 = 23/48.
    EXPECT_DOUBLE_EQ(ResampledBitmapData::kernel(0.5), 23.0 / 48.0);
    for (double f : {0.0, 0.1, 0.37, 0.5, 0.99}) {
        double s = 0;
        // The four neighbours' weights must sum to one at any fraction, or an evenly coloured area
        // would change brightness.
        for (int k = -1; k <= 2; ++k) s += ResampledBitmapData::kernel(k - f);
        EXPECT_NEAR(s, 1.0, 1e-12) << f;
    }
}

TEST(ResampledBitmapData, BicubicDoesNotReproduceALonePixel) {
    ResampledBitmapData b(8, 8, true, 0);
    // On a whole coordinate the pixel itself weighs only 2/3 per axis, 4/9 in all; the rest falls
    // on its empty neighbours.
    b.setPixel32(4, 4, 0xFFFFFFFFu);
    // 255 * 4/9 = 113.3, plus 0.5, truncated, in every channel alpha included.
    EXPECT_EQ(b.getPixelBicubicWithAlpha(4, 4), 0x71717171u);
    EXPECT_EQ(b.getPixelBicubic(4, 4), 0x717171u);
}

TEST(ResampledBitmapData, BilinearTruncatesHalfway) {
    ResampledBitmapData b(8, 8, true, 0xFF000000u);
    // Columns 3 and 4 hold 10 and 21 per colour channel, the same in both rows, so only x affects
    // the result.
    b.setPixel32(3, 3, 0xFF0A0A0Au);
    b.setPixel32(4, 3, 0xFF151515u);
    b.setPixel32(3, 4, 0xFF0A0A0Au);
    b.setPixel32(4, 4, 0xFF151515u);
    EXPECT_EQ(b.getPixelBilinearWithAlpha(3.5, 3), 0xFF0F0F0Fu);  // 15.5 -> 15
    EXPECT_EQ(b.getPixelBilinear(3.5, 3), 0x0F0F0Fu);
}

TEST(ResampledBitmapData, BorderBandsReturnStoredPixels) {
    // Each pixel stores x * 16 + y, unique on this 8 by 8 image, so a read from the wrong place
    // shows.
    ResampledBitmapData b(8, 8, true, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) b.setPixel32(x, y, 0xFF000000u | uint32_t(x * 16 + y));
    // The bicubic reads columns ix - 1 to ix + 2; at ix = 0 the left one is missing, so the stored
    // pixel is returned.
    EXPECT_EQ(b.getPixelBicubicWithAlpha(0.7, 5), b.getPixel32(0, 5));
    EXPECT_EQ(b.getPixelBicubicWithAlpha(-0.5, 5), b.getPixel32(0, 5));   // truncation toward zero
    EXPECT_EQ(b.getPixelBilinearWithAlpha(-0.5, 5), 0u);                  // floor: outside, reads 0
    EXPECT_EQ(b.getPixelBicubicWithAlpha(6.2, 3.5), b.getPixel32(6, 3));  // ix + 2 >= width
    EXPECT_EQ(b.getPixelBilinearWithAlpha(6.2, 3.5), b.getPixel32(6, 3));
    EXPECT_EQ(b.getPixelBicubic(0.7, 5), b.getPixel32(0, 5) & 0xFFFFFFu);

    // Too small to interpolate anywhere.
    ResampledBitmapData small(3, 3, true, 0);
    // Interpolating needs ix >= 1 and ix + 2 < 3, which no column meets.
    small.setPixel32(1, 1, 0x80112233u);
    for (double p : {0.0, 0.5, 1.0, 1.5, 2.9}) {
        EXPECT_EQ(small.getPixelBicubicWithAlpha(p, p), small.getPixel32(int(p), int(p)));
        EXPECT_EQ(small.getPixelBilinearWithAlpha(p, p), small.getPixel32(int(p), int(p)));
    }
}

TEST(ResampledBitmapData, GreyValueRoundsUp) {
    ResampledBitmapData b(2, 2);
    EXPECT_EQ(b.getPixel32(0, 0), 0xFFFFFFFFu);  // default fill: opaque white
    // The mean is 61 / 3 = 20.33, which rounds up to 21.
    b.setPixel32(1, 1, 0xFF0A141Fu);             // 10, 20, 31
    EXPECT_EQ(b.getGreyValue(1, 1), 21);
}

// ctest-label: render
#include "platform/display/BitmapData.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include "tests/support/TempDir.hpp"

using platform::BitmapData;
using platform::Point;
using platform::Rectangle;

// Pins down how a bitmap stores pixels and hands them out: single reads and writes, filled and
// copied areas, raw bytes, PNG files and disposal. Colours are 32-bit ARGB values, and a bitmap
// made with transparency keeps the colour of a pixel even when its alpha is 0. Areas that reach
// past an edge are clipped, not refused, and several cases depend on that.
TEST(BitmapData, PixelsRoundTripUnpremultiplied) {
    BitmapData b(4, 3, true, 0);
    // Five values go into a row four pixels wide: the last one is written at x = 4, outside the
    // bitmap, and is dropped. That is why the loop below reads back only four.
    const uint32_t values[] = {0x01FF8040u, 0x80123456u, 0x00ABCDEFu, 0xFFFFFFFFu, 0x7F7F7F7Fu};
    int i = 0;
    for (uint32_t v : values) b.setPixel32(i++, 0, v);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(b.getPixel32(k, 0), values[k]);
    }
    // Outside reads 0 and writes nowhere.
    b.setPixel32(-1, 0, 0xFFFFFFFFu);
    b.setPixel32(4, 0, 0xFFFFFFFFu);
    EXPECT_EQ(b.getPixel32(-1, 0), 0u);
    EXPECT_EQ(b.getPixel32(4, 0), 0u);
    // getPixel drops alpha; setPixel keeps it.
    b.setPixel(1, 0, 0x00FF00u);
    // The pixel held 0x80123456, so its alpha 0x80 stays and only the colour becomes 00FF00.
    EXPECT_EQ(b.getPixel32(1, 0), 0x8000FF00u);
    EXPECT_EQ(b.getPixel(1, 0), 0x00FF00u);
    // Through a premultiplied surface and back, opaque pixels survive exactly.
    b.fillRect(b.rect(), 0xFF336699u);
    b.readFromSurface(b.surface());
    EXPECT_EQ(b.getPixel32(2, 2), 0xFF336699u);
}

TEST(BitmapData, OpaqueBitmapsStayOpaque) {
    BitmapData b(2, 2, false, 0x00112233u);
    EXPECT_EQ(b.getPixel32(0, 0), 0xFF112233u);
    b.setPixel32(1, 1, 0x10445566u);
    EXPECT_EQ(b.getPixel32(1, 1), 0xFF445566u);
}

TEST(BitmapData, FillRectClipsAndGetSetPixelsAreBigEndian) {
    BitmapData b(4, 4, true, 0);
    // Columns -2 to 1 and rows 2 to 11 are asked for; clipping leaves columns 0 and 1 of rows 2
    // and 3.
    b.fillRect(Rectangle(-2, 2, 4, 10), 0xFF0000FFu);
    EXPECT_EQ(b.getColorBoundsRect(0xFFFFFFFFu, 0xFF0000FFu), Rectangle(0, 2, 2, 2));
    EXPECT_TRUE(b.getColorBoundsRect(0xFFFFFFFFu, 0x12345678u).isEmpty());
    // With `false` the search is for pixels that do not match: those whose alpha differs from 0,
    // which are the filled ones.
    EXPECT_EQ(b.getColorBoundsRect(0xFF000000u, 0, false), Rectangle(0, 2, 2, 2));

    // Pixel (1, 3) is filled and (2, 3) is clear, so the bytes run FF 00 00 FF, then four zeros:
    // alpha first, blue last.
    std::vector<uint8_t> bytes = b.getPixels(Rectangle(1, 3, 2, 1));
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[3], 0xFF);
    EXPECT_EQ(bytes[4], 0x00);
    BitmapData c(2, 1, true, 0);
    EXPECT_EQ(c.setPixels(c.rect(), bytes), 2u);
    EXPECT_EQ(c.getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(c.getPixel32(1, 0), 0u);
    // Too few bytes: only whole pixels are written.
    EXPECT_EQ(c.setPixels(c.rect(), std::vector<uint8_t>{1, 2, 3, 4, 5}), 1u);
}

TEST(BitmapData, CopyPixelsReplacesOrMerges) {
    BitmapData src(3, 3, true, 0x80FF0000u);
    BitmapData dst(4, 4, true, 0xFF0000FFu);
    dst.copyPixels(src, Rectangle(0, 0, 2, 2), Point(3, 3));  // clipped to one pixel
    EXPECT_EQ(dst.getPixel32(3, 3), 0x80FF0000u);
    EXPECT_EQ(dst.getPixel32(2, 2), 0xFF0000FFu);
    dst.copyPixels(src, Rectangle(0, 0, 1, 1), Point(0, 0), nullptr, Point(), true);
    uint32_t m = dst.getPixel32(0, 0);
    EXPECT_EQ(m >> 24, 0xFFu);
    // Source alpha 0x80 is about 0.502, so red comes to about 128 and the blue beneath keeps about
    // 127.
    EXPECT_NEAR(int((m >> 16) & 255), 128, 1);
    EXPECT_NEAR(int(m & 255), 127, 1);
    // A source rectangle partly outside keeps its offset.
    dst.fillRect(dst.rect(), 0);
    // Source column -1 does not exist, so x = 0 stays untouched and source column 0 lands at x =
    // 1.
    dst.copyPixels(src, Rectangle(-1, 0, 2, 1), Point(0, 0));
    EXPECT_EQ(dst.getPixel32(0, 0), 0u);
    EXPECT_EQ(dst.getPixel32(1, 0), 0x80FF0000u);
}

TEST(BitmapData, DisposeAndPng) {
    auto b = BitmapData::create(5, 4, true, 0x80402010u);
    b->setPixel32(0, 0, 0xFF00FF00u);
    const TempDir dir("galdrun-bmp");
    std::string file = (dir / "b.png").string();
    ASSERT_TRUE(b->savePng(file));
    auto back = BitmapData::loadPng(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_NEAR(int(back->getPixel32(1, 1) >> 16 & 255), 0x40, 1);
    EXPECT_FALSE(BitmapData::loadPng((dir / "missing.png").string()));

    // The clone is taken before the dispose and must own its pixels, or the last check would read
    // 0.
    auto c = b->clone();
    b->dispose();
    EXPECT_TRUE(b->disposed());
    EXPECT_EQ(b->width(), 0);
    EXPECT_EQ(b->getPixel32(0, 0), 0u);
    EXPECT_EQ(b->surface(), nullptr);
    EXPECT_EQ(c->getPixel32(0, 0), 0xFF00FF00u);
}

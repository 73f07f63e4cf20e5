// ctest-label: render
#include "platform/render/FilterRender.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "tools/Tools.hpp"

using platform::FilterRender;
using platform::PixelView;

namespace {

// Runs the blur, glow, shadow and colour operations of FilterRender on tiny images whose results
// can be worked out by hand. A Buffer owns the pixels, with alpha in the top byte, and lends them
// out as a PixelView. The tests paint a square or set single pixels, let an operation change the
// buffer in place, then read pixels back from the same buffer.
struct Buffer {
    int w, h;
    std::vector<uint32_t> px;
    Buffer(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}
    // The view points into px, so it is valid only while the Buffer lives and px keeps its size.
    // Rows are packed, hence the width again as the last value.
    PixelView view() { return PixelView{px.data(), w, h, w}; }
    uint32_t& at(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
    void square(int x0, int y0, int n, uint32_t c) {
        for (int y = y0; y < y0 + n; ++y)
            for (int x = x0; x < x0 + n; ++x) at(x, y) = c;
    }
    long alphaSum() const {
        long s = 0;
        for (uint32_t p : px) s += p >> 24;
        return s;
    }
};

}  // namespace

TEST(FilterRender, BlurSpreadsAndKeepsTheAmountOfInk) {
    Buffer b(40, 40);
    b.square(15, 15, 10, 0xFFFFFFFFu);
    const long before = b.alphaSum();
    // Two passes reach 6 pixels, so the ink covers 9 to 30 at most and none is lost at the image
    // border.
    FilterRender::blur(b.view(), 6, 6, 2);
    EXPECT_NEAR(double(b.alphaSum()), double(before), before * 0.02);
    EXPECT_GT(b.at(12, 20) >> 24, 0u);
    EXPECT_LT(b.at(20, 20) >> 24, 256u);
    EXPECT_EQ(b.at(2, 2), 0u);
    // Premultiplied colours never exceed their alpha.
    for (uint32_t p : b.px)
        for (int s = 0; s < 24; s += 8) EXPECT_LE((p >> s) & 255, p >> 24);
    EXPECT_EQ(FilterRender::blurSpread(6, 2), 6);  // taps reach 3 pixels out, twice
    EXPECT_EQ(FilterRender::blurSpread(1, 3), 0);  // a box of one pixel does nothing
}

TEST(FilterRender, GlowsAndShadows) {
    Buffer outer(30, 30);
    outer.square(10, 10, 10, 0xFFFFFFFFu);
    FilterRender::glow(outer.view(), 0xFF0000, 1, 6, 6, 2, 1, false, false);
    EXPECT_EQ(outer.at(15, 15), 0xFFFFFFFFu);        // the shape stays on top
    EXPECT_GT((outer.at(8, 15) >> 16) & 255, 100u);  // red around it
    EXPECT_EQ(outer.at(8, 15) & 0xFFFFu, 0u);

    Buffer knock(30, 30);
    knock.square(10, 10, 10, 0xFFFFFFFFu);
    FilterRender::glow(knock.view(), 0xFF0000, 1, 6, 6, 2, 1, false, true);
    EXPECT_EQ(knock.at(15, 15), 0u);  // knocked out: only the halo is left
    EXPECT_GT(knock.at(8, 15) >> 24, 0u);

    Buffer inner(30, 30);
    inner.square(10, 10, 10, 0xFFFFFFFFu);
    FilterRender::glow(inner.view(), 0x0000FF, 1, 6, 6, 2, 1, true, false);
    EXPECT_EQ(inner.at(8, 15), 0u);                   // nothing outside
    EXPECT_LT((inner.at(10, 15) >> 16) & 255, 255u);  // the edge turns blue
    EXPECT_EQ(inner.at(10, 15) >> 24, 255u);

    Buffer shadow(30, 30);
    shadow.square(5, 5, 6, 0xFFFFFFFFu);
    // Blur 1 keeps the shadow sharp, so exact values can be compared: columns 5 to 10 land on 13
    // to 18.
    FilterRender::apply(shadow.view(),
                        platform::DropShadowFilter{8, 0, 0x000000, 1, 1, 1, 1, 1, false, false, true});
    EXPECT_EQ(shadow.at(7, 7), 0u);            // hidden object
    EXPECT_EQ(shadow.at(15, 7), 0xFF000000u);  // the shadow 8 to the right
    int l, t, r, b;
    FilterRender::spread(platform::DropShadowFilter{8, 0, 0, 1, 4, 4, 1, 1, false, false, false}, l, t, r, b);
    // The offset of 8 plus the 2 pixels that a blur of 4 reaches. On the left, 2 - 8 is negative
    // and comes out as 0.
    EXPECT_EQ(r, 10);
    EXPECT_EQ(l, 0);
}

TEST(FilterRender, ColourMatrixAndTransform) {
    Buffer b(2, 1);
    b.at(0, 0) = 0xFFFF0000u;
    b.at(1, 0) = FilterRender::premultiply(0x80204060u);
    FilterRender::colorMatrix(b.view(), tools::Tools::GREYSCALE_MATRIX);
    const uint32_t grey = b.at(0, 0);
    EXPECT_EQ(grey >> 24, 255u);
    EXPECT_EQ((grey >> 16) & 255, 79u);  // 255 * 0.3086
    EXPECT_EQ(grey & 255, 79u);
    EXPECT_EQ(b.at(1, 0) >> 24, 0x80u);
    Buffer c(1, 1);
    c.at(0, 0) = 0xFF102030u;
    // Multipliers first, then offsets: red 0x10 * 2 = 0x20, green 0x20 + 10 = 0x2A, blue 0x30 * 0
    // + 7 = 7, alpha 255 * 0.5 rounds to 0x80.
    FilterRender::applyColorTransform(c.view(), platform::ColorTransform(2, 1, 0, 0.5, 0, 10, 7, 0));
    const uint32_t t = FilterRender::unpremultiply(c.at(0, 0));
    EXPECT_EQ(t >> 8, 0x80202Au);
    EXPECT_NEAR(int(t & 255), 7, 1);  // premultiplied storage at half alpha rounds
    EXPECT_EQ(FilterRender::unpremultiply(FilterRender::premultiply(0x80FF8040u)), 0x80FF8040u);
}

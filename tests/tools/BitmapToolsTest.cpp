// ctest-label: render
#include "tools/BitmapTools.hpp"

#include <gtest/gtest.h>

#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "tests/support/StaticStateReset.hpp"
#include "tools/Assert.hpp"
#include "tools/GameConfig.hpp"

using platform::Bitmap;
using platform::BitmapData;
using platform::Rectangle;
using platform::Shape;
using platform::Sprite;
using tools::BitmapTools;

namespace {

// The rectangle is drawn at (x, y) inside the shape while the shape itself stays at 0, 0. This
// lets the tests tell an object's bounds apart from its position.
std::shared_ptr<Shape> box(double x, double y, double w, double h, uint32_t rgb = 0xFF0000) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// The opaque area of a drawn bitmap.
Rectangle drawn(const BitmapData& b) {
    // With the alpha mask, colour 0 and the last argument false, this encloses the pixels whose
    // alpha differs from 0, so partly transparent ones count too.
    return b.getColorBoundsRect(0xFF000000u, 0, false);
}

}  // namespace

TEST(BitmapTools, NumbersAndColours) {
    EXPECT_EQ(BitmapTools::getNextPow2(0), 1);
    EXPECT_EQ(BitmapTools::getNextPow2(1), 1);
    EXPECT_EQ(BitmapTools::getNextPow2(5), 8);
    EXPECT_EQ(BitmapTools::getNextPow2(8), 8);
    EXPECT_EQ(BitmapTools::getNextPow2(-3), 0);
    EXPECT_EQ(BitmapTools::makeARGB(255, 0, 0, 255), 0xFF0000FFu);
    EXPECT_EQ(BitmapTools::makeARGB(256, 0, 0, 0), 0u);  // no clamping: wraps as an unsigned 32-bit value
    // Each colour channel gains 10 and stops at 255: red 250 gives 255, green 10 gives 20, blue 0
    // gives 10. Alpha is left alone. darken mirrors this and stops at 0, as red 5 shows.
    auto l = BitmapTools::splitARGB(BitmapTools::lighten({255, 250, 10, 0}, 10));
    EXPECT_EQ(l.a, 255);
    EXPECT_EQ(l.r, 255);
    EXPECT_EQ(l.g, 20);
    EXPECT_EQ(l.b, 10);
    EXPECT_EQ(BitmapTools::darken({1, 5, 20, 0}, 10), BitmapTools::makeARGB(1, 0, 10, 0));
    EXPECT_EQ(BitmapTools::argbToString({1, 2, 3, 4}), "alpha : 1 r:2 g:3 b:4");
    Rectangle r(10, 0, 30, 10);
    // The margin for centring 30 in 64 is (64 - 30) / 2 = 17. The left edge moves from 10 to -7
    // and the width grows from 30 to 47, so the right edge is still 40.
    BitmapTools::recenterRectX(r, 30, 64);
    EXPECT_EQ(r, Rectangle(-7, 0, 47, 10));  // the right edge stays
}

TEST(BitmapTools, ColourScansGoColumnByColumn) {
    BitmapData b(3, 3, true, 0);
    // A bitmap with no opaque pixel gives 0 here, while firstOpaqueColor throws for the same
    // input.
    EXPECT_EQ(BitmapTools::mostFrequentOpaqueColor(b), 0u);
    EXPECT_THROW(
        {
            try {
                BitmapTools::firstOpaqueColor(b);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(),
                             "ERROR : BitmapTools::firstOpaqueColor couldn't find alpha above threshold");
                // The message is checked inside, then the exception is passed on, because the
                // enclosing EXPECT_THROW has to see it. With no exception at all that outer check
                // fails.
                throw;
            }
        },
        std::runtime_error);
    b.setPixel32(2, 0, 0xFF0000FFu);  // first in row order, not in column order
    b.setPixel32(0, 2, 0xFF00FF00u);
    EXPECT_EQ(BitmapTools::firstOpaqueColor(b), 0xFF00FF00u);
    // Two colours reach a count of two: the one that got there first (in column order) wins.
    b.setPixel32(2, 1, 0xFF0000FFu);
    // The scan meets green at (0,2) and (1,1), so green has two before blue in column 2 has any.
    // Blue later draws level but does not take over.
    b.setPixel32(1, 1, 0xFF00FF00u);
    EXPECT_EQ(BitmapTools::mostFrequentOpaqueColor(b), 0xFF00FF00u);
    // Had this pixel counted, blue would lead three to two.
    b.setPixel32(2, 2, 0xFE0000FFu);  // alpha 254 is not above the threshold
    EXPECT_EQ(BitmapTools::mostFrequentOpaqueColor(b), 0xFF00FF00u);
    // Fractions are cut off, not rounded: 2.9 reads column 2, where rounding to 3 would fall
    // outside the bitmap.
    EXPECT_EQ(BitmapTools::getAlpha(2.9, 2.9, b), 0xFE);
    EXPECT_TRUE(BitmapTools::isInBitmap(2.9, 0, b));
    EXPECT_FALSE(BitmapTools::isInBitmap(3, 0, b));
}

TEST(BitmapTools, RecursiveResizesHalveWhileBelowTheThreshold) {
    BitmapData src(100, 100, true, 0xFF808080u);
    struct Case {
        const char* what;
        std::shared_ptr<BitmapData> out;
        // The resizes run while the table is being built. The steps named in the labels are not
        // observed; the loop compares the final width alone.
        int width;
    } cases[] = {
        {"bicubic 0.2: 50, 25, then 0.8", BitmapTools::bicubicResizeRecurs(src, 0.2), 20},
        {"bicubic 0.46: once", BitmapTools::bicubicResizeRecurs(src, 0.46), 46},
        {"bilinear 0.5: once", BitmapTools::bilinearResizeRecurs(src, 0.5), 50},
        {"bilinear 0.45: 50 then 0.9", BitmapTools::bilinearResizeRecurs(src, 0.45), 45},
        {"smooth 0.3", BitmapTools::smoothResizeRecurs(src, 0.3), 30},
    };
    for (const auto& c : cases) EXPECT_EQ(c.out->width(), c.width) << c.what;
    BitmapData narrow(3, 3, true, 0xFF808080u);
    // The plain product is 3 × 0.3 = 0.9, yet the result is 2 wide, so a very small source does
    // not follow width times scale.
    EXPECT_EQ(BitmapTools::bicubicResizeRecurs(narrow, 0.3)->width(), 2);
    // A plain grey stays grey through every resampler.
    EXPECT_EQ(BitmapTools::bicubicResize(src, 0.5)->getPixel32(25, 25), 0xFF808080u);
    EXPECT_EQ(BitmapTools::bilinearResize(src, 0.5)->getPixel32(25, 25), 0xFF808080u);
}

TEST(BitmapTools, QuarterTurns) {
    BitmapData src(3, 2, true, 0);
    // Each pixel gets its own number, 1 to 6 in row order, so a wrong turn or a mirror image
    // shows. Half alpha shows that the values are copied exactly.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) src.setPixel32(x, y, 0x80000000u | uint32_t(y * 3 + x + 1));
    // Source (x, y) lands at (height - 1 - y, x), so (0,0) goes to (1,0) and (0,1) to (0,0). For
    // 270 it lands at (y, width - 1 - x), which puts (0,0) at (0,2).
    auto r90 = BitmapTools::rotateBitmapData90(src, 90);
    ASSERT_EQ(r90->width(), 2);
    ASSERT_EQ(r90->height(), 3);
    EXPECT_EQ(r90->getPixel32(1, 0), src.getPixel32(0, 0));  // top-left goes to top-right
    EXPECT_EQ(r90->getPixel32(0, 0), src.getPixel32(0, 1));
    auto r270 = BitmapTools::rotateBitmapData90(src, 270);
    EXPECT_EQ(r270->getPixel32(0, 2), src.getPixel32(0, 0));  // to the bottom-left
    EXPECT_EQ(BitmapTools::rotateBitmapData90(src, -90)->getVector(Rectangle(0, 0, 2, 3)),
              r270->getVector(Rectangle(0, 0, 2, 3)));
    auto r180 = BitmapTools::rotateBitmapData90(src, 180);
    EXPECT_EQ(r180->width(), 3);
    EXPECT_EQ(r180->getPixel32(2, 1), src.getPixel32(0, 0));

    const test_support::StaticStateReset clean;  // puts the debug level back at the end
    // The message for a wrong angle needs a high debug level to be thrown. At level 0 the same
    // call returns a copy of the source's size.
    tools::GameConfig::debugLevel = 5;
    try {
        BitmapTools::rotateBitmapData90(src, 45);
        ADD_FAILURE() << "no assertion";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "BitmapTools::rotateBitmapData90 use only 90,-90/270,180 you used :45");
    }
    tools::GameConfig::debugLevel = 0;
    EXPECT_EQ(BitmapTools::rotateBitmapData90(src, 45)->width(), 3);  // unturned copy
}

TEST(BitmapTools, DrawingPlacesObjectsByTheirBounds) {
    // 30 by 10 from the origin into a 64 square: x 17..47, y 27..37.
    auto obj = box(0, 0, 30, 10);
    auto sq = BitmapTools::drawToSquare(*obj, 64);
    EXPECT_EQ(sq->width(), 64);
    EXPECT_EQ(drawn(*sq), Rectangle(17, 27, 30, 10));
    // With false as the third argument the object is centred across only and stays at the top.
    EXPECT_EQ(drawn(*BitmapTools::drawToSquare(*obj, 64, false)), Rectangle(17, 0, 30, 10));
    // A side of -1 takes the size from the object: its longer side is 30, and the last argument
    // raises that to the next power of two, 32.
    EXPECT_EQ(BitmapTools::drawToSquare(*obj, -1, true, 0, true)->width(), 32);

    // The object's own transform plays no part.
    obj->setX(500);
    obj->setRotation(30);
    auto d = BitmapTools::drawDO(*obj, true, true, 0, 2, 3);
    // The margin is added on both sides: 30 + 2 × 2 = 34 and 10 + 2 × 3 = 16. The drawing then
    // starts at (2, 3).
    EXPECT_EQ(d->width(), 34);
    EXPECT_EQ(d->height(), 16);
    EXPECT_EQ(drawn(*d), Rectangle(2, 3, 30, 10));
    EXPECT_EQ(d->getPixel32(2, 3), 0xFFFF0000u);

    // 100 by 50 into 200 by 200: stretched (2, 4), or fitted at 2 and centred 50 down.
    auto big = box(0, 0, 100, 50);
    EXPECT_EQ(drawn(*BitmapTools::drawFitted(*big, true, true, 0, 0, 0, 200, 200)),
              Rectangle(0, 0, 200, 200));
    EXPECT_EQ(drawn(*BitmapTools::drawFitted(*big, true, true, 0, 0, 0, 200, 200, true)),
              Rectangle(0, 0, 200, 100));
    EXPECT_EQ(drawn(*BitmapTools::drawFitted(*big, true, true, 0, 0, 0, 200, 200, true, true)),
              Rectangle(0, 50, 200, 100));

    // A region at scale 0.5, its offset added.
    auto region = BitmapTools::drawRegion(*big, Rectangle(10, 0, 60, 40), true, true, 0, 0.5);
    // The region's width of 60 is not scaled, but the object is, to 50 by 25. Moved by the
    // region's x of 10, it just fills the bitmap up to 60.
    EXPECT_EQ(region->width(), 60);
    EXPECT_EQ(drawn(*region), Rectangle(10, 0, 50, 25));

    auto info = BitmapTools::drawDOWithInfo(*box(0.5, 0.25, 10, 10), true, true, 0, 1, 1);
    // The corner (0.5, 0.25) is rounded down to 0 and moved out by the margin of 1. bounds keeps
    // the object's own size, while rect is the bitmap with a margin on each side, 10 + 2 = 12.
    EXPECT_EQ(info.bounds, Rectangle(-1, -1, 10, 10));
    EXPECT_EQ(info.rect, Rectangle(0, 0, 12, 12));
    EXPECT_EQ(info.matrix.tx, 1);
}

TEST(BitmapTools, ReplacingAndFlattening) {
    auto parent = std::make_shared<Sprite>();
    auto a = box(0, 0, 5, 5);
    auto obj = box(3, 4, 10, 6);
    auto c = box(0, 0, 5, 5);
    parent->addChild(a);
    parent->addChild(obj);
    parent->addChild(c);
    obj->setX(20.4);
    obj->setY(10);
    auto bmp = BitmapTools::toBitmap(obj);
    // The bitmap takes over the object's place between a and c, so the drawing order of the
    // siblings does not change.
    EXPECT_EQ(parent->getChildIndex(bmp.get()), 1);
    EXPECT_EQ(obj->parent(), nullptr);
    EXPECT_EQ(bmp->x(), 23);  // round(20.4 + 3)
    EXPECT_EQ(bmp->y(), 14);
    EXPECT_EQ(bmp->bitmapData()->width(), 10);
    EXPECT_TRUE(bmp->smoothing());

    // The false argument keeps a in its parent beside the new bitmap. The margin of 2 moves the
    // bitmap to -2 and widens it to 5 + 2 × 2 = 9.
    auto kept = BitmapTools::replaceByBitmap(a, true, true, 0, false, 2, 2);
    EXPECT_EQ(a->parent(), parent.get());
    EXPECT_EQ(kept->x(), -2);
    EXPECT_EQ(kept->bitmapData()->width(), 9);

    // Bounds from (3.5, 2.2), margins 10: the bitmap child sits at (-7, -8).
    auto cont = std::make_shared<Sprite>();
    cont->addChild(box(3.5, 2.2, 20, 20));
    cont->addChild(box(10, 10, 5, 5, 0x00FF00));
    auto flat = BitmapTools::flattenContainer(*cont, true, true, 0, 10, 10);
    // The two boxes are gone and the bitmap is the sole child. The check has to stop the test on
    // failure, because the next line reads child 0.
    ASSERT_EQ(cont->numChildren(), 1);
    EXPECT_EQ(cont->getChildAt(0).get(), flat.get());
    // The corner is rounded down before the margin is taken off: 3 - 10 = -7 and 2 - 10 = -8.
    EXPECT_EQ(flat->x(), -7);
    EXPECT_EQ(flat->y(), -8);

    // Cropping keeps the image where it was.
    auto data = BitmapData::create(10, 10, true, 0);
    data->fillRect(Rectangle(3, 4, 2, 3), 0xFF123456u);
    auto shown = std::make_shared<Bitmap>(data, platform::PixelSnapping::AUTO, true);
    shown->setX(100);
    // The opaque block begins at (3, 4), so the bitmap is moved by that much, to 103 and 4, to
    // make up for the rows and columns cut away.
    BitmapTools::cropBitmapInPlace(*shown);
    EXPECT_EQ(shown->bitmapData()->width(), 2);
    EXPECT_EQ(shown->bitmapData()->height(), 3);
    EXPECT_EQ(shown->x(), 103);
    EXPECT_EQ(shown->y(), 4);
    EXPECT_TRUE(shown->smoothing());
    // A fully transparent image is cut down to one pixel, not to an empty bitmap.
    EXPECT_EQ(BitmapTools::cropTransparent(BitmapData(4, 4, true, 0))->width(), 1);
}

// ctest-label: core
#include "platform/display/Graphics.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/geom/ColorTransform.hpp"

#include <gtest/gtest.h>

#include <variant>

using namespace platform;

// Drives the drawing, colour and drag types directly and checks the numbers they return. Graphics
// records each drawing call as a command, and bounds and hit tests are answered from that record,
// so one short path can check all three. The copy test edits each copy in turn and then the
// source, watching command counts and bounds on both sides. The drag test needs a stage, because
// pointer moves reach the dragged sprite through it.
TEST(Graphics, CommandsBoundsAndShapeHits) {
    Graphics g;
    g.beginFill(0x123456, 0.5);
    g.moveTo(0, 0);
    g.curveTo(50, 100, 100, 0);  // peaks at y = 50
    g.lineTo(0, 0);
    g.endFill();
    ASSERT_EQ(g.commands().size(), 5u);
    const auto& fill = std::get<GfxBeginFill>(g.commands()[0]);
    EXPECT_EQ(fill.color, 0x123456u);
    EXPECT_EQ(fill.alpha, 0.5);
    EXPECT_TRUE(std::holds_alternative<GfxCurveTo>(g.commands()[2]));

    Rectangle b = g.bounds();
    EXPECT_DOUBLE_EQ(b.height, 50);
    EXPECT_DOUBLE_EQ(b.width, 100);
    EXPECT_TRUE(g.hitTest(50, 40));
    // On this curve x = 100t and y = 200t(1 - t): at x = 5 it is only 9.5 high, while at x = 50 it
    // reaches 50, above the point tested before.
    EXPECT_FALSE(g.hitTest(5, 40));  // outside the curve, inside the bounds

    // Rounded corners leave the corner pixel out.
    Graphics r;
    r.beginFill(0);
    r.drawRoundRect(0, 0, 100, 50, 40);
    EXPECT_FALSE(r.hitTest(1, 1));
    EXPECT_TRUE(r.hitTest(20, 1));
    EXPECT_TRUE(r.hitTest(50, 25));

    // An unfilled outline hits only on its line.
    Graphics o;
    o.lineStyle(2, 0xFF0000);
    o.drawRect(0, 0, 20, 20);
    // A 2 px line centred on x = 0 covers -1 to 1, so 0.5 hits; (10, 10) is 10 px from each edge.
    EXPECT_TRUE(o.hitTest(0.5, 10));
    EXPECT_FALSE(o.hitTest(10, 10));

    const auto version = g.version();
    g.clear();
    EXPECT_TRUE(g.empty());
    EXPECT_GT(g.version(), version);
    EXPECT_TRUE(g.bounds().isEmpty());
}

// Copies share the drawing until one of them changes; a change to one never shows in another.
TEST(Graphics, CopiesDrawOnTheirOwn) {
    Graphics art;
    art.beginFill(0x00FF00);
    art.drawRect(0, 0, 10, 10);
    Graphics copied(art), assigned, taken;
    assigned = art;
    taken.copyFrom(art);
    const std::size_t drawn = art.commands().size();
    for (Graphics* changed : {&copied, &assigned, &taken}) {
        changed->drawCircle(50, 50, 5);
        EXPECT_EQ(changed->commands().size(), drawn + 1);
        EXPECT_EQ(art.commands().size(), drawn);
        // The circle reaches x = 50 + 5 and the rectangle starts at 0, hence 55.
        EXPECT_DOUBLE_EQ(changed->bounds().width, 55);
        EXPECT_DOUBLE_EQ(art.bounds().width, 10);
    }
    // The original changed or cleared: the copies keep what they copied.
    const auto version = art.version();
    art.clear();
    EXPECT_GT(art.version(), version);
    EXPECT_TRUE(art.empty());
    EXPECT_EQ(copied.commands().size(), drawn + 1);
    art.lineTo(1, 1);
    EXPECT_EQ(art.commands().size(), 1u);
    EXPECT_EQ(taken.commands().size(), drawn + 1);
    copied.clear();
    EXPECT_TRUE(copied.empty());
    EXPECT_EQ(assigned.commands().size(), drawn + 1);
}

TEST(Graphics, ColorTransformConcatAndTint) {
    ColorTransform half(0.5, 0.5, 0.5, 1, 10, 0, 0, 0);
    ColorTransform parent(2, 1, 1, 0.5, 0, 20, 0, 0);
    half.concat(parent);
    EXPECT_DOUBLE_EQ(half.redMultiplier, 1.0);
    EXPECT_DOUBLE_EQ(half.redOffset, 20.0);  // 10 * 2
    EXPECT_DOUBLE_EQ(half.greenOffset, 20.0);
    EXPECT_DOUBLE_EQ(half.alphaMultiplier, 0.5);
    ColorTransform tint;
    tint.setColor(0xFF8000);
    EXPECT_EQ(tint.color(), 0xFF8000u);
    EXPECT_EQ(tint.redMultiplier, 0.0);
}

TEST(Sprite, DragFollowsThePointerWithinBounds) {
    auto stage = std::make_shared<Stage>();
    auto holder = stage->addChild(std::make_shared<Sprite>());
    holder->setX(100);
    auto s = holder->addChild(std::make_shared<Sprite>());
    s->setX(10);
    stage->setPointerPosition(120, 0);  // 10 px right of the sprite
    // The pointer must be placed first: the 10 px between it and the sprite is kept through the
    // drag. The limits are in the holder's coordinates, like x and y.
    s->startDrag(false, Rectangle(0, 0, 50, 50));
    // 140 less the holder's 100 and the kept 10 gives x = 30.
    stage->updateDrag(140, 30);
    EXPECT_DOUBLE_EQ(s->x(), 30);
    EXPECT_DOUBLE_EQ(s->y(), 30);
    stage->updateDrag(400, -80);  // clamped
    EXPECT_DOUBLE_EQ(s->x(), 50);
    EXPECT_DOUBLE_EQ(s->y(), 0);
    s->stopDrag();
    // A drag still running would give x = 120 - 100 - 10 = 10.
    stage->updateDrag(120, 20);
    EXPECT_DOUBLE_EQ(s->x(), 50);
    EXPECT_EQ(stage->dragTarget(), nullptr);
}

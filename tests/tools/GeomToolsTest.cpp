// ctest-label: core
#include "platform/display/Sprite.hpp"
#include "tools/GeomTools.hpp"

#include <gtest/gtest.h>

#include <cmath>

using tools::GeomTools;

namespace {

// Pins the results of the static geometry helpers with small hand-checked numbers. Angles are in
// degrees and grow from the x axis towards positive y, which points down on screen. The stepping
// helpers take the target as an offset from the start point, and the rectangle helpers differ in
// whether the far edge belongs to them.
TEST(GeomTools, AnglesFollowScreenCoordinates) {
    EXPECT_DOUBLE_EQ(GeomTools::angleDeg(0, 1), 90);
    EXPECT_DOUBLE_EQ(GeomTools::angleDeg(-1, 0), 180);
    EXPECT_DOUBLE_EQ(GeomTools::angleDeg(0, -1), -90);
    EXPECT_DOUBLE_EQ(GeomTools::mod0(-30, 360), 330);
    EXPECT_DOUBLE_EQ(GeomTools::diffAngleDegMod0(-170, 170), 20);
    EXPECT_DOUBLE_EQ(GeomTools::diffAngleDeg(350, 10), 20);
    // The short way from 350 to 10 is +20 across zero. An exact half turn or no turn at all counts
    // as not positive.
    EXPECT_TRUE(GeomTools::turnsPositiveDeg(350, 10));
    EXPECT_FALSE(GeomTools::turnsPositiveDeg(0, 180));
    EXPECT_FALSE(GeomTools::turnsPositiveDeg(40, 40));
    EXPECT_DOUBLE_EQ(GeomTools::moveAngleDeg(350, 10, 5), 355);
    EXPECT_DOUBLE_EQ(GeomTools::moveAngleDeg(10, 12, 5), 12);
    // The gap of 100 exceeds the allowed lag of 55, so the angle jumps to 100 - 55 = 45. A gap of
    // 50 is within the lag and gives the plain step of 5.
    EXPECT_DOUBLE_EQ(GeomTools::moveAngleDegWithLag(0, 100, 5, 55), 45);
    EXPECT_DOUBLE_EQ(GeomTools::moveAngleDegWithLag(0, 50, 5, 55), 5);
    EXPECT_DOUBLE_EQ(GeomTools::moveAngleDegWithLag(100, 0, 5, 55), 55);
    // The bounds are crossed here, and the first one wins.
    EXPECT_DOUBLE_EQ(GeomTools::clamp(5, 10, 2), 10);
}

TEST(GeomTools, SteppingTowardATarget) {
    auto p = GeomTools::stepToward(0, 0, 3, 4, 5);
    EXPECT_DOUBLE_EQ(p.x, 3);
    EXPECT_DOUBLE_EQ(p.y, 4);
    p = GeomTools::stepToward(0, 0, 3, 4, 7);
    // A step of 7 over a distance of 5 gives NaN in x and the unused 7 - 5 = 2 in y, so x has to
    // be tested before the result is used as a position.
    EXPECT_TRUE(std::isnan(p.x));
    EXPECT_DOUBLE_EQ(p.y, 2);
    p = GeomTools::stepToward(0, 0, 6, 8, 5);
    EXPECT_DOUBLE_EQ(p.x, 3);
    EXPECT_DOUBLE_EQ(p.y, 4);
    GeomTools::stepTowardShared(1, 1, 3, 4, 7);
    EXPECT_TRUE(std::isnan(GeomTools::sharedMovePoint.x));
    EXPECT_DOUBLE_EQ(GeomTools::sharedMovePoint.y, 2);
    p = GeomTools::moveAlongAngle(0, 0, 3, 4, 0, 10);
    EXPECT_DOUBLE_EQ(p.x, 3);
    EXPECT_DOUBLE_EQ(p.y, 4);
    p = GeomTools::moveAlongAngle(0, 0, 3, 4, 0, 2);
    EXPECT_DOUBLE_EQ(p.x, 2);
    EXPECT_DOUBLE_EQ(p.y, 0);
    // The offset (30, 40) has length 50, so a cap of 5 scales it to (3, 4), which is added to the
    // start (1, 1).
    p = GeomTools::moveTowardCapped(1, 1, 30, 40, 5);
    EXPECT_DOUBLE_EQ(p.x, 4);
    EXPECT_DOUBLE_EQ(p.y, 5);
}

TEST(GeomTools, RectangleTestsTruncateTheirArguments) {
    EXPECT_TRUE(GeomTools::isInRect(10, 0, 10, 5));
    EXPECT_FALSE(GeomTools::isInGrid(10, 0, 10, 5));
    EXPECT_TRUE(GeomTools::isInGrid(-0.5, 0, 10, 5));  // -0.5 counts as 0
    EXPECT_FALSE(GeomTools::isInGrid(-1, 0, 10, 5));
    platform::Point pt{-3.4, 50.2};
    GeomTools::clampPointToRect(pt, platform::Rectangle(0.5, 0, 100, 40), 10, 10);
    EXPECT_DOUBLE_EQ(pt.x, 1);   // the left edge, rounded
    EXPECT_DOUBLE_EQ(pt.y, 30);  // bottom - h
    platform::Point inside{20.25, 10.75};
    GeomTools::clampPointToRect(inside, platform::Rectangle(0, 0, 100, 40));
    // A point already inside keeps its fractions; rounding only shows on a clamped coordinate.
    EXPECT_DOUBLE_EQ(inside.x, 20.25);
    EXPECT_DOUBLE_EQ(inside.y, 10.75);
}

TEST(GeomTools, RotationAboutAPointOfTheObject) {
    auto s = std::make_shared<platform::Sprite>();
    // Turning (10, 0) by 90 degrees gives (0, 10), so the object has to move by (10, -10) to keep
    // that point in place.
    auto p = GeomTools::rotatedPosition(*s, platform::Point{10, 0}, 90);
    EXPECT_NEAR(p.x, 10, 1e-9);
    EXPECT_NEAR(p.y, -10, 1e-9);
    GeomTools::rotateAroundPoint(*s, platform::Point{10, 0}, 90);
    auto moved = s->matrix().transformPoint(platform::Point{10, 0});
    EXPECT_NEAR(moved.x, 10, 1e-9);
    EXPECT_NEAR(moved.y, 0, 1e-9);
    EXPECT_THROW(GeomTools(), std::runtime_error);
}

}  // namespace

// ctest-label: config
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tests/support/TempDir.hpp"
#include "tools/GameConfig.hpp"
#include "tools/system/AppFolders.hpp"
#include "tools/system/DeviceInfo.hpp"
#include "tools/system/ScreenDPI.hpp"
#include "tools/system/ScreenInfo.hpp"

using tools::GameConfig;
using tools::system::AppFolders;
using tools::system::DeviceInfo;
using tools::system::ScreenDPI;
using tools::system::ScreenInfo;

namespace {

// Checks the way from the available layout widths to a placed root, then the physical sizes that
// ScreenDPI derives from density and scale. The widths and targetWidth lead to a design width with
// its two heights; finishScreenSetup then turns screen size, scale and design size into offsets
// and reference points. These values live in statics that the tests write directly, so the steps
// must run in that order and each test counts on the fixture for a fresh start.
// GameConfig::debugLevel decides whether some faults throw or are passed over.
class ScreenInfoTest : public test_support::StaticStateTest {};

// Between two neighbouring widths the distance to the lower one weighs 1.7 times, so the larger
// layout wins before the midpoint. For 800 and 960 the switch comes just past (960 + 1.7 x 800) /
// 2.7 = 859, not at 880.
TEST_F(ScreenInfoTest, DesignWidthChoiceTable) {
    struct Case {
        std::vector<int> widths;
        int target;
        int expected;
    };
    const std::vector<Case> cases = {
        {{800, 960}, 850, 800},                 // 1.7 x 50 = 85 does not exceed the upper gap 110
        {{800, 960}, 900, 960},                 // 1.7 x 100 = 170 > 60
        {{1024, 1280}, 1136, 1280},             // 1.7 x 112 = 190.4 > 144
        {{1024, 2048}, 1136, 1024},             // 1.7 x 112 = 190.4 < 912
        {{1024, 1136, 1280}, 1136, 1136},       // equal to a width
        {{800, 1024, 1280, 2048}, 1100, 1024},  // 1.7 x 76 = 129.2 < 180
        {{800, 1024, 1280, 2048}, 1150, 1280},  // 1.7 x 126 = 214.2 > 130
        {{800, 1024, 1280, 2048}, 480, 800},    // below every width: the smallest
        {{800, 1024, 1280, 2048}, 4000, 2048},  // above every width: the largest
        {{800, 1024, 1280, 2048}, 2048, 2048},
        {{800, 1024, 1280, 2048}, 800, 800},
        // Ties: 1.7 x (t - L) == U - t takes the lower width. L=100, U=370, t=200: 170 == 170.
        {{100, 370}, 200, 100},
        {{100, 370}, 201, 370},
        {{1280}, 100, 1280},
        {{}, 1024, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "target " << c.target);
        // An empty list gives 0 here and no error; chooseDesignWidth is the one that throws when
        // there is no layout.
        EXPECT_EQ(ScreenInfo::chooseWidth(c.widths, c.target), c.expected);
    }
}

TEST_F(ScreenInfoTest, A1136ScreenGetsBordersOnlyWithoutA1280Layout) {
    ScreenInfo::setVersionWidths({1024, 2048});
    // chooseDesignWidth reads this field, so it has to be set first; it stays 1136 for the second
    // choice below.
    ScreenInfo::targetWidth = 1136;
    ScreenInfo::chooseDesignWidth();
    EXPECT_EQ(ScreenInfo::designWidth, 1024);
    // Half of 1136 - 1024 = 112 on each side.
    EXPECT_EQ(ScreenInfo::blackBorderWidth(1136, ScreenInfo::designWidth), 56);
    ScreenInfo::setVersionWidths({1024, 1280, 2048});
    ScreenInfo::chooseDesignWidth();
    EXPECT_EQ(ScreenInfo::designWidth, 1280);
    // A layout wider than the screen would give -72 by the same sum; the border is 0 instead.
    EXPECT_EQ(ScreenInfo::blackBorderWidth(1136, ScreenInfo::designWidth), 0);
    // The screen is 256 wider than the layout, yet there is no border: half the difference is not
    // the whole rule.
    EXPECT_EQ(ScreenInfo::blackBorderWidth(1280, 1024), 0);
}

TEST_F(ScreenInfoTest, HeightAndReferenceHeightTable) {
    struct Row {
        int width, height, reference;
    };
    // The reference height is three quarters of the width, as on a 4:3 screen, whatever the
    // layout's own height: 1280 gives 960 beside a height of 800.
    const Row rows[] = {{2048, 1536, 1536}, {1280, 800, 960}, {1136, 640, 852}, {1024, 768, 768},
                        {960, 640, 720},    {800, 480, 600},  {480, 320, 360}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.width);
        // With a single width on offer the choice is forced, so each row tests the heights alone.
        ScreenInfo::setVersionWidths({r.width});
        ScreenInfo::targetWidth = r.width;
        ScreenInfo::chooseDesignWidth();
        EXPECT_EQ(ScreenInfo::designWidth, r.width);
        EXPECT_EQ(ScreenInfo::designHeight, r.height);
        EXPECT_EQ(ScreenInfo::referenceHeight, r.reference);
    }
    // A width outside the table keeps the previous height (and asserts from debug level 1).
    ScreenInfo::setDesignWidth(1000);
    // 320 is left over from the last row of the table, 480, so reordering the rows changes this
    // value. The reference height below is still computed anew: 1000 x 0.75 = 750.
    EXPECT_EQ(ScreenInfo::designHeight, 320);
    EXPECT_EQ(ScreenInfo::referenceHeight, 750);
    GameConfig::debugLevel = 1;
    EXPECT_THROW(ScreenInfo::setDesignWidth(1000), std::runtime_error);
}

TEST_F(ScreenInfoTest, VersionFoldersAreListedOnceAndBadNamesSkipped) {
    TempDir dir;
    for (const char* d : {"version_1280", "version_800", "version_2048", "version_abc", "version_0",
                          "version_", "other_1024"})
        std::filesystem::create_directories(dir.path() / d);
    dir.write("version_1024", "a file, not a folder");
    AppFolders::setApplicationFolder(dir.path());
    ScreenInfo::listVersionFolders();
    // The widths come out in ascending order although the folders were made in another one. The
    // plain file version_1024 does not count, nor do a zero, an empty or a non-numeric width.
    EXPECT_EQ(ScreenInfo::versionWidths, (std::vector<int>{800, 1280, 2048}));
    // A second listing is reported and keeps the list.
    std::filesystem::create_directories(dir.path() / "version_960");
    ScreenInfo::listVersionFolders();
    EXPECT_EQ(ScreenInfo::versionWidths, (std::vector<int>{800, 1280, 2048}));

    // Without the reset, the complaint about a second listing could be what throws below, and not
    // the bad folder name.
    ScreenInfo::reset();
    GameConfig::debugLevel = 1;
    EXPECT_THROW(ScreenInfo::listVersionFolders(), std::runtime_error);  // "version_abc" is reported
}

TEST_F(ScreenInfoTest, NoVersionFolderIsAClearError) {
    TempDir dir;
    AppFolders::setApplicationFolder(dir.path());
    ScreenInfo::targetWidth = 1024;
    try {
        // No widths were set and no listing was asked for, so the choice has to look for the
        // folders itself and find none.
        ScreenInfo::chooseDesignWidth();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("version_"), std::string::npos);
    }
}

// The launcher's fitting for a screen, reduced to what the offsets depend on.
void fit(int w, int h, int design) {
    ScreenInfo::screenWidth = ScreenInfo::targetWidth = w;
    ScreenInfo::screenHeight = ScreenInfo::targetHeight = h;
    ScreenInfo::setDesignWidth(design);
    // The scale comes from the width alone, 1280 / 2048 = 0.625 for instance, so the scaled height
    // may differ from the screen's; that difference is what the vertical offset shares out.
    double s = static_cast<double>(w) / design;
    ScreenInfo::rootScaleX = ScreenInfo::rootScaleY = s;
    ScreenInfo::aspect = static_cast<double>(w) / h;
}

TEST_F(ScreenInfoTest, OffsetsAndReferencePoints) {
    // Starting at -1 shows that the mover really ran, since 0 is an expected position.
    int movedX = -1, movedY = -1;
    ScreenInfo::rootMover = [&](int x, int y) {
        movedX = x;
        movedY = y;
    };
    // 5:4 screen: centred vertically.
    fit(1280, 1024, 2048);
    ScreenInfo::finishScreenSetup();
    EXPECT_EQ(ScreenInfo::offsetX, 0);
    EXPECT_EQ(ScreenInfo::offsetY, 32);  // (1024 - 1536 * 0.625) / 2
    EXPECT_EQ(movedX, 0);
    EXPECT_EQ(movedY, 32);
    EXPECT_EQ(*ScreenInfo::screenCentre, (ScreenInfo::Point{1024, 768}));
    // In design units, less the offset: (1024 - 32) / 0.625 = 1587.2, rounded to 1587. The centre
    // above is half the design size and ignores the offset.
    EXPECT_EQ(*ScreenInfo::visibleBottomRight, (ScreenInfo::Point{2048, 1587}));
    EXPECT_DOUBLE_EQ(ScreenInfo::designScale, 1.0);

    // 4:3 screen: no vertical offset.
    fit(1024, 768, 1024);
    ScreenInfo::finishScreenSetup();
    EXPECT_EQ(ScreenInfo::offsetY, 0);
    // The scale is relative to the 2048 layout: 1024 / 2048.
    EXPECT_DOUBLE_EQ(ScreenInfo::designScale, 0.5);

    // Wider than 4:3 (16:10 on a 1280 layout): nothing to centre either.
    fit(1280, 800, 1280);
    ScreenInfo::finishScreenSetup();
    EXPECT_EQ(ScreenInfo::offsetY, 0);

    // The teaser trailer lifts the root where there is no letterbox.
    ScreenInfo::isTeaserTrailer = true;
    ScreenInfo::placeRoot();
    EXPECT_EQ(ScreenInfo::offsetY, -41);
}

TEST_F(ScreenInfoTest, ARealRootIsPlacedAndMeasured) {
    auto stage = std::make_shared<platform::Stage>(1280, 1024);
    auto root = stage->addChild(std::make_shared<platform::Sprite>());
    root->setScaleX(0.625);
    root->setScaleY(0.625);
    ScreenInfo::stage = stage;
    ScreenInfo::root = root;
    fit(1280, 1024, 2048);
    // fit has already stored 0.625 here; overwriting it with a wrong value proves that the setup
    // reads the scale from the root.
    ScreenInfo::rootScaleX = ScreenInfo::rootScaleY = 1.0;  // the root's own scales count
    ScreenInfo::finishScreenSetup();
    EXPECT_DOUBLE_EQ(root->x(), 0.0);
    EXPECT_DOUBLE_EQ(root->y(), 32.0);
    EXPECT_DOUBLE_EQ(ScreenInfo::rootScaleX, 0.625);
    EXPECT_EQ(*ScreenInfo::screenCentre, (ScreenInfo::Point{1024, 768}));
    EXPECT_EQ(*ScreenInfo::visibleBottomRight, (ScreenInfo::Point{2048, 1587}));
}

TEST_F(ScreenInfoTest, HeightShortfall) {
    fit(1280, 800, 1280);  // 16:10
    ScreenInfo::rootScaleY = 1.0;
    ScreenInfo::finishScreenSetup();
    // The shortfall is counted from this 800, so another value would make the numbers below
    // meaningless and the test stops.
    ASSERT_EQ(ScreenInfo::visibleBottomRight->y, 800);
    EXPECT_EQ(ScreenInfo::heightShortfall(1.43), 95);  // round(1280 / 1.43) = 895
    ScreenInfo::aspect = 1.47;
    // By the sum alone, round(1280 / 1.47) = 871 would be 71 short; an aspect equal to the ratio
    // is ruled out before that.
    EXPECT_EQ(ScreenInfo::heightShortfall(1.47), 0);  // aspect not above the ratio
    ScreenInfo::aspect = 1.6;
    // Only the field changes, so the visible height remains 800 and 680 - 800 would be negative;
    // the result is held at 0.
    ScreenInfo::designWidth = 1000;  // round(1000 / 1.47) = 680 fits: nothing, asserted at level 3
    EXPECT_EQ(ScreenInfo::heightShortfall(1.47), 0);
    GameConfig::debugLevel = 3;
    EXPECT_THROW(ScreenInfo::heightShortfall(1.47), std::runtime_error);
}

TEST_F(ScreenInfoTest, PhysicalSizes) {
    DeviceInfo::setScreen(1280, 800, 100.0);
    EXPECT_EQ(ScreenDPI::cmToScreenPixels(2.54), 100);
    // Rounded after the factor is applied: 39.37 x 2 = 78.74 gives 79, where rounding first would
    // give 78.
    EXPECT_EQ(ScreenDPI::cmToScreenPixels(1.0, 2.0), 79);
    ScreenInfo::rootScaleX = 0.5;
    ScreenInfo::finishScreenSetup();
    EXPECT_EQ(ScreenDPI::cmToRootPixels(0.45), 35);  // 0.45 * 39.37 / 0.5 = 35.4
    EXPECT_DOUBLE_EQ(ScreenDPI::minSizeFactor(50, 50, 0.25), 1.0);
    // The smaller side decides: 0.25 inch is 25 pixels, and 25 / 10 = 2.5.
    EXPECT_DOUBLE_EQ(ScreenDPI::minSizeFactor(10, 20, 0.25), 2.5);
    // A side of zero can't be enlarged by any factor and would divide by zero, so the size is left
    // alone.
    EXPECT_DOUBLE_EQ(ScreenDPI::minSizeFactor(0, 20, 0.25), 1.0);
}

TEST_F(ScreenInfoTest, SmallObjectsAreEnlargedToTheirMinimumSize) {
    DeviceInfo::setScreen(1280, 800, 100.0);
    auto parent = std::make_shared<platform::Sprite>();
    parent->setScaleX(0.5);
    parent->setScaleY(0.5);
    auto button = parent->addChild(std::make_shared<platform::Sprite>());
    button->graphics().beginFill(0xFF0000);
    button->graphics().drawRect(0, 0, 20, 40);
    // Off the stage it is measured in its topmost ancestor: 20 x 40, 0.25 in = 25 px gives 1.25.
    ScreenDPI::enforceMinSize(button.get());
    EXPECT_DOUBLE_EQ(button->scaleX(), 1.25);
    EXPECT_DOUBLE_EQ(button->scaleY(), 1.25);
    // On the stage the parent's scale counts: 12.5 x 25 pixels, so it doubles.
    auto stage = std::make_shared<platform::Stage>(1280, 800);
    stage->addChild(parent);
    ScreenDPI::enforceMinSize(button.get());
    // The factor multiplies the scale already there, 1.25 x 2, and does not replace it.
    EXPECT_DOUBLE_EQ(button->scaleX(), 2.5);
    // The short side now measures 20 x 2.5 x 0.5 = 25 pixels, exactly the minimum, so repeated
    // calls must not let the button grow.
    ScreenDPI::enforceMinSize(button.get());  // big enough now
    EXPECT_DOUBLE_EQ(button->scaleX(), 2.5);
    // A null object is accepted and ignored.
    ScreenDPI::enforceMinSize(nullptr);
    stage->removeChild(parent);
}

TEST_F(ScreenInfoTest, StaticHoldersRefuseInstances) {
    EXPECT_THROW(ScreenInfo(), std::runtime_error);
    EXPECT_THROW(DeviceInfo(), std::runtime_error);
}

}  // namespace

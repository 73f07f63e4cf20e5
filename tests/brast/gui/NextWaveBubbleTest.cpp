// ctest-label: hud
// The next-wave bubbles on real maps: one per entrance, each listing the monsters that the next wave
// sends through it (with the whole wave's count when the map has two entrances), opened by a first tap
// on its flag, closed by a tap on its list, the wave called by a second tap, and gone once the wave is
// launched.
#include "tests/support/MapRunner.hpp"
#include "tests/support/MapTaps.hpp"

#include "brast/gui/GUINextWaveBubble.hpp"
#include "brast/gui/GUINextWaveItem.hpp"
#include "platform/text/TextField.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using brast::gui::GUINextWaveBubble;
using map_runner::MapRunner;
using map_runner::Options;

namespace {

// The ford: entrance 0 on the west edge (0, 4), entrance 1 on the north edge (12, 0).
constexpr int kFord = 106;
// The valleys: entrance 1 on the east edge, on the last column.
constexpr int kValleys = 101;

std::vector<std::string> linesOf(const GUINextWaveBubble& b) {
    std::vector<std::string> out;
    for (const auto& line : b.lines()) out.push_back(line->iconName() + " " + line->field()->text());
    return out;
}

struct Bubbles : ::testing::Test {
    explicit Bubbles(int map = kFord) : runner(Options::map(map)) {}
    void SetUp() override {
        runner.start();
        GUINextWaveBubble::showForNextWave();
    }
    void TearDown() override { GUINextWaveBubble::destroyAllInstances(); }
    void tap(const platform::DisplayObject& o) { taps.tap(o); }
    GUINextWaveBubble& bubble(int i) {
        return *GUINextWaveBubble::instances().at(static_cast<std::size_t>(i));
    }

    MapRunner runner;
    map_runner::MapTaps taps{runner};
};

struct ValleyBubbles : Bubbles {
    ValleyBubbles() : Bubbles(kValleys) {}
};

}  // namespace

TEST_F(Bubbles, EachEntranceListsItsShareOfTheWholeNextWave) {
    ASSERT_EQ(GUINextWaveBubble::instances().size(), 2u);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(bubble(i).parent(), runner.game->getGameContainer().get());
    // Wave 1 sends 6 Skeletons from the west and 4 from the north.
    EXPECT_EQ(linesOf(bubble(0)), (std::vector<std::string>{"mcSkeleton x 6/10"}));
    EXPECT_EQ(linesOf(bubble(1)), (std::vector<std::string>{"mcSkeleton x 4/10"}));
    // The flag stands on the entrance cell, its list hidden until tapped.
    using brast::lvld::AMapContainer;
    EXPECT_EQ(bubble(1).x(), 11 * AMapContainer::layout().cellWidth + AMapContainer::layout().halfCellWidth);
    EXPECT_EQ(bubble(1).y(), AMapContainer::layout().halfCellHeight);
    EXPECT_FALSE(bubble(0).isOpen());
    // Wave 2: 8 Skeletons and 2 Blue Skulls from the west, 6 Skeletons from the north, where the Blue
    // Skulls still have their line, with none of them.
    const auto wave2 = runner.lvlMg().waveAt(1);
    const auto& start = runner.game->civMap()->getMonsterStart(1);
    auto north = std::make_shared<GUINextWaveBubble>();
    north->init(start.pos.x, start.pos.y, wave2->getMonstersAtStartIndex(1), wave2->composition());
    EXPECT_EQ(linesOf(*north), (std::vector<std::string>{"mcSkeleton x 6/14", "mcSkullBlue x 0/2"}));
    // The lines stack without a gap, the texts in one column after the widest icon.
    const auto& lines = north->lines();
    const auto first = lines[0]->getBounds(north->panel().get());
    EXPECT_NEAR(lines[1]->getBounds(north->panel().get()).y, first.y + first.height, 1);
    EXPECT_EQ(lines[0]->textHolder()->x(), lines[1]->textHolder()->x());
    north->destroy();
}

TEST_F(Bubbles, FirstTapOpensSecondTapCallsTheWaveAndTheBubblesGoWhenItStarts) {
    ASSERT_EQ(runner.lvlMg().currentWave(), -1);
    tap(*bubble(0).flag());
    EXPECT_TRUE(bubble(0).isOpen());
    EXPECT_FALSE(bubble(1).isOpen());
    EXPECT_EQ(runner.lvlMg().currentWave(), -1);
    // A tap on the open list closes it; the flag opens it again.
    tap(*bubble(0).panel());
    EXPECT_FALSE(bubble(0).isOpen());
    tap(*bubble(0).flag());
    ASSERT_TRUE(bubble(0).isOpen());
    tap(*bubble(0).flag());
    EXPECT_EQ(runner.lvlMg().currentWave(), 0);
    EXPECT_TRUE(GUINextWaveBubble::instances().empty());
    EXPECT_EQ(runner.game->getGameContainer()->getChildByName("GUINextWaveBubble"), nullptr);
}

TEST_F(Bubbles, TheActionBarsNextWaveCallTakesTheSecondTap) {
    int calls = 0;
    GUINextWaveBubble::showForNextWave(nullptr, {[&calls] { ++calls; }, nullptr});
    tap(*bubble(1).flag());
    tap(*bubble(1).flag());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(runner.lvlMg().currentWave(), -1);
}

TEST_F(Bubbles, AnEntranceWithoutMonstersHasAGreyFlagAndAnUnknownList) {
    auto empty = std::make_shared<GUINextWaveBubble>();
    empty->init(5, 5, {}, std::nullopt);
    EXPECT_TRUE(empty->greyFlag());
    EXPECT_EQ(empty->flag()->colorTransform().redMultiplier, 0.25);
    EXPECT_EQ(empty->flag()->colorTransform().redOffset, 80);
    ASSERT_TRUE(empty->lines().empty());
    auto line0 =
        std::dynamic_pointer_cast<brast::gui::GUINextWaveItem>(empty->panel()->getChildByName("mcItem0"));
    ASSERT_NE(line0, nullptr);
    EXPECT_EQ(line0->field()->text(), "?");
    EXPECT_EQ(line0->icons(), nullptr);
    EXPECT_FALSE(bubble(0).greyFlag());
    empty->destroy();
}

TEST_F(ValleyBubbles, ABubbleOnTheRightEdgeOpensItsListToTheLeftAndAboveTheBar) {
    ASSERT_EQ(GUINextWaveBubble::instances().size(), 2u);
    auto& east = bubble(1);
    EXPECT_LT(east.panel()->x(), 0);
    east.showList(true);
    const auto list = east.panel()->getBounds(runner.stage.get());
    EXPECT_LE(list.x + list.width, runner.stage->stageWidth());
    // With the action bar's top just under the flag, the list is lifted above it.
    const double flagY = east.localToGlobal({0, 0}).y;
    GUINextWaveBubble::showForNextWave(nullptr, {nullptr, [flagY] { return flagY + 10; }});
    auto& lifted = bubble(1);
    lifted.showList(true);
    const auto above = lifted.panel()->getBounds(runner.stage.get());
    EXPECT_LE(above.y + above.height, flagY + 10 + 1);
}

TEST(BubblesInAMatch, BeforeTheOpponentsWaveIsKnownEveryFlagKeepsItsColourAndShowsTheUnknown) {
    MapRunner runner(Options::map(kFord));
    runner.links().hasCurrentMatch = [] { return true; };
    runner.start();
    GUINextWaveBubble::showForNextWave();
    ASSERT_EQ(GUINextWaveBubble::instances().size(), 2u);
    for (const auto& b : GUINextWaveBubble::instances()) {
        EXPECT_FALSE(b->greyFlag());
        EXPECT_TRUE(b->lines().empty());
        auto line0 =
            std::dynamic_pointer_cast<brast::gui::GUINextWaveItem>(b->panel()->getChildByName("mcItem0"));
        ASSERT_NE(line0, nullptr);
        EXPECT_EQ(line0->field()->text(), "?");
    }
    GUINextWaveBubble::destroyAllInstances();
}

// ctest-label: towers
// Real walls in a battle on a sample map: monsters with no way round break one, walk through its cell
// while it is down, and every wall stands again, whole, at the end of the wave; the wall menu waits for
// the end of the wave.
#include "tests/support/MapBattle.hpp"
#include "tests/support/ReplayRecording.hpp"

#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/TowerMenuLink.hpp"
#include "brast/lvld/sprites/walls/AWall.hpp"
#include "brast/rules/SpritesData.hpp"
#include "platform/events/Listener.hpp"
#include "tools/events/LvlDEvent.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using brast::lvld::GridPoint;
using brast::lvld::Wave;
using brast::lvld::sprites::SpriteFactory;
using brast::lvld::sprites::walls::AWall;
using brast::rules::SpritesData;

TEST(WallsInBattle, MonstersBreakARealWallWalkThroughItAndItStandsAgainAtTheWavesEnd) {
    MapBattle b(106, 20);
    for (const auto& e : platform::AssetLibrary::gI().loadAll(assets_test::widthDir(1024), {"towers"}))
        ADD_FAILURE() << e.what();
    SpritesData::init();
    // The ford between the lakes, cells (10..13, 7), walled off completely.
    std::vector<std::shared_ptr<AWall>> walls;
    for (int i = 10; i <= 13; ++i) {
        auto w = std::dynamic_pointer_cast<AWall>(SpriteFactory::make(
            SpritesData::className("Wall1"), "com.quorl.brast.parseid.Wall_wall1", i, 7, b.player, false));
        ASSERT_TRUE(w);
        w->init();
        walls.push_back(w);
    }
    // Joined in a row, the outer ones open on their outer side.
    EXPECT_EQ(walls[0]->displayState(), "n0100");
    EXPECT_EQ(walls[1]->displayState(), "n0101");
    EXPECT_EQ(walls[3]->displayState(), "n0001");
    std::vector<int> downCosts;
    test_support::ReplayRecording recording;
    std::size_t seen = 0;
    // Each fallen wall's cell, read as it falls.
    auto readDowns = [&] {
        const auto actions = recording.actions();
        for (; seen < actions.size(); ++seen)
            if (actions[seen].action == "wd")
                downCosts.push_back(b.map->cellAt(actions[seen].i, actions[seen].j)->pathCost(50));
    };
    int ends = 0;
    auto onEnd = platform::makeListener([&](platform::Event&) { ++ends; });
    tools::ListenerMgr::gI().addListener(b.clock, tools::events::LvlDEvent::END_WAVE, onEnd, "test");

    auto wave = b.makeWave(1);
    for (int k = 0; k < 3; ++k)
        EXPECT_NE(wave->addMonster(std::string(Wave::MONSTER_CLASS_PREFIX) + "Skeleton", 0, k * 30), nullptr);
    const auto path = wave->preparePaths().at(50).at({0, 4});
    bool crossesWall = false;
    for (const GridPoint& p : path) crossesWall |= (p.y / 3 == 7 && p.x / 3 >= 10 && p.x / 3 <= 13);
    EXPECT_TRUE(crossesWall);
    b.clock->ticksPerFrame = 8;
    wave->launch();
    // While the wave runs a click on a wall opens no menu; after it, it does.
    int opened = 0;
    brast::lvld::sprites::TowerMenuLink::get().openMenu = [&](brast::lvld::sprites::ABuilding&) { ++opened; };
    walls[0]->onClick();
    EXPECT_EQ(opened, 0);
    ASSERT_TRUE(b.runUntil(
        [&] {
            readDowns();
            return ends > 0;
        },
        4000));
    walls[0]->onClick();
    EXPECT_EQ(opened, 1);
    brast::lvld::sprites::TowerMenuLink::clear();
    // At least one went down, and its cell cost what open ground costs while it was down.
    ASSERT_GE(downCosts.size(), 1u);
    for (int cost : downCosts) EXPECT_LE(cost, brast::lvld::MapCell::COST_ROAD_BORDER);
    EXPECT_EQ(b.player->livesLeft, 17);
    // All stand again, whole, in their cells, joined as before.
    for (const auto& w : walls) {
        EXPECT_DOUBLE_EQ(w->hp(), 100);
        EXPECT_EQ(b.map->cellAt(w->cellI(), 7)->getWall(), w.get());
        EXPECT_FALSE(w->destroyReason.has_value());
    }
    EXPECT_EQ(walls[1]->displayState(), "n0101");
}

// ctest-label: waves
// Waves on the sample maps, headless and seeded: monsters walking to the goal and taking their lives, the
// authored spawn ticks and order, the end of a wave whichever way its last monster goes, paths that bend
// around a wall and monsters that break it when there is no way round, the opponent's wave text.
#include "tests/support/MapBattle.hpp"
#include "tests/support/ReplayRecording.hpp"
#include "tests/support/TestBattleHost.hpp"

#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/MapSubCell.hpp"
#include "brast/lvld/MultiWaveText.hpp"
#include "brast/lvld/sprites/APlaceable.hpp"
#include "brast/lvld/sprites/ASpriteEvent.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "platform/events/Listener.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/events/CheatEvent.hpp"
#include "tools/events/LvlDEvent.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

using brast::lvld::AuthoredWaveSpawn;
using brast::lvld::GridPoint;
using brast::lvld::MultiWaveText;
using brast::lvld::Wave;
using brast::lvld::sprites::APlaceable;
using brast::lvld::sprites::DestroyReason;
using brast::lvld::sprites::monsters::AMonster;
using tools::events::LvlDEvent;

namespace {

// Plays waves on a MapBattle, which holds the map, the clock and the player. The usual course is
// to fill a Wave with monsters, call preparePaths, then launch, and to move time on with frame or
// runUntil until the clock sends END_WAVE. A raised ticksPerFrame shortens long walks, while tests
// of exact ticks stay at one tick per frame. Walls must stand before a wave prepares its paths if
// those paths are to take them into account. Hooks, the gold factor and the list of living
// monsters are static, so they are shared by the battles.
const std::string kSkeleton = std::string(Wave::MONSTER_CLASS_PREFIX) + "Skeleton";

// Counts the clock's END_WAVE events.
struct EndWaveCounter {
    // The listener captures this, so the counter has to stay where it was built for as long as the
    // clock can send events.
    explicit EndWaveCounter(MapBattle& b) {
        listener = platform::makeListener([this](platform::Event&) { ++count; });
        tools::ListenerMgr::gI().addListener(b.clock, LvlDEvent::END_WAVE, listener, "test");
    }
    int count = 0;
    platform::Listener listener;
};

// A wall with hit points: it takes the monsters' blows and goes when they reach 0.
class TestWall : public APlaceable {
  public:
    TestWall(int column, int row, double life)
        : APlaceable("platform::Sprite", column, row, nullptr, false, Kind::Wall), hp(life) {}
    double wallHitPoints() const override { return hp; }
    // Damage comes as a negative amount and is therefore added: 30 hit points and blows of -10
    // last for three blows. The return value tells that this blow broke the wall, and destroy
    // leaves the reason that a test can read later.
    bool takeDamage(double amount, brast::lvld::sprites::ABuilding*, const std::string&, bool) override {
        ++blows;
        hp += amount;
        if (hp <= 0) {
            destroy(DestroyReason::Died);
            return true;
        }
        return false;
    }
    double hp;
    int blows = 0;
};

// Column and row are whole cells, whereas monsters' waypoints count in sub-cells, three to a cell.
std::shared_ptr<TestWall> wallAt(int column, int row, double hp = 100) {
    auto w = brast::lvld::sprites::ASprite::make<TestWall>(column, row, hp);
    w->init();
    return w;
}

// Monster k enters at tick k * gap, so 3 with a gap of 30 come at 0, 30 and 60. The wave is handed
// back neither prepared nor launched, which lets a test put up walls first.
std::shared_ptr<Wave> skeletons(MapBattle& b, int count, int gap, int start = 0) {
    auto w = b.makeWave(1);
    for (int k = 0; k < count; ++k) EXPECT_NE(w->addMonster(kSkeleton, start, k * gap), nullptr);
    return w;
}

// The length of a walk along the waypoints from the centre of the start cell, in sub-cells.
double walkedLength(const std::vector<GridPoint>& waypoints, int column, int row) {
    double length = 0;
    // The middle one of the 3 x 3 sub-cells: cell (12, 0) has its centre at (37, 1).
    GridPoint from{3 * column + 1, 3 * row + 1};
    for (const GridPoint& p : waypoints) {
        length += std::hypot(p.x - from.x, p.y - from.y);
        from = p;
    }
    return length;
}

}  // namespace

TEST(Waves, TwentySkeletonsWalkToTheGoalAndTakeExactlyTheirLives) {
    MapBattle b(101, 30);
    EndWaveCounter ends(b);
    auto wave = skeletons(b, 20, 40);
    wave->preparePaths();
    // 16 ticks a frame give the 2000 frames below a reach of 32000 ticks; the last Skeleton enters
    // at tick 760.
    b.clock->ticksPerFrame = 16;
    wave->launch();
    // The wave counts as running from launch on, before a frame has passed, and walls are barred
    // for just as long.
    EXPECT_TRUE(Wave::isWaveRunning());
    EXPECT_FALSE(Wave::canBuildWalls());
    ASSERT_TRUE(b.runUntil([&] { return ends.count > 0; }, 2000)) << "lives left " << b.player->livesLeft;
    // One life for each escaped Skeleton: 30 - 20 = 10.
    EXPECT_EQ(b.player->livesLeft, 10);
    EXPECT_EQ(ends.count, 1);
    ASSERT_EQ(wave->finishedMonsters().size(), 20u);
    for (const auto& m : wave->finishedMonsters()) EXPECT_EQ(m->destroyReason, DestroyReason::Escaped);
    EXPECT_FALSE(Wave::isWaveRunning());
    EXPECT_TRUE(AMonster::livingMonsters().empty());
    // Nobody is left registered on the grid.
    for (int si = 0; si < b.map->subGridSize().x; ++si)
        for (int sj = 0; sj < b.map->subGridSize().y; ++sj)
            EXPECT_FALSE(b.map->subCellAtIndex(si, sj)->hasMobile());
}

TEST(Waves, AuthoredLayoutGivesSpawnTicksAndOrder) {
    MapBattle b(101);
    // Wave 1 of map 1: 6 Skeletons from tick 0, 40 apart, at start 0; 4 from tick 60, 50 apart, at start 1.
    auto wave = b.makeWave(1);
    wave->addAuthored(b.map->authoredWaves()[0]);
    // The authored groups overlap in time, so the spawns have to be brought into tick order before
    // launch. At tick 160 both groups have a monster, and the one at start 0 comes first.
    wave->sortSpawns();
    std::vector<std::pair<int, int>> got;
    for (const auto& s : wave->spawns()) got.push_back({s.startFrame, s.startPosIndex});
    const std::vector<std::pair<int, int>> expected = {{0, 0},   {40, 0},  {60, 1},  {80, 0},  {110, 1},
                                                       {120, 0}, {160, 0}, {160, 1}, {200, 0}, {210, 1}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(wave->getMonstersAtStartIndex(1).size(), 4u);
    EXPECT_EQ(wave->composition().kinds, (std::vector<std::string>{"Skeleton"}));
    EXPECT_EQ(wave->composition().countAt(0), 10);
    // Each monster enters on its tick (ticks 0 and 1 on the first), on its start's centre sub-cell.
    wave->preparePaths();
    wave->launch();
    std::vector<std::size_t> spawnedAt;
    for (int tick = 1; tick <= 210; ++tick) {
        b.frame();
        // nextSpawn is the index of the next spawn to enter, and so also the number already in.
        // Entry k of the list holds the count after tick k + 1.
        spawnedAt.push_back(wave->nextSpawn());
    }
    EXPECT_EQ(spawnedAt[0], 1u);                    // tick 1: the tick-0 Skeleton
    EXPECT_EQ(spawnedAt[39], 2u);                   // tick 40
    EXPECT_EQ(spawnedAt[38], 1u);                   // tick 39
    EXPECT_EQ(spawnedAt[159], 8u);                  // tick 160: two at once
    EXPECT_EQ(spawnedAt[209], 10u);                 // tick 210: all
    // The third spawn in sorted order is the one of tick 60 at start 1.
    const auto& first = wave->spawns()[2].monster;  // start 1 at (19, 6)
    EXPECT_TRUE(first->content() != nullptr);
    EXPECT_EQ(first->startCaseX(), 19);
}

TEST(Waves, EndWaveWhenTheLastMonsterIsGoneWhicheverWay) {
    enum class Way { Killed, Escaped, Destroyed };
    // A wave is perfect here when its monsters were killed. One that is cleared away costs no
    // life, yet it spoils the perfect wave just as an escape does.
    struct Case {
        Way way;
        bool perfect;
    };
    for (const Case c : {Case{Way::Killed, true}, Case{Way::Escaped, false}, Case{Way::Destroyed, false}}) {
        SCOPED_TRACE(static_cast<int>(c.way));
        MapBattle b(106, 10);
        EndWaveCounter ends(b);
        std::vector<bool> banners;
        // Both hooks capture locals of this round, so they are set anew for each case.
        Wave::hooks().queueBanners = [&](Wave&, bool perfect) { banners.push_back(perfect); };
        int endOfWave = 0;
        Wave::hooks().endOfWave = [&](Wave&) { ++endOfWave; };
        auto wave = skeletons(b, 3, 0);
        wave->preparePaths();
        wave->launch();
        b.frame();
        ASSERT_EQ(AMonster::livingMonsters().size(), 3u);
        // Two are killed at once.
        for (int k = 0; k < 2; ++k) EXPECT_TRUE(wave->spawns()[k].monster->takeDamage(-1000));
        // A killed monster is not finished at once; some frames pass before it joins the finished
        // ones. Waiting for both makes sure that the third monster alone decides the end.
        ASSERT_TRUE(b.runUntil([&] { return wave->finishedMonsters().size() == 2; }, 100));
        // Two finished monsters must not end the wave while the third is still walking.
        EXPECT_EQ(ends.count, 0);
        const auto last = wave->spawns()[2].monster;
        const int goldBefore = b.player->wood();
        if (c.way == Way::Killed) {
            EXPECT_TRUE(last->takeDamage(-1000, nullptr, "Magic"));
            EXPECT_GT(b.player->wood(), goldBefore);  // the kill pays
        } else if (c.way == Way::Destroyed) {
            last->destroy(DestroyReason::Cleared);
        } else {
            // Nothing is done to the last monster, which simply walks to the goal; the clock just
            // runs faster.
            b.clock->ticksPerFrame = 16;
        }
        ASSERT_TRUE(b.runUntil([&] { return ends.count > 0; }, 1000));
        EXPECT_EQ(ends.count, 1);
        EXPECT_EQ(endOfWave, 1);
        EXPECT_EQ(banners, std::vector<bool>{c.perfect});
        EXPECT_EQ(b.player->livesLeft, c.way == Way::Escaped ? 9 : 10);
        EXPECT_FALSE(Wave::isWaveRunning());
    }
}

TEST(Waves, AWaveWithoutMonstersEndsAtOnce) {
    MapBattle b(106);
    EndWaveCounter ends(b);
    auto wave = b.makeWave(1);
    bool loaded = false;
    // With no monster to find a path for, the callback has run by the time preparePaths returns.
    wave->preparePaths([&] { loaded = true; });
    EXPECT_TRUE(loaded);
    wave->launch();
    // The end is announced from within launch, without a frame in between.
    EXPECT_EQ(ends.count, 1);
    EXPECT_TRUE(wave->ended());
    EXPECT_FALSE(Wave::isWaveRunning());
}

TEST(Waves, AWallOnThePathLengthensTheNextWavesPath) {
    MapBattle b(106, 20);
    // From the start (12, 0) (start 1) the road runs straight down column 12.
    auto first = skeletons(b, 1, 0, 1);
    // Paths are looked up by monster weight, 50 for a Skeleton, and then by start cell. The path
    // is kept as a copy to compare with the one prepared after the wall is up.
    const auto before = first->preparePaths().at(50).at({12, 0});
    auto wall = wallAt(12, 1);
    auto next = b.makeWave(2);
    next->addMonster(kSkeleton, 1, 0);
    next->addMonster(kSkeleton, 1, 30);
    const auto after = next->preparePaths().at(50).at({12, 0});
    EXPECT_GT(walkedLength(after, 12, 0), walkedLength(before, 12, 0));
    // Waypoints are sub-cells; dividing by 3 gives the cell, which must not be that of the wall.
    for (const GridPoint& p : after) EXPECT_FALSE(p.x / 3 == 12 && p.y / 3 == 1) << p.x << "," << p.y;
    // The monsters walk round it to the goal.
    EndWaveCounter ends(b);
    b.clock->ticksPerFrame = 8;
    next->launch();
    ASSERT_TRUE(b.runUntil([&] { return ends.count > 0; }, 2000));
    // Since there is a way round, the wall must not take a single blow.
    EXPECT_EQ(wall->blows, 0);
    // The two monsters of the second wave cost 20 - 2 = 18. The first wave was prepared but not
    // launched, so its Skeleton takes no life.
    EXPECT_EQ(b.player->livesLeft, 18);
    // The preview groups the weights: a Skeleton (50) lands under 50, its path given in cells from the start.
    auto preview = b.makeWave(3);
    preview->addMonster(kSkeleton, 1, 0);
    const auto cells = preview->preparePaths({}, false);
    ASSERT_EQ(cells.count(50), 1u);
    EXPECT_EQ(cells.at(50).at({12, 0}).front(), (GridPoint{12, 0}));
}

TEST(Waves, MonstersBreakTheWallWhenThereIsNoWayRound) {
    MapBattle b(106, 20);
    // The ford between the lakes, cells (10..13, 7), walled off completely.
    std::vector<std::shared_ptr<TestWall>> walls;
    // The four walls close the ford from side to side, so a path that reaches the goal has to lead
    // through one of them.
    for (int i = 10; i <= 13; ++i) walls.push_back(wallAt(i, 7, 30));
    EndWaveCounter ends(b);
    auto wave = skeletons(b, 3, 30);
    // (0, 4) is the cell of start 0 on this map, where the three Skeletons enter.
    const auto path = wave->preparePaths().at(50).at({0, 4});
    bool crossesWall = false;
    for (const GridPoint& p : path) crossesWall |= (p.y / 3 == 7 && p.x / 3 >= 10 && p.x / 3 <= 13);
    EXPECT_TRUE(crossesWall);
    b.clock->ticksPerFrame = 8;
    wave->launch();
    ASSERT_TRUE(b.runUntil([&] { return ends.count > 0; }, 3000));
    int broken = 0, hit = 0;
    for (const auto& w : walls) {
        // Destroyed walls can still be asked, because the list holds on to them. Which wall gets
        // broken is left open; one is enough to let the monsters through.
        hit += w->blows > 0;
        broken += w->destroyReason.has_value();
    }
    EXPECT_GE(hit, 1);
    EXPECT_GE(broken, 1);
    // Breaking through costs time but no monster: the three of them arrive, 20 - 3 = 17.
    EXPECT_EQ(b.player->livesLeft, 17);
}

TEST(Waves, OpponentWaveTextSpacesSpawnsBySpeed) {
    MapBattle b(106);
    auto wave = b.makeWave(3, 2);
    // SkullRed (speed 37) then two Skeletons (42): the gap after a Skeleton is 50 x (37/42)^0.7 = 45.76.
    const std::string replay = wave->parseMultiWave("SkullRed$l0$d50,Skeleton$l1$d50,Skeleton$l0$d50");
    ASSERT_EQ(wave->spawns().size(), 3u);
    // The delay of the first entry counts too, so it enters at 50 and not at 0. The second follows
    // 50 ticks later, and the third at 100 + 45.76 = 145.76, rounded to 146.
    EXPECT_EQ(wave->spawns()[0].startFrame, 50);
    EXPECT_EQ(wave->spawns()[1].startFrame, 100);
    EXPECT_EQ(wave->spawns()[2].startFrame, 146);
    // Entry k enters at start k modulo the starts (two on this map).
    EXPECT_EQ(wave->spawns()[1].startPosIndex, 1);
    EXPECT_EQ(wave->spawns()[2].startPosIndex, 0);
    // Level steps count wavesPerSubLevel sub-levels each.
    EXPECT_EQ(wave->spawns()[1].monster->level_sub(), 2 + brast::rules::MathGdrValues::wavesPerSubLevel());
    // Finding the text at position 0 means that the replay string begins with it.
    EXPECT_EQ(replay.rfind("$SkullRed ", 0), 0u);
}

TEST(Waves, MalformedOpponentWaveTextIsRefusedWhole) {
    MapBattle b(106);
    // One character too many. The letters are no valid entry either, so the expected message also
    // shows that the length is checked before the content.
    const std::string longText(MultiWaveText::MAX_TEXT_LENGTH + 1, 'a');
    const std::string tooMany = [] {
        std::string t;
        // Running up to and including the limit makes one entry too many, each of them well
        // formed, so the count alone is at fault.
        for (std::size_t k = 0; k <= MultiWaveText::MAX_ENTRIES; ++k)
            t += (k ? "," : "") + std::string("Skeleton$l0$d5");
        return t;
    }();
    struct Case {
        std::string text;
        const char* why;
    };
    // Level 51 and delay 10001 lie one past their limits. The last delay has eleven digits, does
    // not fit an int and is refused as a number, not as too large a delay.
    const Case cases[] = {
        {"", "no monster"},
        {longText, "longer than"},
        {tooMany, "more than"},
        {"Skeleton$l0$d50,Goblin$l0$d50", "unknown monster kind"},
        {"Skeleton$l0", "expected 3 fields"},
        {"Skeleton$x0$d50", "start with 'l'"},
        {"Skeleton$l0$q50", "start with 'd'"},
        {"Skeleton$l-1$d50", "not a number"},
        {"Skeleton$l0$d5x", "not a number"},
        {"Skeleton$l0$d", "not a number"},
        {"Skeleton$l51$d50", "above 50"},
        {"Skeleton$l0$d10001", "above 10000"},
        {"Skeleton$l0$d99999999999", "not a number"},
    };
    for (const Case& c : cases) {
        auto wave = b.makeWave(1);
        try {
            // A return without an exception is itself the failure. Another type of exception would
            // not be caught here and would fail the test as well.
            wave->parseMultiWave(c.text);
            ADD_FAILURE() << "accepted: " << c.text.substr(0, 40);
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
        // In the case with the Goblin the first entry is valid. Nothing of it may remain, so the
        // text is accepted whole or not at all.
        EXPECT_TRUE(wave->spawns().empty()) << c.text.substr(0, 40);
    }
    EXPECT_TRUE(AMonster::livingMonsters().empty());
}

TEST(Waves, OverlappingWavesRunUntilBothEndAndAnnounceThemselves) {
    MapBattle b(106, 10);
    int launched = 0, ended = 0;
    auto onLaunch = platform::makeListener([&](platform::Event&) { ++launched; });
    auto onEnd = platform::makeListener([&](platform::Event&) { ++ended; });
    auto bus = tools::GlobalEventBus::gI();
    tools::ListenerMgr::gI().addListener(bus, Wave::WAVE_LAUNCHED, onLaunch, "test");
    tools::ListenerMgr::gI().addListener(bus, Wave::WAVE_ENDED, onEnd, "test");
    auto first = b.makeWave(1);
    first->addMonster(kSkeleton, 0, 0);
    auto second = b.makeWave(2);
    second->addMonster(kSkeleton, 1, 0);
    first->preparePaths();
    second->preparePaths();
    first->launch();
    second->launch();  // called early
    EXPECT_EQ(launched, 2);
    // The second launch does not replace the first wave; running waves are counted, and the battle
    // counts as free of waves when both have ended.
    EXPECT_EQ(Wave::runningWaves(), 2);
    b.frame();
    first->spawns()[0].monster->takeDamage(-1000);
    // A kill needs some frames before its wave ends, whereas the destroy below ends the second
    // wave within the call.
    ASSERT_TRUE(b.runUntil([&] { return first->ended(); }, 100));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Wave::isWaveRunning());
    second->spawns()[0].monster->destroy(DestroyReason::Cleared);
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(Wave::isWaveRunning());
    EXPECT_TRUE(Wave::canBuildWalls());
    // The global bus outlives this test while the listeners write to its local counters, so they
    // must be taken off before returning.
    tools::ListenerMgr::gI().destroyGroup("test");
}

TEST(Waves, SpawnSoundForANewKindOrAfterAClearlyLongerPause) {
    // The first monster of the kind sounds. A later one needs a pause longer than 60 ticks and
    // longer than 1.5 times the pause before it; for the second monster, which has no earlier
    // pause to compare with, the cases put the bar at 150.
    struct Case {
        std::vector<int> ticks;
        std::vector<int> sounded;
    };
    const Case cases[] = {
        {{10, 40, 200, 260}, {10, 200}},  // 160 > 60 and > 1.5 x 30; 60 is not more than 60
        {{10, 100}, {10}},                // 90 is not more than 150
        {{0, 151}, {0, 151}},
    };
    for (const Case& c : cases) {
        // Declared before the battle, so the host is in place when the battle is built and goes
        // away after it.
        test_support::HostedBattle hosted;
        MapBattle b(106);
        std::vector<int> sounded;
        auto wave = b.makeWave(1);
        for (int t : c.ticks) wave->addMonster(kSkeleton, 0, t);
        wave->preparePaths();
        wave->launch();
        // One tick a frame, so that a sound is noted with the very tick on which it was played.
        b.clock->ticksPerFrame = 1;
        std::size_t heard = 0;
        ASSERT_TRUE(b.runUntil(
            [&] {
                // The condition also does the recording: heard marks how far the sounds have been
                // read, and new ones are noted with the present wave tick. This comes before the
                // return, so the sound of the last monster is not lost.
                for (; heard < hosted.host->sounds.size(); ++heard) {
                    EXPECT_EQ(hosted.host->sounds[heard], "_monster_spawn_Skeleton");
                    sounded.push_back(wave->waveTick());
                }
                return wave->nextSpawn() == c.ticks.size();
            },
            400));
        // A tick-0 monster enters on the first tick.
        std::vector<int> expected = c.sounded;
        for (int& t : expected) t = std::max(t, 1);
        EXPECT_EQ(sounded, expected);
    }
}

TEST(Waves, HoldingAndReleasingAllAtOnce) {
    MapBattle b(106);
    auto wave = skeletons(b, 4, 50);
    wave->preparePaths();
    wave->launch();
    b.frame();
    EXPECT_EQ(wave->nextSpawn(), 1u);
    wave->holdSpawning(true);
    for (int k = 0; k < 100; ++k) b.frame();
    EXPECT_EQ(wave->waveTick(), 1);  // held: the wave's time stands still
    wave->holdSpawning(false);
    // The wave stands at tick 1, so 49 more frames bring it to 50, where the second monster is
    // due. Had the 100 held frames counted, the later ones would be in as well.
    for (int k = 0; k < 49; ++k) b.frame();
    EXPECT_EQ(wave->nextSpawn(), 2u);
    wave->spawnAllNow();
    // The two remaining monsters, due at 100 and 150, enter within the call, without a frame.
    EXPECT_EQ(wave->nextSpawn(), 4u);
    EXPECT_EQ(AMonster::livingMonsters().size(), 4u);
}

TEST(Waves, KillAllPaysEveryMonsterAndEndsTheWave) {
    for (bool playDeath : {false, true}) {
        MapBattle b(106, 10);
        EndWaveCounter ends(b);
        auto wave = skeletons(b, 3, 0);
        wave->preparePaths();
        wave->launch();
        b.frame();
        const int gold = b.player->wood();
        // Read before the kill. The three monsters are of one kind and one wave, so a single
        // reward stands for them all.
        const int each = wave->spawns()[0].monster->goldReward();
        EXPECT_GE(each, 1);
        tools::GlobalEventBus::gI()->dispatchEvent(
            tools::events::CheatEvent(tools::events::CheatEvent::KILL_MONSTERS, -1, playDeath));
        EXPECT_EQ(b.player->wood(), gold + 3 * each);
        EXPECT_TRUE(AMonster::livingMonsters().empty());
        // Without the death animation the monsters are gone within the dispatch and the wave ends
        // there. With it the gold is paid at once too, but the end takes some more frames.
        if (!playDeath) {
            EXPECT_EQ(ends.count, 1);  // removed at once
        }
        ASSERT_TRUE(b.runUntil([&] { return ends.count > 0; }, 200));
        EXPECT_EQ(b.player->livesLeft, 10);
    }
}

TEST(Waves, DefaultWavesSpaceTheirMonstersBySpeed) {
    MapBattle b(106);
    auto wave = b.makeWave(1);
    wave->fillDefault(3, "Skeleton");  // speed 42: 8000 / 42 = 190.48, rounded 190
    ASSERT_EQ(wave->spawns().size(), 3u);
    EXPECT_EQ(wave->spawns()[1].startFrame, 190);
    // Twice the rounded gap: 190 + 190 = 380. Adding the unrounded 190.48 twice would give 380.95
    // and so 381.
    EXPECT_EQ(wave->spawns()[2].startFrame, 380);
    EXPECT_EQ(wave->spawns()[1].startPosIndex, 1);
    EXPECT_EQ(wave->spawns()[2].startPosIndex, 0);
}

TEST(Waves, GoldOfAKillFollowsTheBalanceTables) {
    MapBattle b(106);
    auto wave = b.makeWave(1);
    auto m = wave->addMonster(std::string(Wave::MONSTER_CLASS_PREFIX) + "SkullRed", 0, 0);
    using brast::rules::MathGdrValues;
    const double g = MathGdrValues::monsterGoldCoeffPerLevelType(1) * MathGdrValues::monsterGoldCoeff(0) *
                     11 * MathGdrValues::goldCoeffPerWaveIndex(0);
    // goldFactor hands out a reference to the value shared by the monsters, so assigning to the
    // call changes the reward of one that already exists.
    AMonster::goldFactor() = AMonster::GOLD_FACTOR_SOLO;
    // Half a coin is rounded up, and a kill pays at least 1 however small the product gets.
    EXPECT_EQ(m->goldReward(), std::max(1, static_cast<int>(std::floor(g + 0.5))));
    AMonster::goldFactor() = AMonster::GOLD_FACTOR_MULTI;
    // The factor is applied before rounding; halving the rounded solo reward could differ by a
    // coin.
    EXPECT_EQ(m->goldReward(), std::max(1, static_cast<int>(std::floor(g * 0.5 + 0.5))));
    // The factor outlives the test, so the value set above must not be left for the tests that
    // follow.
    AMonster::goldFactor() = -1;
}

TEST(Waves, TheSameSeedGivesTheSameBattle) {
    // Random starts, a wall to break and a jam at the starts: two runs with one seed end alike.
    auto run = [](std::uint64_t seed) {
        MapBattle b(106, 100, seed);
        auto wall = wallAt(12, 8, 40);
        EndWaveCounter ends(b);
        auto wave = b.makeWave(1);
        // Start -1 leaves the choice of start to the seeded random numbers. Five ticks between
        // monsters is short enough to make them crowd.
        for (int k = 0; k < 12; ++k) wave->addMonster(kSkeleton, -1, k * 5);
        wave->preparePaths();
        b.clock->ticksPerFrame = 4;
        wave->launch();
        std::vector<double> trace;
        // The tick limit keeps a stuck battle from looping forever. The check further down that
        // fewer ticks were used proves that the wave really ended.
        while (ends.count == 0 && b.clock->tickCount() < 40000) {
            b.frame();
            for (const auto& s : wave->spawns())
                trace.push_back(s.monster->exactX() + 1000 * s.monster->exactY());
        }
        std::vector<int> starts;
        for (const auto& s : wave->spawns()) starts.push_back(s.startPosIndex);
        return std::make_tuple(b.clock->tickCount(), b.player->livesLeft, starts, trace);
    };
    const auto a = run(11), b = run(11);
    EXPECT_EQ(std::get<0>(a), std::get<0>(b));
    EXPECT_EQ(std::get<1>(a), std::get<1>(b));
    EXPECT_EQ(std::get<2>(a), std::get<2>(b));
    // The positions are compared exactly, without a tolerance: one seed has to repeat the battle
    // to the last bit.
    EXPECT_TRUE(std::get<3>(a) == std::get<3>(b));
    EXPECT_LT(std::get<0>(a), 40000);
    // The twelve Skeletons get through: 100 - 12 = 88.
    EXPECT_EQ(std::get<1>(a), 88);
}

TEST(Waves, MonstersWriteTheirReplayRecords) {
    MapBattle b(106, 10);
    test_support::ReplayRecording recording;
    EndWaveCounter ends(b);
    auto wave = skeletons(b, 2, 0);
    wave->preparePaths();
    b.clock->ticksPerFrame = 8;
    wave->launch();
    b.frame();
    // One monster dies and the other walks on, so the recording contains a kill as well as an
    // arrival.
    wave->spawns()[0].monster->takeDamage(-1000);
    ASSERT_TRUE(b.runUntil([&] { return ends.count > 0; }, 1000));
    // Two entries, a kill, then the walk of the other one (waypoint after waypoint) to the goal.
    EXPECT_EQ(recording.kindRuns(), "cdmr");
}

// ctest-label: replay
// The replay of the opponent's wave: a seeded match wave played headless on map 1 writes its replay
// text; the text is read back and replayed on another side's own map, which shows the same deaths,
// lives taken and walls falling, lifts its fog where the monsters walked, and gives the map back as it
// was (same battle digest). The replay's clock, speeds and end wait.
#include <gtest/gtest.h>

#include "brast/game/HumanPlayer.hpp"
#include "brast/game/ScreenData.hpp"
#include "brast/lvld/Battle.hpp"
#include "brast/lvld/replay/ReplayData.hpp"
#include "brast/lvld/replay/ReplayKinds.hpp"
#include "brast/lvld/replay/ReplayReader.hpp"
#include "brast/lvld/sprites/ballista/ABaseShooter.hpp"
#include "brast/lvld/sprites/walls/AWall.hpp"
#include "brast/multiplayer/MultiReplayMgr.hpp"
#include "brast/multiplayer/ReplayScreen.hpp"
#include "tests/support/MapRunner.hpp"
#include "tools/GlobalEventBus.hpp"
#include "utils/ToolsFP11.hpp"

using brast::lvld::replay::ReplayData;
using brast::lvld::replay::ReplayReader;
using brast::multiplayer::MultiReplayMgr;

namespace {

// What the wave did on the side that played it, and what it wrote.
struct PlayedWave {
    std::string replayText;
    std::string screenData;
    int kills = 0;
    int livesLost = 0;
    int livesLeft = 0;
    int gold = 0;
    int wallsFell = 0;
    std::set<std::pair<int, int>> walkedCells;
};

constexpr const char* kWave =
    "Skeleton$l0$d20,Skeleton$l0$d20,SkullRed$l0$d20,Skeleton$l0$d20,Skeleton$l0$d20,Skeleton$l0$d20,"
    "SkullRed$l0$d20,Skeleton$l0$d20";

// Map 1 defended by towers, with a line of walls across the east valley, plays one opponent's wave of
// eight monsters at speed 8.
PlayedWave playWave() {
    PlayedWave out;
    map_runner::MapRunner r(map_runner::Options::map(1, 8));
    r.links().hasCurrentMatch = [] { return true; };
    r.start();
    r.player()->changeResources(2000, 0, false, "none");
    // Towers by the wall the walkers stop at, and by the goal.
    for (const auto& [kind, column, row] : std::vector<std::tuple<const char*, int, int>>{{"Archer", 16, 5},
                                                                                          {"Mage", 16, 7},
                                                                                          {"Mage", 14, 15},
                                                                                          {"Mage", 16, 15},
                                                                                          {"Archer", 16, 13},
                                                                                          {"Archer", 14, 13},
                                                                                          {"Mage", 16, 14},
                                                                                          {"Archer", 12, 13},
                                                                                          {"Mage", 13, 15}})
        if (auto t = r.tower(kind, column, row)) r.upgrade(*t);
    // A line of walls across the east valley: the walkers break through it.
    std::vector<std::shared_ptr<brast::lvld::sprites::walls::AWall>> walls;
    for (int row = 1; row <= 15; ++row)
        if (auto w = std::dynamic_pointer_cast<brast::lvld::sprites::walls::AWall>(
                r.build("Wall1", "com.quorl.brast.parseid.Wall_wall1", 17, row)))
            walls.push_back(w);
    const int livesBefore = r.lvlMg().livesLeft();
    r.lvlMg().launchMultiWave(kWave);
    std::vector<bool> wasDown(walls.size(), false);
    for (int f = 0; f < 20000; ++f) {
        r.frame();
        for (std::size_t k = 0; k < walls.size(); ++k) {
            const bool down = walls[k]->hp() <= 0;
            out.wallsFell += down && !wasDown[k];
            wasDown[k] = down;
        }
        if (f > 30 && !brast::lvld::Wave::isWaveRunning()) break;
    }
    for (const auto& [kind, n] : r.lvlMg().monstersKilled()) out.kills += n;
    out.livesLost = livesBefore - r.lvlMg().livesLeft();
    out.livesLeft = r.lvlMg().livesLeft();
    out.gold = r.player()->wood();
    out.replayText = r.battle->part<ReplayData>().text();
    brast::game::HumanPlayer::MapState state;
    state.mapName = "Map_1";
    state.currentWave = r.lvlMg().currentWave();
    out.screenData = brast::game::HumanPlayer::screenDataOf(*r.player(), state).toText();
    return out;
}

const PlayedWave& played() {
    static const PlayedWave wave = playWave();
    return wave;
}

ReplayReader::Rules map1Rules() {
    ReplayReader::Rules rules;
    rules.columns = 20;
    rules.rows = 17;
    rules.kinds = &brast::lvld::replay::ReplayKinds::table();
    return rules;
}

// The screens' side, recorded.
struct RecordingScreen : brast::multiplayer::ReplayScreen {
    void lockTowerMenu(bool locked) override { locks.push_back(locked); }
    void showBar(MultiReplayMgr&, int lives, int gold) override { bar = {lives, gold}; }
    void hideBar() override { barHidden = true; }
    std::vector<bool> locks;
    std::optional<std::pair<int, int>> bar;
    bool barHidden = false;
};

}  // namespace

TEST(OpponentReplay, APlayedWaveWritesEveryRecordKindItsEventsCallFor) {
    const auto& w = played();
    const auto read = ReplayReader::read(w.replayText, map1Rules());
    EXPECT_EQ(read.skippedTotal(), 0u) << w.replayText.substr(0, 300);
    // The defence kills some and lets some through.
    EXPECT_GE(w.kills, 1);
    EXPECT_GE(w.livesLost, 1);
    EXPECT_EQ(read.declared.size(), 8u);
    auto counts = read.countsByKind();
    EXPECT_EQ(counts["c"], 8u);
    EXPECT_EQ(counts["d"], static_cast<std::size_t>(w.kills));
    EXPECT_EQ(counts["r"], static_cast<std::size_t>(w.livesLost));
    EXPECT_EQ(counts["wd"], static_cast<std::size_t>(w.wallsFell));
    EXPECT_GE(w.wallsFell, 1);
    EXPECT_EQ(counts["c"], counts["d"] + counts["r"]);
    EXPECT_GT(counts["m"], 8u);
    // Each shooting cell once: the three towers and at most the map's own buildings.
    EXPECT_GE(counts["s"], 2u);
    std::set<std::pair<int, int>> shooters;
    for (const auto& a : read.actions)
        if (a.action == "s") {
            EXPECT_TRUE(shooters.insert({a.i, a.j}).second) << a.toText();
        }
    // The wall stands again at the end of the wave.
    EXPECT_EQ(counts["wr"], counts["wd"]);
    EXPECT_TRUE(read.packages.count("mons_skeleton"));
    EXPECT_TRUE(read.packages.count("mons_skullred"));
}

TEST(OpponentReplay, TheReplayOnTheOwnMapShowsTheSameDeathsLivesAndWallsAndGivesTheMapBackAsItWas) {
    const auto& w = played();
    map_runner::MapRunner r(map_runner::Options::map(1, 1, 21));
    r.links().hasCurrentMatch = [] { return true; };
    r.start();
    r.tower("Archer", 4, 4);
    r.frames(3);
    const std::string digestBefore = r.outcome().digest;
    const auto ownBuildings = r.standing();
    const std::int32_t idsBefore = r.battle->lastSpriteId;
    const std::int32_t tickBefore = r.clock().tickCount();
    const auto randomBefore = r.game->random->state();

    auto screen = std::make_shared<RecordingScreen>();
    auto settings = std::make_shared<brast::multiplayer::ReplaySettings>();
    settings->speedIndex = 3;
    int done = 0;
    MultiReplayMgr::Start start;
    start.screenData = w.screenData;
    start.replayText = w.replayText;
    start.onDone = [&] { ++done; };
    start.screen = screen;
    start.settings = settings;
    auto& ownText = r.battle->part<ReplayData>();
    ownText.beginWave(r.clock().tickCount(), "$Skull 1");
    auto replay = MultiReplayMgr::start(*r.game, start);
    ASSERT_TRUE(replay);
    // The own wave's text, sent already, is emptied; nothing is written while the replay runs.
    EXPECT_FALSE(ownText.recording());
    EXPECT_EQ(ownText.text(), ReplayData::SECTIONS);
    EXPECT_EQ(replay->screenDataError(), "");
    std::string error;
    EXPECT_EQ(replay->buildings().size(),
              brast::game::ScreenData::parse(w.screenData, error)->records.size());
    EXPECT_GE(replay->buildings().size(), 4u);
    ASSERT_TRUE(screen->bar);
    EXPECT_EQ(*screen->bar, std::make_pair(w.livesLeft, w.gold));
    // The own sprites hide, the level stops without telling them; the main ballista stays in sight in a
    // layer of its own over the shot layer.
    for (const auto& b : ownBuildings) EXPECT_FALSE(b->displayClip()->visible());
    EXPECT_TRUE(r.clock().paused());
    const auto ballista = brast::lvld::sprites::ballista::ABaseShooter::getFirst();
    ASSERT_TRUE(ballista && ballista->displayClip());
    const auto shotLayer = r.game->shootContainer();
    ASSERT_TRUE(replay->shotLayerReplay());
    EXPECT_EQ(replay->shotLayerReplay()->name(), "shootContainerReplay");
    EXPECT_EQ(ballista->displayClip()->parent(), replay->shotLayerReplay().get());
    EXPECT_TRUE(ballista->displayClip()->visible());
    EXPECT_EQ(replay->shotLayerReplay()->parent(), shotLayer->parent());
    EXPECT_EQ(replay->shotLayerReplay()->x(), shotLayer->x());

    std::set<std::pair<int, int>> walked;
    for (const auto& a : replay->read().actions)
        if (a.action == "c" || a.action == "m") walked.insert({a.i / 3, a.j / 3});
    std::size_t mostDying = 0, mostMarks = 0;
    for (int f = 0; f < 20000 && !done; ++f) {
        r.frame();
        // A death plays its pictures, then fades; lives taken leave their mark for a while.
        mostDying = std::max(mostDying, replay->monstersDying());
        mostMarks = std::max(mostMarks, replay->livesLostMarks());
        if (replay->waitingEnd() && !replay->destroyed()) {
            // Every walked cell, once all records are applied, is clear.
            for (const auto& [i, j] : walked)
                EXPECT_FALSE(replay->fog()->mapCellFogged(i, j)) << i << "," << j;
            walked.clear();
        }
    }
    ASSERT_EQ(done, 1);
    EXPECT_TRUE(replay->destroyed());
    auto applied = replay->applied();
    EXPECT_EQ(applied["d"], static_cast<std::size_t>(w.kills));
    EXPECT_EQ(applied["r"], static_cast<std::size_t>(w.livesLost));
    EXPECT_EQ(applied["wd"], static_cast<std::size_t>(w.wallsFell));
    EXPECT_EQ(applied["c"], 8u);
    EXPECT_EQ(replay->skippedAtReplay(), 0u);
    EXPECT_GE(mostDying, 1u);
    EXPECT_GE(mostMarks, 1u);
    EXPECT_EQ(replay->monstersDying(), 0u);
    EXPECT_EQ(replay->livesLostMarks(), 0u);
    // The map as it was, the ballista back in the shot layer.
    EXPECT_EQ(ballista->displayClip()->parent(), shotLayer.get());
    EXPECT_FALSE(replay->shotLayerReplay());
    EXPECT_EQ(shotLayer->parent()->getChildByName("shootContainerReplay"), nullptr);
    EXPECT_EQ(r.outcome().digest, digestBefore);
    EXPECT_EQ(r.battle->lastSpriteId, idsBefore);
    EXPECT_EQ(r.clock().tickCount(), tickBefore);
    EXPECT_EQ(r.game->random->state(), randomBefore);
    EXPECT_FALSE(r.clock().paused());
    for (const auto& b : ownBuildings) EXPECT_TRUE(b->displayClip()->visible());
    EXPECT_EQ(screen->locks, (std::vector<bool>{true, false}));
    EXPECT_TRUE(screen->barHidden);
    EXPECT_EQ(r.game->getGameContainer()->getChildByName("replayFogHolder"), nullptr);
}

namespace {

// A map to replay on, and a replay of a text with no buildings.
struct ReplayOnMap1 {
    ReplayOnMap1() {
        r.start();
        r.frames(2);
    }
    std::shared_ptr<MultiReplayMgr> start(const std::string& text, bool visible = true) {
        MultiReplayMgr::Start s;
        s.screenData = "20$Map_1$2$0$100$0$0$0$0$1700000000\xC2\xA3{}";
        s.replayText = text;
        s.onDone = [this] { ++done; };
        s.modeVisible = visible;
        s.settings = settings;
        return MultiReplayMgr::start(*r.game, s);
    }
    map_runner::MapRunner r{map_runner::Options::map(1)};
    std::shared_ptr<brast::multiplayer::ReplaySettings> settings =
        std::make_shared<brast::multiplayer::ReplaySettings>();
    int done = 0;
};

}  // namespace

TEST(OpponentReplay, TheReplayClockStepsByTheChosenSpeedAndTheLastRecordIsFollowedByTwoSeconds) {
    ReplayOnMap1 m;
    auto replay = m.start(
        "$Skeleton 5\xC2\xA3"
        "c 9 55 10 5$");
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->speedIndex(), 1);
    // Replay ticks 4, 8, 12: the record of tick 9 is applied on the third frame.
    m.r.frame();
    m.r.frame();
    EXPECT_EQ(replay->replayTick(), 8);
    EXPECT_EQ(replay->monstersShown(), 0u);
    m.r.frame();
    EXPECT_EQ(replay->replayTick(), 12);
    EXPECT_EQ(replay->monstersShown(), 1u);
    EXPECT_FALSE(replay->fog()->mapCellFogged(18, 3));
    EXPECT_FALSE(replay->fog()->mapCellFogged(17, 3));
    EXPECT_TRUE(replay->fog()->mapCellFogged(17, 2));
    // A new speed counts from the next frame, and stays for the next replay.
    replay->setSpeedIndex(3);
    m.r.frame();
    EXPECT_EQ(replay->replayTick(), 12);  // all applied: the end wait does not count
    EXPECT_TRUE(replay->waitingEnd());
    m.r.frames(57);
    EXPECT_EQ(m.done, 0);
    m.r.frames(5);
    EXPECT_EQ(m.done, 1);
    EXPECT_EQ(m.settings->speedIndex, 3);
}

TEST(OpponentReplay, WithoutRecordsItEndsTwoSecondsAfterItsStartAndTheOptionOffShowsNothing) {
    ReplayOnMap1 m;
    EXPECT_EQ(m.start("\xC2\xA3", false), nullptr);
    EXPECT_EQ(m.done, 1);
    auto replay = m.start("\xC2\xA3");
    ASSERT_TRUE(replay);
    m.r.frames(60);
    EXPECT_EQ(m.done, 1);
    m.r.frames(3);
    EXPECT_EQ(m.done, 2);
}

TEST(OpponentReplay, LeavingTheMapDuringTheReplayEndsItWithoutItsEnd) {
    ReplayOnMap1 m;
    auto replay = m.start(
        "$Skeleton 5\xC2\xA3"
        "c 1 55 10 5$m 2 55 11 5$");
    m.r.frames(2);
    EXPECT_EQ(replay->monstersShown(), 1u);
    tools::GlobalEventBus::gI()->dispatchEvent(
        platform::Event(brast::game::AGameContent::DESTROY_CURRENT_GAME));
    EXPECT_TRUE(replay->destroyed());
    EXPECT_EQ(replay->monstersShown(), 0u);
    m.r.frames(80);
    EXPECT_EQ(m.done, 0);
    // A second replay on the same map ends the first.
    auto first = m.start("\xC2\xA3");
    auto second = m.start("\xC2\xA3");
    EXPECT_TRUE(first->destroyed());
    EXPECT_EQ(MultiReplayMgr::runningOn(*m.r.battle), second);
}

TEST(OpponentReplay, TheWaveRecordOpensIntoItsTwoTextsAndABrokenOneShowsNothing) {
    ReplayOnMap1 m;
    const std::string record = utils::ToolsFP11::compressStringToString64(
        std::string("20$Map_1$2$0$100$0$0$0$0$1700000000\xC2\xA3{}") + "\xC2\xB5" + "$Skeleton 5\xC2\xA3" +
        "c 1 55 10 5$");
    std::string error;
    auto pieces = ReplayReader::splitWaveRecord(record, error);
    ASSERT_TRUE(pieces) << error;
    EXPECT_EQ(pieces->second,
              "$Skeleton 5\xC2\xA3"
              "c 1 55 10 5$");
    for (const std::string& bad :
         {std::string("not base64 !"), utils::ToolsFP11::compressStringToString64("no separator"),
          utils::ToolsFP11::compressStringToString64("a\xC2\xB5"
                                                     "b\xC2\xB5"
                                                     "c")}) {
        EXPECT_FALSE(ReplayReader::splitWaveRecord(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    MultiReplayMgr::Start s;
    s.onDone = [&] { ++m.done; };
    EXPECT_EQ(MultiReplayMgr::startFromWaveRecord(*m.r.game, "garbage", s), nullptr);
    EXPECT_EQ(m.done, 1);
    EXPECT_TRUE(MultiReplayMgr::startFromWaveRecord(*m.r.game, record, s));
}

TEST(OpponentReplay, TheFogLiftsCellByCellWithTilesForEachNeighbourhood) {
    brast::multiplayer::ReplayFog fog(4, 3, 30, 24);
    EXPECT_EQ(fog.width(), 6);
    EXPECT_EQ(fog.height(), 9);
    EXPECT_EQ(fog.tileCode(3, 3), "111111111");
    EXPECT_TRUE(fog.clear(3, 3));
    EXPECT_FALSE(fog.clear(3, 3));
    EXPECT_FALSE(fog.clear(6, 0));
    // Each neighbour sees the clear cell on its side of the code.
    EXPECT_EQ(fog.tileCode(3, 3), "111101111");
    EXPECT_EQ(fog.tileCode(2, 2), "111111110");
    EXPECT_EQ(fog.tileCode(4, 4), "011111111");
    EXPECT_EQ(fog.tileCode(2, 3), "111111101");
    // A cell whose whole neighbourhood is clear loses its tile.
    for (int i = 2; i <= 4; ++i)
        for (int j = 2; j <= 4; ++j) fog.clear(i, j);
    EXPECT_EQ(fog.tileCode(3, 3), "");
    // The picture: clear in the middle of the clear block, fog beside it.
    EXPECT_EQ(fog.pixelAt(3 * 30 + 15, 3 * 24 + 12) >> 24, 0u);
    EXPECT_GT(fog.pixelAt(0 * 30 + 15, 0 * 24 + 12) >> 24, 100u);
    // revealPlus: the map cell and its four sides, not the corners.
    brast::multiplayer::ReplayFog plus(5, 5, 30, 24);
    EXPECT_EQ(plus.revealPlus(2, 2).size(), 5u);
    EXPECT_FALSE(plus.mapCellFogged(2, 1));
    EXPECT_TRUE(plus.mapCellFogged(1, 1));
    EXPECT_TRUE(plus.mapCellFogged(-5, 0));
}

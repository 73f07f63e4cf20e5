// ctest-label: mapplay
// Whole maps played headless through the map being played and its level manager: the switchback map won
// by a scripted defence and lost by an empty one, its end popups answered, the autosave points of its
// twenty waves, restarts, the freeze and the teardown, and the same battle at two speeds.
#include "tests/support/MapRunner.hpp"

#include "brast/game/GUIIngameBanner.hpp"
#include "brast/game/GUIMonsterLevelUp.hpp"
#include "brast/rules/PlayerSkills.hpp"
#include "db/ASkillsRow.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/events/LvlDEvent.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using map_runner::MapRunner;
using map_runner::Options;

namespace {

constexpr int kSwitchback = 22;
// Every monster of the switchback map's twenty waves.
constexpr int kSwitchbackMonsters = 200;
constexpr double kSeasonedDamage = 300;

int count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

std::vector<std::string> autosaves(const MapRunner& r) {
    std::vector<std::string> out;
    for (const auto& c : r.saves->calls)
        if (c.rfind("autoSave", 0) == 0) out.push_back(c);
    return out;
}

// A saved-game text as the writer makes it: its third field the next wave, its fourth the difficulty.
void writeSavedTexts(MapRunner& r) {
    r.links().saves->writeText = [&r] {
        return "tester$Map_22$" + std::to_string(r.lvlMg().currentWave() + 2) + "$0$lives" +
               std::to_string(r.lvlMg().livesLeft());
    };
}

}  // namespace

TEST(MapPlay, ScriptedDefenceWinsTheSwitchbackAndGoesToTheLootWheel) {
    MapRunner r(Options::map(kSwitchback, 4));
    r.equipPlayer(kSeasonedDamage);
    r.start();
    ASSERT_EQ(r.lvlMg().nbWaves(), 20);
    EXPECT_TRUE(r.lvlMg().authoredWaves());
    const auto out = r.play(map_runner::switchbackDefence);
    EXPECT_TRUE(out.won);
    EXPECT_FALSE(out.lost);
    EXPECT_EQ(out.wavesPlayed, 20);
    EXPECT_EQ(out.lives, 10);
    EXPECT_EQ(out.kills, kSwitchbackMonsters);
    EXPECT_GT(out.gold, 0);
    // The banners of each solo wave's end, none once the last wave was called.
    const auto& banners = r.clock().bannersShown();
    EXPECT_EQ(banners.front(), "Wave 1 complete !");
    EXPECT_NE(std::find(banners.begin(), banners.end(), "Perfect Wave !"), banners.end());
    EXPECT_NE(std::find(banners.begin(), banners.end(), "Wave 19 complete !"), banners.end());
    EXPECT_EQ(std::find(banners.begin(), banners.end(), "Wave 20 complete !"), banners.end());
    // The monster level-up notices followed the banners (their rule is tested on its own below): levels
    // 2 to 5 of the twenty waves.
    ASSERT_FALSE(r.clock().levelUpsShown().empty());
    for (int level : r.clock().levelUpsShown()) {
        EXPECT_GE(level, 2);
        EXPECT_LE(level, 5);
    }
    // The won popup, held 30 frames; then the XP summary question, the reward popup and the loot wheel.
    ASSERT_NE(r.popups().openPopup(), nullptr);
    EXPECT_EQ(r.popups().openPopup()->kind, "PopupWonMap");
    EXPECT_EQ(r.popups().openPopup()->text, "_SOLO_ENDGAME_YOUWON");
    EXPECT_EQ(r.popups().openPopup()->heldFrames, 30);
    EXPECT_TRUE(r.clock().paused());
    r.frames(31);
    ASSERT_TRUE(r.popups().answerOpen(true));
    EXPECT_EQ(r.popups().openPopup()->text, "_WATCH_XP_SUMMARY_");
    ASSERT_TRUE(r.popups().answerOpen(true));
    EXPECT_EQ(r.popups().openPopup()->kind, "PopupRewardXP won");
    ASSERT_TRUE(r.popups().answerOpen(true));
    EXPECT_EQ(r.popups().calls.back(), "gotoLootWheel " + std::to_string(r.game->level()));
}

TEST(MapPlay, EmptyDefenceLosesAndARestartStartsTheMapAfresh) {
    MapRunner r(Options::map(kSwitchback, 4));
    r.start();
    const int startGold = r.player()->wood();
    const auto out = r.play();
    EXPECT_TRUE(out.lost);
    EXPECT_FALSE(out.won);
    EXPECT_EQ(out.lives, 0);
    EXPECT_LT(out.kills, 50) << "the map's ballista alone holds nothing";
    // A defeat shows once and pays nothing more: the map is ending.
    r.lvlMg().loseLives(5);
    EXPECT_EQ(count(r.popups().calls, "PopupLostMap _SOLO_ENDGAME_YOULOST_FREESHOWPATH"), 1);
    EXPECT_EQ(r.lvlMg().livesLeft(), 0);
    // Answered after its 30 held frames (the map is torn down by then): the reward popup, then restart.
    r.frames(31);
    EXPECT_EQ(r.game->civMap(), nullptr);
    ASSERT_TRUE(r.popups().answerOpen(false));
    EXPECT_EQ(r.popups().openPopup()->kind, "PopupRewardXP lost");
    ASSERT_TRUE(r.popups().answerOpen(true));
    // The map never saved: it starts from its beginning.
    r.frame();
    ASSERT_TRUE(r.game->gameReady());
    EXPECT_FALSE(r.game->hasSavedGame());
    EXPECT_EQ(count(r.saves->calls, "restore"), 0);
    EXPECT_EQ(r.lvlMg().currentWave(), -1);
    EXPECT_EQ(r.lvlMg().nbWaves(), 20);
    EXPECT_EQ(r.lvlMg().livesLeft(), 10);
    EXPECT_TRUE(r.lvlMg().monstersKilled().empty());
    EXPECT_EQ(r.player()->wood(), startGold);
    EXPECT_FALSE(r.clock().paused());
    EXPECT_EQ(r.game->getGui()->livesShown, 10);
    // And it is played again.
    r.launchNextWave();
    EXPECT_EQ(r.lvlMg().currentWave(), 0);
    EXPECT_TRUE(brast::lvld::Wave::isWaveRunning());
}

TEST(MapPlay, AutosaveAtTheEndsOfWavesNineFourteenAndNineteenOnly) {
    MapRunner r(Options::map(kSwitchback, 8));
    r.equipPlayer(kSeasonedDamage);
    writeSavedTexts(r);
    r.start();
    const auto out = r.play(map_runner::switchbackDefence);
    ASSERT_TRUE(out.won);
    EXPECT_EQ(autosaves(r), (std::vector<std::string>{"autoSave 10", "autoSave 15", "autoSave 20"}));
    // Each save is stored as the slot's saved game and attached to the map, with its notice.
    EXPECT_EQ(count(r.saves->calls, "store tester$Map_22$10$0$lives10"), 1);
    EXPECT_EQ(count(r.saves->calls, "store tester$Map_22$20$0$lives10"), 1);
    EXPECT_EQ(count(r.popups().calls, "notice _SOLO_INGAME_SAVED"), 3);
    EXPECT_EQ(r.game->savedWave(), 20);
    EXPECT_TRUE(r.game->hasSavedGame());
    // A restart now resumes from the attached save: the text goes to the saved-game reader.
    r.frames(6);
    r.game->restartGame();
    r.frame();
    EXPECT_EQ(r.saves->calls.back(), "restore tester$Map_22$20$0$lives10");
}

TEST(MapPlay, ANineWaveMapNeverAutosaves) {
    MapRunner r(Options::map(101, 8));
    r.start();
    r.lvlMg().cheatSetLives(100000);
    ASSERT_EQ(r.lvlMg().nbWaves(), 9);
    const auto out = r.play();
    // Every monster escaped, the lives were enough: the map is won after its last wave.
    EXPECT_TRUE(out.won);
    EXPECT_EQ(out.kills, 0);
    EXPECT_TRUE(autosaves(r).empty());
}

TEST(MapPlay, AnAutosaveWhileAWaveCalledEarlyRunsIsSkippedAndTheNextPointSaves) {
    MapRunner r(Options::map(kSwitchback, 4));
    r.equipPlayer(kSeasonedDamage);
    writeSavedTexts(r);
    std::vector<std::size_t> monstersWhenWritten;
    r.links().saves->writeText = [&] {
        monstersWhenWritten.push_back(brast::lvld::sprites::monsters::AMonster::livingMonsters().size());
        return std::string("tester$Map_22$") + std::to_string(r.lvlMg().currentWave() + 2) + "$0";
    };
    r.start();
    // Waves 1 to 7 played out; wave 8 called, and wave 9 called while wave 8 still runs.
    auto defence = [](MapRunner& m, int) { map_runner::switchbackDefence(m, 0); };
    while (r.lvlMg().currentWave() < 6) {
        if (!brast::lvld::Wave::isWaveRunning() && !r.lvlMg().waveLoading()) {
            defence(r, 0);
            r.launchNextWave();
        }
        r.frame();
    }
    while (brast::lvld::Wave::isWaveRunning()) r.frame();
    r.launchNextWave();  // wave 8
    r.frames(20);
    r.launchNextWave();  // wave 9, early
    ASSERT_EQ(brast::lvld::Wave::runningWaves(), 2);
    while (brast::lvld::Wave::isWaveRunning()) r.frame();
    // Wave 8's end came while wave 9 ran: that autosave is skipped; wave 9's end saves before wave 10.
    EXPECT_EQ(autosaves(r), (std::vector<std::string>{"autoSave skipped 10: a wave runs", "autoSave 10"}));
    EXPECT_EQ(monstersWhenWritten, (std::vector<std::size_t>{0}));
    EXPECT_EQ(r.game->savedWave(), 10);
}

TEST(MapPlay, TeardownLeavesNoListenerAndNoSpriteBehind) {
    MapRunner r(Options::map(kSwitchback, 4));
    r.equipPlayer(kSeasonedDamage);
    r.start();
    std::vector<std::weak_ptr<brast::lvld::sprites::monsters::AMonster>> monsters;
    for (int k = 0; k < 3; ++k)
        for (const auto& s : r.lvlMg().waveAt(k)->spawns()) monsters.push_back(s.monster);
    map_runner::switchbackDefence(r, 0);
    r.launchNextWave();
    r.frames(60);
    r.launchNextWave();
    r.frames(30);
    ASSERT_FALSE(r.standing().empty());
    ASSERT_FALSE(brast::lvld::sprites::monsters::AMonster::livingMonsters().empty());
    const auto towers = r.builtLinks();
    // Defeat: frozen behind its half-resolution picture, torn down on the sixth frame event.
    r.lvlMg().loseLives(r.lvlMg().livesLeft());
    ASSERT_TRUE(r.game->destroying());
    const auto& picture = r.game->snapshot();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->bitmapData()->width(), 512);
    EXPECT_EQ(picture->bitmapData()->height(), 384);
    EXPECT_DOUBLE_EQ(picture->scaleX(), 2);
    EXPECT_EQ(picture->parent(), r.stage.get());
    EXPECT_EQ(r.game->parent(), nullptr);
    for (int k = 1; k <= 5; ++k) {
        r.frame();
        EXPECT_NE(r.game->civMap(), nullptr) << "frame " << k;
    }
    r.frame();
    EXPECT_EQ(r.game->civMap(), nullptr);
    for (const auto& w : towers) EXPECT_TRUE(w.expired());
    for (const auto& w : monsters) EXPECT_TRUE(w.expired());
    // Leaving the map: the registry holds what it held before the map, and the slot's save is cleared.
    r.game->destroy();
    EXPECT_EQ(tools::ListenerMgr::gI().countAll(), r.listenersBefore);
    EXPECT_EQ(r.saves->calls.back(), "clear");
    EXPECT_EQ(brast::game::AGameContent::getCurrent(), nullptr);
    EXPECT_EQ(brast::lvld::ALvlD::getCurrent(), nullptr);
    EXPECT_EQ(brast::game::LvlMg::gI(), nullptr);
}

TEST(MapPlay, TheSameSeedGivesTheSameBattleAtSpeedOneAndTwo) {
    auto run = [](int speed) {
        MapRunner r(Options::map(kSwitchback, speed, 11));
        r.equipPlayer(kSeasonedDamage);
        r.start();
        return r.play(map_runner::switchbackDefence);
    };
    const auto x1 = run(1);
    const auto x2 = run(2);
    EXPECT_TRUE(x1.won);
    EXPECT_EQ(x1.digest, x2.digest);
    EXPECT_EQ(x1.gold, x2.gold);
    EXPECT_EQ(x1.kills, x2.kills);
    EXPECT_EQ(x1.ticks, x2.ticks);
}

TEST(MapPlay, TheLevelUpNoticeIsDueBeforeEveryFifthWave) {
    MapRunner r(Options::map(kSwitchback));
    r.start();
    auto& clock = r.clock();
    struct Case {
        int currentWave;
        bool force;
        int shown;  // the level number shown, 0 for none
    };
    // No wave runs: n = currentWave + 2 is the coming wave.
    for (const Case& c :
         std::vector<Case>{{3, false, 2}, {4, false, 0}, {8, false, 3}, {4, true, 2}, {-1, true, 1}}) {
        r.lvlMg().setCurrentWave_WithoutGoldGain(c.currentWave);
        const auto before = clock.levelUpsShown().size();
        clock.showMonsterLevelUp(c.force);
        if (c.shown == 0) {
            EXPECT_EQ(clock.levelUpsShown().size(), before) << c.currentWave;
            continue;
        }
        ASSERT_EQ(clock.levelUpsShown().size(), before + 1) << c.currentWave;
        EXPECT_EQ(clock.levelUpsShown().back(), c.shown) << c.currentWave;
        EXPECT_EQ(clock.lastLevelUp()->parent(), r.game->getGui().get());
        EXPECT_EQ(clock.lastLevelUp()->line(2), "Monster level " + std::to_string(c.shown));
    }
    // The notice plays its art and leaves the HUD.
    auto notice = clock.lastLevelUp();
    r.frames(120);
    EXPECT_EQ(notice->parent(), nullptr);
    // Banners wait in order; after the last wave is called none is shown.
    r.lvlMg().setCurrentWave_WithoutGoldGain(2);
    clock.queueWaveCompleteBanner(3);
    clock.queuePerfectWaveBanner(6);
    clock.showNextBanner(true);
    EXPECT_EQ(clock.bannersShown().back(), "Wave 3 complete !");
    EXPECT_EQ(clock.bannerQueue().size(), 1u);
    r.frames(60);
    EXPECT_EQ(clock.bannersShown().back(), "Perfect Wave !");
    r.lvlMg().setCurrentWave_WithoutGoldGain(19);
    clock.queueWaveCompleteBanner(20);
    const auto shown = clock.bannersShown().size();
    clock.showNextBanner(true);
    EXPECT_EQ(clock.bannersShown().size(), shown);
}

TEST(MapPlay, APauseStopsTheRestOfTheFramesTicks) {
    MapRunner r(Options::map(kSwitchback, 8));
    r.start();
    int ticks = 0;
    auto onTick = platform::makeListener([&](platform::Event&) {
        if (++ticks == 3) r.clock().switchPause(true);
    });
    tools::ListenerMgr::gI().addListener(r.game->lvlD(), tools::events::LvlDEvent::DO_ACTION, onTick, "test");
    const int before = r.clock().tickCount();
    r.frame();
    EXPECT_EQ(r.clock().tickCount() - before, 3);
    r.frame();
    EXPECT_EQ(ticks, 3);
    r.clock().switchPause(false);
    r.frame();
    EXPECT_EQ(ticks, 11);
    tools::ListenerMgr::gI().destroyGroup("test");
}

TEST(MapPlay, LivesSkillInterestAndTheSavedGamesHead) {
    // The lives skill gives 3: 13 lives; losing 14 at once shows the defeat once, with 0 on the HUD.
    {
        MapRunner r(Options::map(kSwitchback));
        db::ASkillsRow row;
        row.set("lives", 3);
        row.set("interests", 1);
        row.set("pointsTotal", 10);
        r.player()->skills()->initFromRow(row);
        r.start();
        EXPECT_EQ(r.lvlMg().livesLeft(), 13);
        EXPECT_EQ(r.lvlMg().livesMax(), 13);
        // Interest at the first rank (3 %, capped at 50).
        for (const auto& [gold, gain] : std::vector<std::pair<int, int>>{{1000, 30}, {2000, 50}, {10, 0}}) {
            r.player()->resetResources(gold, 0, false);
            r.lvlMg().endOfWave();
            EXPECT_EQ(r.player()->wood(), gold + gain) << gold;
        }
        EXPECT_TRUE(r.lvlMg().loseLivesCount(14));
        r.lvlMg().loseLives(1);
        EXPECT_EQ(r.lvlMg().livesLeft(), 0);
        EXPECT_EQ(r.game->getGui()->livesShown, 0);
        int lost = 0;
        for (const auto& p : r.popups().popups) lost += p.kind == "PopupLostMap";
        EXPECT_EQ(lost, 1);
        // At 0 lives a wave's end pays no interest.
        r.player()->resetResources(1000, 0, false);
        r.lvlMg().endOfWave();
        EXPECT_EQ(r.player()->wood(), 1000);
    }
    // A resumed map: the saved text's fourth field "1" makes it hardcore, its third is the next wave.
    {
        Options o = Options::map(kSwitchback);
        o.savedGame = "tester$Map_22$15$1$x";
        MapRunner r(o);
        r.start();
        EXPECT_TRUE(r.game->hardcore());
        EXPECT_EQ(r.game->savedWave(), 15);
        EXPECT_EQ(r.saves->calls.back(), "restore tester$Map_22$15$1$x");
        // Resumed: the level-up notice shows at once, forced.
        EXPECT_EQ(r.clock().levelUpsShown().size(), 1u);
    }
}

TEST(MapPlay, ZoomStaysWithinItsBoundsAndShowsTheBallistaButton) {
    MapRunner r(Options::map(kSwitchback));
    r.start();
    // Its own background is not loaded here: the map stands on the plain ground.
    auto map =
        std::dynamic_pointer_cast<platform::DisplayObjectContainer>(r.game->civMap()->mapFlashSprite());
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->getChildByName("mcBG"), nullptr);
    EXPECT_EQ(map->getChildAt(0)->name(), "mcBG");
    auto& g = *r.game;
    g.changeZoom(3, {0, 0});
    EXPECT_DOUBLE_EQ(g.zoom(), 1.06);
    EXPECT_TRUE(g.getGui()->ballistaButtonShown);
    g.changeZoom(-1.5, {0, 0});
    EXPECT_DOUBLE_EQ(g.zoom(), 1.03);
    EXPECT_FALSE(g.getGui()->ballistaButtonShown);
    g.changeZoom(-100, {0, 0});
    EXPECT_DOUBLE_EQ(g.zoom(), brast::game::GameContent::MIN_ZOOM);
    g.changeZoom(100, {100, 100});
    EXPECT_DOUBLE_EQ(g.zoom(), brast::game::GameContent::MAX_ZOOM);
}

TEST(MapPlay, TheCampaignTablesGiveTheWaveCountsAndTheFirstMapsBonus) {
    struct Case {
        int map;
        bool hardcore;
        int waves;
        int bonus;            // the monster base bonus level, rounded
        std::size_t notices;  // level-up notices shown at the start
    };
    // Map 13 (position 3) plays 4 waves in normal and its 6 authored ones in hardcore; map 6 (position 2)
    // has the base bonus 1.2 whatever its authored field, shown at once; in hardcore 2.4 is added.
    for (const Case& c : std::vector<Case>{{13, false, 4, 0, 0},
                                           {13, true, 6, 2, 1},
                                           {6, false, 8, 1, 1},
                                           {6, true, 8, 4, 1},
                                           {22, false, 20, 0, 0}}) {
        Options o = Options::map(c.map);
        o.hardcore = c.hardcore;
        MapRunner r(o);
        r.links().campaignEntry =
            [](const std::string& id) -> std::optional<brast::game::GameLinks::CampaignEntry> {
            brast::game::GameLinks::CampaignEntry e;
            if (id == MapRunner::mapId(13))
                e = {3, std::nullopt, 2.4, 4, 6};
            else if (id == MapRunner::mapId(6))
                e = {2, 1.2, 2.4, 8, 8};
            else
                return std::nullopt;
            return e;
        };
        r.start();
        EXPECT_EQ(r.lvlMg().nbWaves(), c.waves) << c.map << " " << c.hardcore;
        EXPECT_EQ(r.game->monsterBaseBonusLvl(), c.bonus) << c.map << " " << c.hardcore;
        EXPECT_EQ(r.clock().levelUpsShown().size(), c.notices) << c.map << " " << c.hardcore;
    }
}

TEST(MapPlay, ALostMapWithHelpLayoutsShowsThemAndEndsOnTheRewardPopup) {
    MapRunner r(Options::map(kSwitchback, 4));
    std::vector<int> built;
    r.links().hasHelpScreenData = [](const std::string& name, int index) {
        return name == "Map_22" && index < 2;
    };
    r.links().showHelpScreenData = [&](const std::string&, int index) {
        built.push_back(index);
        return index < 2 ? 5 + index : -9;
    };
    r.start();
    r.play();
    ASSERT_NE(r.popups().openPopup(), nullptr);
    EXPECT_EQ(r.popups().openPopup()->text, "_SOLO_ENDGAME_YOULOST_SHOWHELP");
    EXPECT_TRUE(r.popups().openPopup()->yesNo);
    r.frames(31);
    ASSERT_TRUE(r.popups().answerOpen(true));
    // Layout 0: the map shown again over its picture, not started, with the example-defence panel.
    EXPECT_EQ(built, (std::vector<int>{0}));
    EXPECT_EQ(r.game->parent(), r.stage.get());
    EXPECT_NE(r.game->civMap(), nullptr);
    EXPECT_FALSE(r.game->gameReady());
    EXPECT_EQ(r.popups().calls.back(), "GUIExampleDefense 5");
    EXPECT_NE(r.game->getGameContainer()->getChildByName("mcHelpScreenData"), nullptr);
    // A tap shows layout 1 on the same map; the next tap opens the reward popup of a lost map.
    const int ticks = r.clock().tickCount();
    platform::MouseEvent tap(platform::MouseEvent::CLICK);
    r.game->getGameContainer()->dispatchEvent(tap);
    EXPECT_EQ(built, (std::vector<int>{0, 1}));
    EXPECT_EQ(r.popups().calls.back(), "GUIExampleDefense 6");
    platform::MouseEvent tapAgain(platform::MouseEvent::CLICK);
    r.game->getGameContainer()->dispatchEvent(tapAgain);
    r.frames(10);
    EXPECT_EQ(r.clock().tickCount(), ticks);
    ASSERT_NE(r.popups().openPopup(), nullptr);
    EXPECT_EQ(r.popups().openPopup()->kind, "PopupRewardXP lost");
    // Leaving from there clears the slot's save and leaves nothing behind.
    ASSERT_TRUE(r.popups().answerOpen(false));
    EXPECT_EQ(r.popups().calls.back(), "gotoMainMenu");
    r.game->destroy();
    EXPECT_EQ(tools::ListenerMgr::gI().countAll(), r.listenersBefore);
}

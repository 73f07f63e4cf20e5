// ctest-label: campaign
// The autosave of a map played headless: written at the end of wave 9, it names wave 10; a fresh game
// started from it goes on from wave 10 with the same buildings, gold, lives and spell cool-downs.
#include "tests/support/MapRunner.hpp"

#include <gtest/gtest.h>

#include "brast/game/CampaignLinks.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/game/ScreenData.hpp"
#include "brast/lvld/sprites/ballista/ABaseShooter.hpp"
#include "brast/lvld/sprites/spells/SpellCooldowns.hpp"
#include "platform/events/ErrorLog.hpp"
#include "tests/support/StaticStateReset.hpp"
#include "tests/support/TempDir.hpp"
#include "tools/system/AppFolders.hpp"

#include <filesystem>
#include <fstream>

using brast::game::CampaignLinks;
using brast::game::ScreenData;
using brast::lvld::sprites::spells::SpellCooldowns;
using map_runner::MapRunner;

namespace {

// The records of a saved-game text, sorted (a restore puts the mini ballistae after the walls).
std::vector<std::string> recordsOf(const std::string& text) {
    std::string error;
    auto d = ScreenData::parse(text, error);
    // A fatal assertion cannot be used in a function that returns a value. An unreadable text
    // therefore records a failure and gives an empty list.
    EXPECT_TRUE(d) << error;
    std::vector<std::string> out;
    if (d)
        for (const auto& r : d->records) out.push_back(r.toText());
    // Sorting keeps duplicates, so a building restored twice still makes the lists differ.
    std::sort(out.begin(), out.end());
    return out;
}

// The order Firebolt, Freeze, Berserk has to match the cool-downs in ScreenData, because the
// arrays are compared as a whole.
std::array<std::int64_t, 3> cooldownsNow() {
    return {SpellCooldowns::remaining(SpellCooldowns::Firebolt),
            SpellCooldowns::remaining(SpellCooldowns::Freeze),
            SpellCooldowns::remaining(SpellCooldowns::Berserk)};
}

// A campaign map with the campaign's human player, saved games and tables.
std::unique_ptr<MapRunner> campaignMap(int number) {
    auto o = map_runner::Options::map(number);
    o.slotPlayer = [] { return std::make_shared<brast::game::HumanPlayer>("", -1); };
    auto r = std::make_unique<MapRunner>(o);
    // Installed after the runner is built and before it starts, so the campaign's links are in
    // place when the map begins.
    CampaignLinks::install(brast::game::GameLinks::get());
    r->start();
    return r;
}

// The switchback map (seventeen of its twenty waves in normal difficulty) with the campaign's human
// player, saved games and tables.
std::unique_ptr<MapRunner> campaignRunner(std::optional<std::string> savedGame = std::nullopt) {
    auto o = map_runner::Options::map(22, 4);
    o.slotPlayer = [] { return std::make_shared<brast::game::HumanPlayer>("", -1); };
    // Left empty for a new game; otherwise the map starts from this text.
    o.savedGame = std::move(savedGame);
    auto r = std::make_unique<MapRunner>(o);
    CampaignLinks::install(brast::game::GameLinks::get());
    r->equipPlayer(300);  // a seasoned player, as the switchback's own tests play it
    r->start();
    return r;
}

// Plays two games one after the other in the same process: the first until it saves, the second
// from that text. What the first leaves behind is copied into locals, because its runner is
// destroyed at the end of the inner block.
TEST(SavedGameRestore, TheAutosaveBeforeWave10GoesOnFromWave10) {
    // Declared first, so it is destroyed last, after the runners of the test.
    test_support::StaticStateReset clean;
    std::string saved;
    std::int32_t gold = 0;
    int lives = 0;
    std::array<std::int64_t, 3> cooldowns{};
    {
        auto r = campaignRunner();
        ASSERT_TRUE(dynamic_cast<brast::game::HumanPlayer*>(r->player().get()))
            << "the slot's human player plays";
        // The map needs a tenth wave, or there would be nothing to go on with.
        ASSERT_GE(r->lvlMg().nbWaves(), 10);
        // The defence builds and calls the next wave on the first tick without a wave, until the autosave.
        auto onTick = platform::makeListener([&r](platform::Event&) {
            auto& m = r->lvlMg();
            // Waves count from 0 here, so 8 is wave 9. Casting this late leaves cool-downs still
            // running when the autosave is written.
            if (m.currentWave() == 8 && !r->game->hasSavedGame()) {
                // While wave 9 runs, two spells are cast each time they are ready.
                SpellCooldowns::startCooldown(SpellCooldowns::Firebolt);
                SpellCooldowns::startCooldown(SpellCooldowns::Berserk);
            }
            // Waits until no wave is running or loading, so that each pause launches one wave and
            // not another on every tick.
            if (r->ended() || r->game->hasSavedGame() || brast::lvld::Wave::isWaveRunning() ||
                m.waveLoading())
                return;
            // The defence is built for the wave about to be launched. Before the first wave the
            // current one is -1, which gives 0.
            map_runner::switchbackDefence(*r, m.currentWave() + 1);
            r->launchNextWave();
        });
        // The listener holds a reference to the runner. The group name "test" is what allows it to
        // be removed below, before the runner goes.
        tools::ListenerMgr::gI().addListener(r->game->lvlD(), tools::events::LvlDEvent::DO_ACTION, onTick,
                                             "test");
        // The frame limit turns a game that never saves into a failed test instead of an endless
        // loop.
        for (int f = 0; f < 200000 && !r->game->hasSavedGame() && !r->ended(); ++f) r->frame();
        tools::ListenerMgr::gI().destroyGroup("test");
        ASSERT_TRUE(r->game->hasSavedGame()) << "no autosave was written";
        // Text, gold, lives and cool-downs are all taken with no frame in between, so they
        // describe the same moment.
        saved = *r->game->savedScreenData();
        gold = r->player()->wood();
        lives = r->player()->livesLeft;
        cooldowns = cooldownsNow();
        EXPECT_EQ(r->lvlMg().currentWave(), 8) << "written at the end of wave 9";
    }
    std::string error;
    const auto data = ScreenData::parse(saved, error);
    ASSERT_TRUE(data) << error;
    // The text counts waves from 1 and names the next one: current index 8 is wave 9, so "10" is
    // written.
    EXPECT_EQ(data->fields()[2], "10");
    EXPECT_FALSE(data->hardcore);
    EXPECT_EQ(data->gold, gold);
    EXPECT_EQ(data->lives, lives);
    EXPECT_EQ(data->cooldowns, cooldowns);
    // Firebolt must still be cooling down, or comparing the cool-downs after the restore could
    // pass on zeros alone.
    EXPECT_GT(data->cooldowns[0], 0) << saved;
    EXPECT_GT(data->records.size(), 3u) << saved;
    EXPECT_FALSE(data->kills.empty()) << saved;

    auto fresh = campaignRunner(saved);
    EXPECT_FALSE(fresh->game->hardcore()) << "the difficulty of the text";
    // The restored game stands on the last finished wave, not the next one, so that launching
    // moves it from 8 to 9.
    EXPECT_EQ(fresh->lvlMg().currentWave(), 8);
    EXPECT_EQ(fresh->player()->wood(), gold);
    EXPECT_EQ(fresh->player()->livesLeft, lives);
    // Compared before the test runs a frame of the new game, so the saved values are expected back
    // unchanged.
    EXPECT_EQ(cooldownsNow(), cooldowns);
    // Saving the restored game again allows the buildings and kills to be compared as text with
    // the first save.
    const std::string again = CampaignLinks::writeSavedGame();
    EXPECT_EQ(recordsOf(again), recordsOf(saved)) << "the same buildings";
    // Compares everything from the separator to the end. If the separator were missing, substr
    // would throw and the test would fail.
    EXPECT_EQ(again.substr(again.find(ScreenData::KILLS_SEPARATOR)),
              saved.substr(saved.find(ScreenData::KILLS_SEPARATOR)))
        << "the same kills";
    fresh->launchNextWave();
    EXPECT_EQ(fresh->lvlMg().currentWave(), 9) << "the next wave launched is wave 10";
    using brast::lvld::sprites::monsters::AMonster;
    // Monsters need not appear in the frame of the launch, so up to 300 frames are allowed for the
    // first one.
    for (int f = 0; f < 300 && AMonster::livingMonsters().empty(); ++f) fresh->frame();
    EXPECT_TRUE(brast::lvld::Wave::isWaveRunning());
    EXPECT_FALSE(AMonster::livingMonsters().empty()) << "wave 10 comes onto the map";
}

TEST(SavedGameRestore, HelpLayoutsStandWholeOnTheirMaps) {
    test_support::StaticStateReset clean;
    // For each layout, the number of sellable buildings expected. Map 6 has three layouts and map
    // 1 has five.
    const std::pair<int, std::vector<std::size_t>> maps[] = {{6, {5, 7, 10}}, {1, {3, 4, 11, 15, 20}}};
    for (const auto& [number, built] : maps) {
        auto r = campaignMap(number);
        const std::string name = "Map_" + std::to_string(number);
        for (std::size_t i = 0; i < built.size(); ++i) {
            std::string error;
            const auto layout = ScreenData::parse(
                *brast::game::MapsCatalog::getHelpScreenData(name, static_cast<int>(i)), error);
            ASSERT_TRUE(layout) << error;
            // The layouts follow each other on one running map, and only the first call passes
            // true. Each has to replace the one before: map 6's second must leave 7 sellable
            // buildings, not 5 + 7 = 12.
            r->game->showScreenData(static_cast<int>(i), i == 0);
            std::size_t own = 0, preplaced = 0;
            for (const auto& sprite : r->player()->sprites()) {
                const auto* b = dynamic_cast<const brast::lvld::sprites::ABuilding*>(sprite.get());
                // The base shooter is also a building but has no record in the layout, so counting
                // it would break the total below.
                if (!b || dynamic_cast<const brast::lvld::sprites::ballista::ABaseShooter*>(b)) continue;
                (b->sellable ? own : preplaced)++;
            }
            EXPECT_EQ(own, built[i]) << name << " layout " << i;
            // Sellable and preplaced buildings together must match the records, so one that could
            // not be placed shows up here.
            EXPECT_EQ(own + preplaced, layout->records.size())
                << name << " layout " << i << ": every record stands";
        }
        // Map 7 has layouts 0 to 2. Asking for a fourth gives the code -9, whichever map is
        // running.
        EXPECT_EQ(r->links().showHelpScreenData("Map_7", 3), -9) << "no such layout";
        EXPECT_FALSE(r->links().hasHelpScreenData("Map_13", 0));
    }
}

TEST(SavedGameRestore, ARefusedSavedGameIsKeptAsideAndTheMapStartsAsItWas) {
    test_support::StaticStateReset clean;
    TempDir storage;
    // Set before the game starts, so the refused text lands in this temporary folder and the
    // search below finds only this test's files.
    tools::system::AppFolders::setStorageFolder(storage.path());
    std::vector<std::string> reports;
    // The sink writes into a local vector by reference, so it has to be removed before that vector
    // is gone.
    const int sink = platform::ErrorLog::addSink(
        [&reports](const platform::ErrorRecord& r) { reports.push_back(r.where + ": " + r.message); });
    // Two identical towers share the cell mi4 mj6. The first could stand there, but the second
    // meets it, which makes the whole text unacceptable.
    const std::string text =
        "10$Map_22$10$0$500$0$0$0$0$1798638785"
        "$TowerMage1 monster.Mage1 monster.Mage1 mi4 mj6 1 1 lv0 in0"
        "$TowerMage1 monster.Mage1 monster.Mage1 mi4 mj6 1 1 lv0 in0\xC2\xA3{}";
    auto r = campaignRunner(text);
    // Removed before the fatal assertion below, which could otherwise leave the test with the sink
    // still registered.
    platform::ErrorLog::removeSink(sink);
    // Had the text been applied, its wave 10 would have put the current wave at 8; -1 means none
    // has been launched.
    EXPECT_EQ(r->lvlMg().currentWave(), -1) << "nothing of the text was applied";
    std::size_t buildings = 0;
    for (const auto& sprite : r->player()->sprites())
        if (dynamic_cast<const brast::lvld::sprites::ABuilding*>(sprite.get()) &&
            !dynamic_cast<const brast::lvld::sprites::ballista::ABaseShooter*>(sprite.get()))
            ++buildings;
    EXPECT_EQ(buildings, 0u) << "no half-restored map: only the map's own ballista stands";
    // 500 is the gold in the text, so this shows that the refusal came before the gold was taken
    // over.
    EXPECT_NE(r->player()->wood(), 500);
    // One refusal gives one report, and the check is fatal because the first entry is read next.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("another building"), std::string::npos) << reports[0];
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(storage.path())) {
        // Searching backwards from position 0 tests for a prefix, so the name may go on after
        // REFUSED_FILE.
        if (e.path().filename().string().rfind(CampaignLinks::REFUSED_FILE, 0) != 0) continue;
        // Binary mode avoids any translation of line ends, so the file is compared byte for byte
        // with the refused text.
        std::ifstream in(e.path(), std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), text);
        ++kept;
    }
    EXPECT_EQ(kept, 1) << "the refused text is kept aside";
}

}  // namespace

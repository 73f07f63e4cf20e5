// ctest-label: campaign
// The autosave of a map played headless: written at the end of wave 9, it names wave 10; a fresh game
// started from it goes on from wave 10 with the same buildings, gold, lives and spell cool-downs.
#include "tests/support/MapRunner.hpp"

#include <gtest/gtest.h>

#include <tuple>

#include "brast/game/CampaignLinks.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/ScreenData.hpp"
#include "tests/support/StaticStateReset.hpp"

using brast::game::CampaignLinks;
using brast::game::ScreenData;
using map_runner::MapRunner;

namespace {

// The records of a saved-game text without its time, which two writes need not share.
std::vector<std::string> recordsOf(const std::string& text) {
    std::string error;
    auto d = ScreenData::parse(text, error);
    EXPECT_TRUE(d) << error;
    std::vector<std::string> out;
    if (d)
        for (const auto& r : d->records) out.push_back(r.toText());
    return out;
}

// A runner whose human player, saved games and campaign tables are the campaign's, on fifteen waves of
// four skeletons each (the sample maps hold fewer than ten waves).
std::unique_ptr<MapRunner> campaignRunner(map_runner::Options o, std::array<std::int64_t, 3>& cooldowns) {
    brast::game::PlayersMgr::makePlayer = [] { return std::make_shared<brast::game::HumanPlayer>("", -1); };
    auto r = std::make_unique<MapRunner>(o);
    CampaignLinks::install();
    CampaignLinks::spellCooldowns = [&cooldowns] { return cooldowns; };
    CampaignLinks::setSpellCooldowns = [&cooldowns](const std::array<std::int64_t, 3>& c) { cooldowns = c; };
    r->start();
    r->lvlMg().resetWaves();
    for (int k = 0; k < r->lvlMg().nbWaves(); ++k) r->lvlMg().waveAt(k)->fillDefault(4, "Skeleton");
    return r;
}

TEST(SavedGameRestore, TheAutosaveBeforeWave10GoesOnFromWave10) {
    test_support::StaticStateReset clean;
    std::array<std::int64_t, 3> cooldowns{0, 0, 0};
    std::string saved;
    int gold = 0, lives = 0;
    {
        auto r = campaignRunner(map_runner::Options::map(6, 4), cooldowns);
        std::vector<std::shared_ptr<brast::lvld::sprites::ABuilding>> kept;  // as the HUD keeps what it builds
        ASSERT_TRUE(dynamic_cast<brast::game::HumanPlayer*>(r->player().get())) << "the slot's human player plays";
        r->lvlMg().cheatSetLives(1000);
        for (int f = 0; f < 100000 && !r->game->hasSavedGame(); ++f) {
            auto& m = r->lvlMg();
            if (!brast::lvld::Wave::isWaveRunning() && !m.waveLoading()) {
                if (m.currentWave() == -1) {
                    for (auto [kind, i, j] : {std::tuple{"Archer", 5, 5}, {"Mage", 8, 5}, {"Footman", 11, 6}}) {
                        auto t = r->tower(kind, i, j);
                        ASSERT_TRUE(t) << kind;
                        kept.push_back(t);
                    }
                }
                if (m.currentWave() == 4) cooldowns = {120, 0, 33};
                r->launchNextWave();
            }
            r->frame();
        }
        ASSERT_TRUE(r->game->hasSavedGame()) << "no autosave was written";
        saved = *r->game->savedScreenData();
        gold = r->player()->wood();
        lives = r->player()->livesLeft;
        EXPECT_EQ(r->lvlMg().currentWave(), 8) << "written at the end of wave 9";
    }
    std::string error;
    const auto data = ScreenData::parse(saved, error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->fields()[2], "10");
    EXPECT_EQ(data->gold, gold);
    EXPECT_EQ(data->lives, lives);
    EXPECT_EQ(data->records.size(), 3u);
    EXPECT_EQ(data->cooldowns, (std::array<std::int64_t, 3>{120, 0, 33}));

    cooldowns = {0, 0, 0};
    auto o = map_runner::Options::map(6, 4);
    o.savedGame = saved;
    auto fresh = campaignRunner(o, cooldowns);
    EXPECT_EQ(fresh->lvlMg().currentWave(), 8);
    EXPECT_EQ(fresh->player()->wood(), gold);
    EXPECT_EQ(fresh->player()->livesLeft, lives);
    EXPECT_EQ(cooldowns, (std::array<std::int64_t, 3>{120, 0, 33}));
    const std::string again = CampaignLinks::writeSavedGame();
    EXPECT_EQ(recordsOf(again), recordsOf(saved)) << "the same buildings";
    EXPECT_EQ(again.substr(again.find(ScreenData::KILLS_SEPARATOR)), saved.substr(saved.find(ScreenData::KILLS_SEPARATOR)))
        << "the same kills";
    fresh->launchNextWave();
    fresh->frames(5);
    EXPECT_EQ(fresh->lvlMg().currentWave(), 9) << "the next wave launched is wave 10";
    EXPECT_TRUE(brast::lvld::Wave::isWaveRunning() || fresh->lvlMg().waveLoading());
}

}  // namespace

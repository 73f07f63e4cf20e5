// ctest-label: quality
// A developer build keeps a saved game of every end of wave beside the slot's own: the text names the
// next wave, and a map started from it goes on from there. Other builds write none.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brast/game/CampaignLinks.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/SavedGameLink.hpp"
#include "brast/game/ScreenData.hpp"
#include "brast/lvld/Wave.hpp"
#include "tests/support/MapRunner.hpp"
#include "tests/support/StaticStateReset.hpp"
#include "tools/GameConfig.hpp"

namespace {

// The slot's store as the tests see it: the developer copies it was handed.
class DevSavesStore : public brast::game::SavedGameLink {
  public:
    void storeSavedGame(const std::optional<std::string>&) override {}
    void storeDevGame(const std::string& text) override { devTexts.push_back(text); }
    std::vector<std::string> devTexts;
};

// The switchback map with the campaign's human player and saved games, its developer copies going to
// the store.
std::unique_ptr<map_runner::MapRunner> campaignMap(const std::shared_ptr<DevSavesStore>& store,
                                                   std::optional<std::string> savedGame = std::nullopt) {
    auto o = map_runner::Options::map(22, 4);
    o.slotPlayer = [] { return std::make_shared<brast::game::HumanPlayer>("", -1); };
    o.savedGame = std::move(savedGame);
    auto r = std::make_unique<map_runner::MapRunner>(o);
    r->links().saves = store;
    brast::game::CampaignLinks::install(brast::game::GameLinks::get());
    r->equipPlayer(300);  // a seasoned player, as the switchback's own tests play it
    r->start();
    return r;
}

// Plays the first wave to its end; the developer copies written meanwhile.
std::vector<std::string> firstWaveDevSaves(bool developerBuild) {
    tools::GameConfig::cheats = developerBuild;
    tools::GameConfig::debugLevel = developerBuild ? 3 : 0;
    auto store = std::make_shared<DevSavesStore>();
    auto r = campaignMap(store);
    map_runner::switchbackDefence(*r, 0);
    r->launchNextWave();
    for (int f = 0; f < 50000 && brast::lvld::Wave::isWaveRunning() && !r->ended(); ++f) r->frame();
    EXPECT_FALSE(brast::lvld::Wave::isWaveRunning());
    EXPECT_EQ(r->lvlMg().currentWave(), 0);
    return store->devTexts;
}

}  // namespace

TEST(DeveloperSaves, AWaveEndInADeveloperBuildWritesItsSaveAndTheMapStartsFromIt) {
    test_support::StaticStateReset clean;
    const auto texts = firstWaveDevSaves(true);
    ASSERT_EQ(texts.size(), 1u) << "one copy at the end of wave 1";
    std::string error;
    const auto data = brast::game::ScreenData::parse(texts[0], error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->fields()[2], "2") << "the next wave is wave 2";

    auto store = std::make_shared<DevSavesStore>();
    auto fresh = campaignMap(store, texts[0]);
    EXPECT_EQ(fresh->lvlMg().currentWave(), 0) << "wave 1 was played";
    fresh->launchNextWave();
    EXPECT_EQ(fresh->lvlMg().currentWave(), 1) << "the next wave launched is wave 2";
    tools::GameConfig::cheats = false;
    tools::GameConfig::debugLevel = 0;
}

TEST(DeveloperSaves, OtherBuildsWriteNone) {
    test_support::StaticStateReset clean;
    EXPECT_TRUE(firstWaveDevSaves(false).empty());
}

// ctest-label: campaign
// The developer options: the panel is filled only in developer configurations, its entries set the
// values they name, and without it every value keeps its default.
#include <gtest/gtest.h>

#include <map>

#include "brast/game/ACheatPanel.hpp"
#include "brast/game/DevOptions.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/rules/PlayerSkills.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tools/GameConfig.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/events/CheatEvent.hpp"

using brast::game::ACheatPanel;
using brast::game::ADevOptions;
using brast::game::DevOptions;

namespace {

// The developer tool's panel as a list of labelled entries.
class RecordingPanel : public ACheatPanel {
  public:
    // Keeps the handler under its label without calling it, so a test can play the developer's
    // typing later through texts[label].second.
    void addTextEntry(const std::string& label, const std::string& text, TextHandler h) override {
        labels.push_back(label);
        texts[label] = {text, std::move(h)};
    }
    void addButton(const std::string& label, ButtonHandler h) override {
        labels.push_back(label);
        buttons[label] = std::move(h);
    }
    void addCheckBox(const std::string& label, bool state, CheckHandler h) override {
        labels.push_back(label);
        checks[label] = {state, std::move(h)};
    }
    // The kind of entry is not passed, so the label is erased from all three maps; erasing a key a
    // map lacks does nothing.
    void removeEntry(const std::string& label) override {
        std::erase(labels, label);
        texts.erase(label);
        buttons.erase(label);
        checks.erase(label);
    }
    void clearEntries() override {
        labels.clear();
        texts.clear();
        buttons.clear();
        checks.clear();
    }
    // Keeps the order of adding, duplicates included, while the maps hold one entry per label, the
    // latest. In the maps, [] on a label never added makes a default entry instead of failing.
    std::vector<std::string> labels;
    std::map<std::string, std::pair<std::string, TextHandler>> texts;
    std::map<std::string, ButtonHandler> buttons;
    std::map<std::string, std::pair<bool, CheckHandler>> checks;
};

class DevOptionsTest : public test_support::StaticStateTest {
  protected:
    // The panel is installed after the base set-up, so nothing done there can replace it. gtest
    // builds a new fixture for each test, so each starts with an empty panel.
    void SetUp() override {
        StaticStateTest::SetUp();
        ACheatPanel::setCurrent(panel);
    }
    std::shared_ptr<RecordingPanel> panel = std::make_shared<RecordingPanel>();
};

TEST_F(DevOptionsTest, NothingOutsideDeveloperConfigurations) {
    // Each pair misses a condition: cheats off at level 3, cheats on but only level 1, and both
    // off. The tests below fill the panel with cheats on at level 2.
    for (auto [cheats, level] : {std::pair{false, 3}, std::pair{true, 1}, std::pair{false, 0}}) {
        tools::GameConfig::cheats = cheats;
        tools::GameConfig::debugLevel = level;
        DevOptions::onCheatPanelReady();
        DevOptions::showMenuEntries();
        DevOptions::showGameEntries();
        DevOptions options;
        options.onWaveChanged(8);
        EXPECT_TRUE(panel->labels.empty()) << cheats << " " << level;
    }
    EXPECT_FALSE(ADevOptions::NO_SPELL_COOLDOWN);
    EXPECT_FALSE(ADevOptions::WALLS_DURING_WAVE);
    EXPECT_EQ(ADevOptions::NB_WAVES, 15) << "the level manager's values are taken all the same";
    EXPECT_EQ(ADevOptions::NB_MONSTERS_W1, 6);
    EXPECT_EQ(ADevOptions::NB_MONSTERS_PER_WAVE, 2);
    EXPECT_EQ(ADevOptions::LEVEL_MONSTER_W1, 1);
    EXPECT_EQ(ADevOptions::LEVEL_MONSTER_PER_WAVE, 1);
}

TEST_F(DevOptionsTest, TheEntriesOfADeveloperBuild) {
    tools::GameConfig::cheats = true;
    tools::GameConfig::debugLevel = 2;
    DevOptions::showMenuEntries();
    const std::vector<std::string> menus = {"Game Scale",
                                            "Mail Saves To Pelu",
                                            "Send WholeSave To Server",
                                            "Restore WholeSave from Server",
                                            "Create fake inventory",
                                            "Add skill points",
                                            "Skill Click=all",
                                            "Add XP",
                                            "Show Cases",
                                            "Unlock Maps",
                                            "Casino test",
                                            "Build anything"};
    EXPECT_EQ(panel->labels, menus);
    tools::GameConfig::debugLevel = 3;
    // Index 4 held "Create fake inventory" after the first call, so the second call has to rebuild
    // the list: appended after the twelve old labels, the new entry would sit further down.
    DevOptions::showMenuEntries();
    EXPECT_EQ(panel->labels[4], "Load DEV map") << "only above debug level 2";

    auto player = std::make_shared<brast::game::HumanPlayer>();
    int saved = 0;
    // The hooks are set after the entries were added, so a handler has to look up its hook when it
    // runs, not when the panel is filled.
    DevOptions::hooks.player = [&] { return player.get(); };
    DevOptions::hooks.saveSlotPlayer = [&] { ++saved; };
    panel->texts["Unlock Maps"].second("99");
    EXPECT_EQ(player->mapReached, 34);
    // The fraction is dropped, not rounded: 2500.9 adds 2500.
    panel->texts["Add XP"].second("2500.9");
    EXPECT_EQ(player->xpTotal(), 2500);
    EXPECT_EQ(saved, 1);
    panel->texts["Add skill points"].second("not a number");
    EXPECT_EQ(player->skills()->pointsLeft(), 2) << "two levels gained, nothing for a text that is no number";
    panel->checks["Skill Click=all"].second(true);
    EXPECT_TRUE(ADevOptions::SKILL_CLICK_ALL);
    player->destroy();
}

TEST_F(DevOptionsTest, TheEntriesOfAMap) {
    tools::GameConfig::cheats = true;
    tools::GameConfig::debugLevel = 2;
    int regenerated = 0, devSaves = 0, goTo = -1;
    // Captured by reference in the waveRunning hook, so changing it below changes the answer the
    // same "Save DEV map" button gets, without showing the entries again.
    bool waveRuns = true;
    DevOptions::hooks.regenerateWaves = [&] { ++regenerated; };
    DevOptions::hooks.slotLoaded = [] { return true; };
    DevOptions::hooks.waveRunning = [&] { return waveRuns; };
    DevOptions::hooks.saveDevMap = [&] { ++devSaves; };
    DevOptions::hooks.goToWave = [&](int w) { goTo = w; };
    DevOptions::showGameEntries();
    EXPECT_EQ(panel->texts["Nb Waves"].first, "15");
    panel->texts["Nb Waves"].second("40");
    EXPECT_EQ(ADevOptions::NB_WAVES, 40);
    EXPECT_EQ(regenerated, 1);
    panel->checks["No cd spells"].second(true);
    EXPECT_TRUE(ADevOptions::NO_SPELL_COOLDOWN);
    panel->texts["Walls path"].second("50");
    EXPECT_EQ(brast::lvld::MapCell::wallPathWeight, 50);
    panel->buttons["Save DEV map"]();
    EXPECT_EQ(devSaves, 0) << "not during a wave";
    waveRuns = false;
    panel->buttons["Save DEV map"]();
    EXPECT_EQ(devSaves, 1);

    int gold = 0;
    auto l = platform::makeListener(
        [&](platform::Event& e) { gold = dynamic_cast<tools::events::CheatEvent&>(e).value; });
    tools::GlobalEventBus::gI()->addEventListener(tools::events::CheatEvent::ADD_RESOURCES, l);
    panel->texts["Add X Gold"].second("10000");
    // The bus is global while the listener writes to this test's local gold, so it is removed
    // before the test ends.
    tools::GlobalEventBus::gI()->removeEventListener(tools::events::CheatEvent::ADD_RESOURCES, l);
    EXPECT_EQ(gold, 10000);

    DevOptions options;
    // Waves are counted from 0 in the code and from 1 on the panel. Index 8 is the ninth wave, so
    // the entry shows the next one, 10; typing 12 below goes to index 11.
    options.onWaveChanged(8);
    EXPECT_EQ(panel->texts["Current Wave"].first, "10") << "after a restore of a game saved before wave 10";
    // With -1 the entry shows 40, the number of waves typed into "Nb Waves" above, not the default
    // 15.
    options.onWaveChanged(-1);
    EXPECT_EQ(panel->texts["Current Wave"].first, "40");
    panel->texts["Current Wave"].second("12");
    EXPECT_EQ(goTo, 11);
    // The weight is static and was set to 50 above; it is put back by hand so that later tests in
    // the same process do not search their paths with it.
    brast::lvld::MapCell::wallPathWeight = 35;
}

}  // namespace

// ctest-label: flow
#include "app/CheatPanelMgr.hpp"
#include "brast/game/DevOptions.hpp"
#include "platform/events/KeyboardEvent.hpp"

#include <gtest/gtest.h>

#include "tests/support/StaticStateTest.hpp"
#include "tools/GameConfig.hpp"

using app::CheatPanelMgr;
using brast::game::DevOptions;

namespace {

// Adds nothing to its base; each test sets the static GameConfig switches itself before it loads a
// panel.
class CheatPanelTest : public test_support::StaticStateTest {};

// Both conditions are needed: cheats with level 1 gives no panel, and neither does level 3 without
// cheats, while cheats with level 2 does.
TEST_F(CheatPanelTest, TheRealPanelExistsOnlyInDeveloperConfigurations) {
    struct Case {
        bool cheats;
        int debugLevel;
        bool real;
    } cases[] = {{false, 0, false}, {true, 1, false}, {false, 3, false}, {true, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.debugLevel);
        tools::GameConfig::cheats = c.cheats;
        tools::GameConfig::debugLevel = c.debugLevel;
        auto stage = std::make_shared<platform::Sprite>();
        auto panel = CheatPanelMgr::load(stage);
        EXPECT_EQ(panel != nullptr, c.real);
        EXPECT_EQ(stage->numChildren(), c.real ? 1 : 0);
        // The run's developer options own the panel they are handed and fill it at once.
        DevOptions options;
        options.onCheatPanelReady(panel);
        EXPECT_EQ(options.panel() != nullptr, c.real);
        // The null test comes first, so a case without a panel compares false with false and does
        // not touch the pointer.
        EXPECT_EQ(panel && !panel->labels().empty(), c.real)
            << "the developer entries are registered once the panel is there";
        // Passing null makes the options let go of their panel. The local pointer still holds it,
        // so the test can see that the options' entries are gone and that it still takes and
        // presses a new button.
        options.onCheatPanelReady(nullptr);
        if (panel) {
            EXPECT_TRUE(panel->labels().empty()) << "a panel let go of keeps no entry of the options";
            int pressed = 0;
            panel->addButton("Win map", [&] { ++pressed; });
            EXPECT_TRUE(panel->press("Win map"));
            EXPECT_EQ(pressed, 1);
        }
    }
}

TEST_F(CheatPanelTest, EntriesAreReplacedRemovedAndCleared) {
    tools::GameConfig::cheats = true;
    tools::GameConfig::debugLevel = 2;
    // Without a stage the panel is still created, so its entries can be tested with no display
    // around it.
    auto panel = CheatPanelMgr::load(nullptr);
    ASSERT_TRUE(panel);
    std::vector<bool> states;
    std::string typed;
    panel->addCheckBox("God mode", false, [&](bool on) { states.push_back(on); });
    panel->addTextEntry("Wave", "1", [&](const std::string& t) { typed = t; });
    panel->addButton("Skip", [] {});
    // The box starts unchecked, so two presses report true and then false.
    panel->press("God mode");
    panel->press("God mode");
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    panel->press("Wave", "12");
    EXPECT_EQ(typed, "12");
    EXPECT_EQ(panel->entry("Wave")->text, "12");
    panel->removeEntry("Skip");
    panel->addCheckBox("God mode", true, nullptr);  // the same label again replaces it
    // Skip is gone and God mode is listed once, before Wave, although it was added again after it.
    // Its new state is the one given the second time, and a null callback is accepted.
    EXPECT_EQ(panel->labels(), (std::vector<std::string>{"God mode", "Wave"}));
    EXPECT_TRUE(panel->entry("God mode")->state);
    panel->clearEntries();
    EXPECT_TRUE(panel->labels().empty());
    // Pressing a label that has no entry returns false.
    EXPECT_FALSE(panel->press("Wave"));
}

// The pointer and the keyboard: a tap on a line presses a button or a check box, or starts typing into a
// text entry; Enter gives the typed text, Escape leaves the entry as it was.
TEST_F(CheatPanelTest, ATapPressesALineAndATextEntryTakesTheKeysTyped) {
    tools::GameConfig::cheats = true;
    tools::GameConfig::debugLevel = 2;
    auto panel = CheatPanelMgr::load(nullptr);
    ASSERT_TRUE(panel);
    int pressed = 0;
    std::vector<std::string> given;
    panel->addButton("Win wave", [&] { ++pressed; });
    panel->addTextEntry("Current Wave", "40", [&](const std::string& t) { given.push_back(t); });
    panel->addCheckBox("No shake", false, nullptr);
    // Three entries share the height equally, so 0.5, 1.5 and 2.5 lines aim at the middle of the
    // first, second and third.
    const double line = panel->height() / 3;
    panel->tapAt(line * 0.5);
    EXPECT_EQ(pressed, 1);
    panel->tapAt(line * 2.5);
    EXPECT_TRUE(panel->entry("No shake")->state);
    panel->tapAt(line * 1.5);
    EXPECT_EQ(panel->typing(), "Current Wave");
    // Typing starts from an empty text, not from the 40 shown: 7 and x are typed, Backspace takes
    // the x, and 5 makes 75. Characters come as the first argument with key code 0, while
    // Backspace comes as a key code with character 0.
    for (char c : std::string("7x")) panel->typeKey(static_cast<std::uint32_t>(c), 0);
    panel->typeKey(0, platform::Keyboard::BACKSPACE);
    panel->typeKey(static_cast<std::uint32_t>('5'), 0);
    EXPECT_TRUE(given.empty()) << "nothing is given before Enter";
    panel->typeKey(platform::Keyboard::ENTER, platform::Keyboard::ENTER);
    EXPECT_EQ(given, (std::vector<std::string>{"75"}));
    EXPECT_EQ(panel->entry("Current Wave")->text, "75");
    EXPECT_EQ(panel->typing(), "");
    panel->tapAt(line * 1.5);
    panel->typeKey(static_cast<std::uint32_t>('9'), 0);
    panel->typeKey(0, platform::Keyboard::ESCAPE);
    // Escape has already ended the typing, so this Enter has nothing to give: the 9 is lost and 75
    // stays.
    panel->typeKey(platform::Keyboard::ENTER, platform::Keyboard::ENTER);
    EXPECT_EQ(given.size(), 1u) << "Escape: nothing given";
    EXPECT_EQ(panel->entry("Current Wave")->text, "75");
    // Nine lines down is well past the three entries.
    panel->tapAt(line * 9);
    EXPECT_EQ(pressed, 1) << "below the lines: nothing";
}

}  // namespace

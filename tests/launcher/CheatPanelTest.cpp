// ctest-label: flow
#include "launcher/ACheatPanel.hpp"

#include <gtest/gtest.h>

#include "launcher/CheatPanelMgr.hpp"
#include "platform/display/Sprite.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tools/GameConfig.hpp"

using launcher::ACheatPanel;
using launcher::CheatPanelMgr;

namespace {

// The current panel, the ready callback and the configuration flags are static, so these tests
// rest on the base fixture and need nothing of their own.
class CheatPanelTest : public test_support::StaticStateTest {};

TEST_F(CheatPanelTest, TheRealPanelExistsOnlyInDeveloperConfigurations) {
    // Both conditions must hold: cheats with level 1 is not enough, and neither is level 3 without
    // cheats.
    struct Case {
        bool cheats;
        int debugLevel;
        bool real;
    } cases[] = {{false, 0, false}, {true, 1, false}, {false, 3, false}, {true, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.debugLevel);
        // Drops the panel of the previous pass, so that load() chooses again under the flags set
        // next.
        ACheatPanel::resetForTests();
        tools::GameConfig::cheats = c.cheats;
        tools::GameConfig::debugLevel = c.debugLevel;
        auto stage = std::make_shared<platform::Sprite>();
        auto panel = ACheatPanel::load(stage);
        EXPECT_EQ(ACheatPanel::isRealPanel(), c.real);
        EXPECT_EQ(ACheatPanel::getCurrent(), panel.get());
        EXPECT_EQ(stage->numChildren(), c.real ? 1 : 0);
        // The hooks take commands either way; only the real panel keeps them.
        int pressed = 0;
        panel->addButton("Win map", [&] { ++pressed; });
        if (auto* real = dynamic_cast<CheatPanelMgr*>(panel.get())) {
            EXPECT_TRUE(real->press("Win map"));
            EXPECT_EQ(pressed, 1);
        }
    }
}

TEST_F(CheatPanelTest, TheReadyCallbackRunsOnceThePanelIsKnown) {
    int ready = 0;
    // No panel exists yet, so the callback is kept until load() has made one. A null stage is
    // accepted there.
    ACheatPanel::setReadyCallback([&] { ++ready; });
    EXPECT_EQ(ready, 0);
    ACheatPanel::load(nullptr);
    EXPECT_EQ(ready, 1);
    // Set after a panel exists: called at once.
    int late = 0;
    ACheatPanel::setReadyCallback([&] { ++late; });
    EXPECT_EQ(late, 1);
}

TEST_F(CheatPanelTest, EntriesAreReplacedRemovedAndCleared) {
    tools::GameConfig::cheats = true;
    tools::GameConfig::debugLevel = 2;
    // The cast succeeds only because the two flags above ask for the real panel.
    auto panel = std::dynamic_pointer_cast<CheatPanelMgr>(ACheatPanel::load(nullptr));
    ASSERT_TRUE(panel);
    std::vector<bool> states;
    std::string typed;
    panel->addCheckBox("God mode", false, [&](bool on) { states.push_back(on); });
    panel->addTextInput("Wave", "1", [&](const std::string& t) { typed = t; });
    panel->addButton("Skip", [] {});
    // Pressing a check box flips its state and passes on the new value: from false to true, then
    // back to false.
    panel->press("God mode");
    panel->press("God mode");
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    // For a text input the second argument becomes the new text, which is stored in the entry and
    // passed to the callback.
    panel->press("Wave", "12");
    EXPECT_EQ(typed, "12");
    EXPECT_EQ(panel->entry("Wave")->text, "12");
    panel->removeEntry("Skip");
    // The new state replaces the old one and the label is still listed once. A null callback is
    // accepted here.
    panel->addCheckBox("God mode", true, nullptr);  // the same label again replaces it
    EXPECT_EQ(panel->labels(), (std::vector<std::string>{"God mode", "Wave"}));
    EXPECT_TRUE(panel->entry("God mode")->state);
    panel->clearEntries();
    EXPECT_TRUE(panel->labels().empty());
    // A label that is no longer there makes press() return false.
    EXPECT_FALSE(panel->press("Wave"));
}

}  // namespace

// ctest-label: quality
// The Options panel's Forum button asks the browser it was handed to open the forum address of the game
// configuration; an address that is not an https page is never handed on (the default page is opened).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "brast/gui/GUIOptionsPanel.hpp"
#include "platform/runtime/SdlUrlOpener.hpp"
#include "tests/support/FakeUrlOpener.hpp"
#include "tests/support/GuiScene.hpp"
#include "tools/GameConfig.hpp"

using brast::gui::GUIOptionsPanel;
using brast::gui::GUITools;

namespace {

class ForumButton : public test_support::GuiScene {
  protected:
    void TearDown() override {
        if (panel) panel->destroy();
        panel.reset();
        GuiScene::TearDown();
    }
    // Opens the panel and taps Forum; the addresses the browser was asked to open.
    std::vector<std::string> tapForum() {
        browser.opened.clear();
        if (!panel) {
            panel = std::make_shared<GUIOptionsPanel>(&browser);
            root->addChild(panel);
            panel->init();
        }
        panel->open();
        tap(GUITools::child(*panel, "mcOptionsPanel.btnForum"));
        return browser.opened;
    }

    test_support::FakeUrlOpener browser;
    std::shared_ptr<GUIOptionsPanel> panel;
};

TEST_F(ForumButton, OpensTheShippedConfigurationsAddress) {
    ASSERT_TRUE(tools::GameConfig::applyConfigFile(std::filesystem::path(GALDRUN_SOURCE_DIR) / "assets" /
                                                   "config_game.xml"));
    const std::string configured = tools::GameConfig::getString(GUIOptionsPanel::FORUM_URL_SETTING);
    ASSERT_FALSE(configured.empty()) << "the shipped configuration names the forum page";
    EXPECT_EQ(tapForum(), std::vector<std::string>{configured});
}

TEST_F(ForumButton, OpensOnlyHttpsAddresses) {
    struct Case {
        const char* configured;
        const char* opened;
    };
    const Case cases[] = {
        {"https://forum.example.org/galdrun", "https://forum.example.org/galdrun"},
        {"http://forum.example.org/", GUIOptionsPanel::DEFAULT_FORUM_URL},
        {"file:///etc/passwd", GUIOptionsPanel::DEFAULT_FORUM_URL},
        {"javascript:alert(1)", GUIOptionsPanel::DEFAULT_FORUM_URL},
        {"https://", GUIOptionsPanel::DEFAULT_FORUM_URL},
        {"https:///etc/passwd", GUIOptionsPanel::DEFAULT_FORUM_URL},
        {"https://forum.example.org/a b", GUIOptionsPanel::DEFAULT_FORUM_URL},
        {"https://forum.example.org/\n--flag", GUIOptionsPanel::DEFAULT_FORUM_URL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configured);
        tools::GameConfig::set(GUIOptionsPanel::FORUM_URL_SETTING, std::string(c.configured));
        EXPECT_EQ(tapForum(), std::vector<std::string>{c.opened});
    }
    // The system's opener refuses such an address itself, before the system sees it.
    platform::SdlUrlOpener system;
    for (const char* bad : {"file:///etc/passwd", "http://forum.example.org/", "https://a b"})
        EXPECT_FALSE(system.open(bad)) << bad;
}

TEST_F(ForumButton, WithoutABrowserTheButtonDoesNothing) {
    panel = std::make_shared<GUIOptionsPanel>(nullptr);
    root->addChild(panel);
    panel->init();
    panel->open();
    tap(GUITools::child(*panel, "mcOptionsPanel.btnForum"));
    EXPECT_TRUE(panel->isOpen());
}

}  // namespace

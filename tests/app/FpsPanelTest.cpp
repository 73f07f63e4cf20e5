// ctest-label: flow
// The developer's frame-rate panel: it takes itself down when the configuration's fps switch is off,
// shows "wait" until a window is full, and the start-up puts it (and the corner that toggles it) on the
// stage only in developer configurations.
#include <gtest/gtest.h>

#include <fstream>

#include "app/FpsPanel.hpp"
#include "launcher/ConfigLoader.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/text/TextField.hpp"
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/GameClasses.hpp"
#include "tests/support/StartupRun.hpp"
#include "tests/support/WidgetScene.hpp"
#include "tools/GameConfig.hpp"

using app::FpsPanel;

namespace {

// The fixture registers the game's classes and loads the panel's package before each of its tests,
// and the tests then step the scene's driver frame by frame and read the panel's text fields. One
// panel may exist at a time, so the instance is dropped after each test. The start-up test at the
// end does without the fixture and goes through a StartupRun for each configuration.
class FpsPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::registerGameClasses();
        for (const auto& e :
             platform::AssetLibrary::gI().loadAll(assets_test::generatedDir(), {FpsPanel::PACKAGE}))
            ADD_FAILURE() << e.what();
    }
    // A panel left behind would make the next test's create throw std::logic_error.
    void TearDown() override { FpsPanel::resetForTests(); }

    // A missing child, or one that is no text field, gives a readable marker such as "<no
    // fps_txt>" instead of a null dereference.
    static std::string text(const FpsPanel& p, const char* field) {
        auto tf = std::dynamic_pointer_cast<platform::TextField>(p.getChildByName(field));
        return tf ? tf->text() : "<no " + std::string(field) + ">";
    }
    WidgetScene scene;
};

TEST_F(FpsPanelTest, WithTheSwitchOffThePanelGoesAsItIsMade) {
    tools::GameConfig::fps = false;
    auto panel = FpsPanel::create();
    scene.stage->addChild(panel);
    scene.driver.frames(3);
    EXPECT_TRUE(panel->isDestroyed());
    EXPECT_FALSE(panel->isMeasuring());
    EXPECT_EQ(FpsPanel::getInstance(), nullptr);
    // While a panel holds the place a second create throws, so no throw here shows that the
    // destroyed one gave it up.
    EXPECT_NO_THROW(FpsPanel::create());  // the place is free again
}

TEST_F(FpsPanelTest, AveragesWaitUntilTheirWindowIsFullAndWindowSizesResetTheFigures) {
    tools::GameConfig::fps = true;
    auto panel = FpsPanel::create();
    EXPECT_THROW(FpsPanel::create(), std::logic_error);
    scene.stage->addChild(panel);
    EXPECT_TRUE(panel->isMeasuring());
    scene.driver.frames(20);
    EXPECT_EQ(text(*panel, "fpsA_txt"), "wait");
    scene.driver.frames(1);  // the 21st duration
    // 30 frames a second on a clock of whole milliseconds.
    EXPECT_NEAR(std::stod(text(*panel, "fpsA_txt")), 30, 0.05);
    // A frame of whole milliseconds lasts 33 or 34 of them, which is 30.3 or 29.4 a second, so
    // this figure gets a tolerance of 1 where the averages get 0.05.
    EXPECT_NEAR(std::stod(text(*panel, "fps_txt")), 30, 1);
    // 21 + 79 = 100 frames, still one short: the long window gives its figure on the 101st, as the
    // short one did on the 21st.
    scene.driver.frames(79);
    EXPECT_EQ(text(*panel, "fpsB_txt"), "wait");
    scene.driver.frames(1);
    EXPECT_NEAR(std::stod(text(*panel, "fpsB_txt")), 30, 0.05);
    EXPECT_FALSE(FpsPanel::isLowFps());

    // A size of 0.5 is kept as 1. The change also starts the figures afresh: the highest goes back
    // to 0 and the lowest to 120.
    panel->setShortWindowSize(0.5);
    EXPECT_EQ(panel->shortWindowSize(), 1);
    EXPECT_EQ(text(*panel, "fpsA_txt"), "wait");
    EXPECT_EQ(panel->highestSeen(), 0);
    EXPECT_EQ(panel->lowestSeen(), 120);

    scene.stage->removeChild(panel.get());
    EXPECT_FALSE(panel->isMeasuring());
}

TEST(FpsPanelStartup, OnlyDeveloperConfigurationsGetThePanelHiddenBelowLevelTwo) {
    struct Case {
        const char* config;
        bool made;
        bool shown;
    };
    // The fps switch alone makes no panel; with debugLevel 1 it is made but hidden, with 2 it is
    // visible from the start.
    const Case cases[] = {
        {"<config/>", false, false},
        {"<config><fps type=\"Boolean\">true</fps></config>", false, false},
        {"<config><debugLevel type=\"int\">1</debugLevel><fps type=\"Boolean\">true</fps></config>", true,
         false},
        {"<config><debugLevel type=\"int\">2</debugLevel><fps type=\"Boolean\">true</fps></config>", true,
         true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        TempDir storage("galdrun-fps"), conf("galdrun-fps-config");
        std::ofstream(conf.path() / "config.xml") << c.config;
        test_support::StartupRun run(storage.path());
        run.start();
        // Set before runStartup, so that the start-up reads this case's file.
        launcher::ConfigLoader::setConfigPath(conf.path() / "config.xml");
        ASSERT_TRUE(run.runStartup(600));
        run.frames(5);
        auto panel = run.launcher()->fpsPanel();
        ASSERT_EQ(static_cast<bool>(panel), c.made);
        if (!panel) continue;
        EXPECT_TRUE(panel->stage());
        EXPECT_EQ(panel->visible(), c.shown);
        EXPECT_NEAR(panel->x() + panel->width(), 1024, 1);
        auto corner = run.launcher()->fpsToggle();
        ASSERT_TRUE(corner && corner->stage());
        platform::MouseEvent click(platform::MouseEvent::CLICK);
        corner->dispatchEvent(click);
        // One click on the corner flips the panel: hidden at level 1 it appears, shown at level 2
        // it goes.
        EXPECT_EQ(panel->visible(), !c.shown);
        run.stop();
    }
}

}  // namespace

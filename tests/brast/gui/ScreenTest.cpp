// ctest-label: flow
// The screen base's one-screen rule and version line, the loading screen, and the progress bars.
#include <gtest/gtest.h>

#include <stdexcept>

#include "brast/gui/AGUIHelpBtn.hpp"
#include "brast/gui/AGUIScreen.hpp"
#include "brast/gui/GUIAdBannerInfo.hpp"
#include "brast/gui/GUILoadingScreen.hpp"
#include "brast/gui/GUIProgressBar.hpp"
#include "brast/gui/GUIProgressBarDual.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/Bitmap.hpp"
#include "tests/support/GuiScene.hpp"
#include "tools/Assert.hpp"
#include "tools/GameConfig.hpp"

using brast::gui::AGUIHelpBtn;
using brast::gui::AGUIScreen;
using brast::gui::GUIAdBannerInfo;
using brast::gui::GUILoadingScreen;
using brast::gui::GUIProgressBar;
using brast::gui::GUIProgressBarDual;
using brast::gui::GUITools;

namespace {

// Adds nothing to the scene fixture. The current screen, the debug level and the version count are
// static, so the tests that depend on the debug level or the count set them first.
class Screens : public test_support::GuiScene {};

// A screen of the slot screen's art (it carries a version clip).
std::shared_ptr<AGUIScreen> makeScreen() {
    // Construction alone claims the single screen place, before open() is called. A test must
    // therefore destroy one screen before it makes the next.
    return std::make_shared<AGUIScreen>("GUIChooseSlot");
}

TEST_F(Screens, OneScreenAtATime) {
    auto first = makeScreen();
    first->open();
    EXPECT_EQ(AGUIScreen::getInstance(), first.get());
    // The failed construction must not disturb the registered screen, which is still the first one
    // afterwards.
    EXPECT_THROW(makeScreen(), std::logic_error);
    EXPECT_EQ(AGUIScreen::getInstance(), first.get());
    AGUIScreen::destroyCurrent();
    EXPECT_EQ(AGUIScreen::getInstance(), nullptr);
    EXPECT_FALSE(first->parent());
    auto second = makeScreen();
    EXPECT_EQ(AGUIScreen::getInstance(), second.get());
}

TEST_F(Screens, TheVersionShowsOnTheFirstTwoScreensOfADebugBuildOnly) {
    for (int debug : {1, 0}) {
        // Sets the count back to zero, so the second pass meets its own first and second screens.
        AGUIScreen::resetForTests();
        tools::GameConfig::debugLevel = debug;
        for (int n = 1; n <= 3; ++n) {
            auto s = makeScreen();
            const bool shown = static_cast<bool>(GUITools::child(*s, "mcVersion"));
            EXPECT_EQ(shown, debug >= 1 && n <= 2) << "debug " << debug << " screen " << n;
            if (shown) {
                EXPECT_EQ(textAt(*s, "mcVersion.txtVersion"),
                          "version : " + tools::system::ScreenInfo::appVersion);
            }
            // Gives up the single place, otherwise the next makeScreen() in the loop would throw.
            s->destroy();
        }
        // The count reaches 3 in both passes, with the version shown twice or not at all: it
        // counts the screens made, not the lines shown.
        EXPECT_EQ(AGUIScreen::versionShownCount(), 3);
    }
}

TEST_F(Screens, TheBarFillsFromTheLeftWithItsPercentage) {
    auto bar = std::dynamic_pointer_cast<GUIProgressBar>(
        platform::AssetLibrary::gI().create("com.quorl.brast.gui.GUIProgressBar"));
    ASSERT_TRUE(bar);  // the art's bars are made by the code class
    auto fill = GUITools::child(*bar, "mcFill");
    ASSERT_GT(bar->fullWidth(), 0);
    struct Case {
        double fraction;
        const char* text;
    };
    // The middle case checks the rounding: 0.125 is 12.5 percent and shows as 13%, a half going
    // up.
    for (const Case c : {Case{0, "0%"}, Case{0.125, "13%"}, Case{1, "100%"}}) {
        bar->update(c.fraction);
        // The fill is cropped, not stretched: its rectangle keeps x at 0 and only the width grows.
        // A bar 200 wide at 0.125 shows 25.
        EXPECT_EQ(fill->scrollRect()->width, std::floor(bar->fullWidth() * c.fraction + 0.5));
        EXPECT_EQ(fill->scrollRect()->x, 0);
        ASSERT_TRUE(bar->percent());
        EXPECT_EQ(bar->percent()->tf()->text(), c.text);
    }
}

TEST_F(Screens, DualCountersShowNegativeValuesInRed) {
    auto bar = std::make_shared<GUIProgressBarDual>();
    // The minus sign is dropped and the colour carries it: -3 reads as 3, with red raised by 255
    // and green multiplied by 0. A later positive value has to set both back.
    bar->setLeftCount(-3);
    auto left = bar->leftCounter();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->tf()->text(), "3");
    EXPECT_EQ(left->clip()->colorTransform().redOffset, 255);
    EXPECT_EQ(left->clip()->colorTransform().greenMultiplier, 0);
    const int draws = left->drawCount();
    // Setting the same value again must not redraw the counter, so the draw count stays where it
    // was.
    bar->setLeftCount(-3);
    EXPECT_EQ(left->drawCount(), draws);
    bar->setLeftCount(4);
    EXPECT_EQ(left->tf()->text(), "4");
    EXPECT_EQ(left->clip()->colorTransform().redOffset, 0);
    EXPECT_EQ(left->clip()->colorTransform().greenMultiplier, 1);
    bar->setRightCount(0);
    EXPECT_EQ(bar->rightCounter()->tf()->text(), "0");
}

TEST_F(Screens, TheLoadingScreenShowsItsBarAndMessageOnRequest) {
    GUILoadingScreen::showScreen();
    // A plain pointer into the shared instance, good only until destroyInstance() below. After
    // that the test looks at the instance and the root alone.
    auto* screen = dynamic_cast<GUILoadingScreen*>(tools::ALoadingScreen::gI().get());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->parent(), root.get());
    EXPECT_EQ(textAt(*screen, "mcText"), i18n::I18n::tr("_LOADING", "Loading"));
    ASSERT_TRUE(screen->bar());
    // The bar exists from the start but stays hidden until showProgress() asks for it.
    EXPECT_FALSE(screen->bar()->visible());
    screen->showProgress(true, "maps");
    EXPECT_TRUE(screen->bar()->visible());
    EXPECT_EQ(textAt(*screen, "mcMessage"), "maps");
    screen->showProgress(true);
    EXPECT_EQ(textAt(*screen, "mcMessage"), "maps");  // no message keeps the last one
    // An empty message differs from a missing one: it clears the text, where leaving the argument
    // out keeps it.
    screen->showProgress(true, "");
    EXPECT_EQ(textAt(*screen, "mcMessage"), "");
    screen->setProgress(0.5);
    EXPECT_EQ(screen->bar()->percent()->tf()->text(), "50%");
    screen->destroyBar();
    // The second call finds no bar and must do nothing.
    screen->destroyBar();
    EXPECT_FALSE(screen->bar());
    tools::ALoadingScreen::destroyInstance(nullptr, false);
    EXPECT_FALSE(tools::ALoadingScreen::gI());
    EXPECT_EQ(root->numChildren(), 0);
}

TEST_F(Screens, TheBannerNoticeShowsItsTextOncePlaysAndGoes) {
    auto info = GUIAdBannerInfo::create();
    root->addChild(info);
    EXPECT_EQ(GUIAdBannerInfo::getInstance(), info.get());
    auto box = GUITools::childAs<platform::DisplayObjectContainer>(*info, "mcInfo");
    ASSERT_TRUE(box);
    ASSERT_EQ(box->numChildren(), 1);  // flattened into one bitmap
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::Bitmap>(box->getChildAt(0)));
    tools::GameConfig::debugLevel = 1;
    // At debug level 1 a second notice is refused with an exception, and the first stays the
    // current one.
    EXPECT_THROW(GUIAdBannerInfo::create(), std::exception);
    EXPECT_EQ(GUIAdBannerInfo::getInstance(), info.get());
    tools::GameConfig::debugLevel = 0;  // reported without stopping: the new one takes the place
    auto third = GUIAdBannerInfo::create();
    root->addChild(third);
    EXPECT_EQ(GUIAdBannerInfo::getInstance(), third.get());
    // 95 frames are enough for the notice to play to its end, after which it leaves its parent and
    // frees the instance by itself. The test still holds the object, so its parent can be read.
    scene->driver.frames(95);
    EXPECT_FALSE(third->parent());
    EXPECT_EQ(GUIAdBannerInfo::getInstance(), nullptr);
}

TEST_F(Screens, TheHelpButtonIsLabelledAndLeavesItsTextToThePointer) {
    auto btn = std::make_shared<AGUIHelpBtn>();
    EXPECT_TRUE(btn->buttonMode());
    EXPECT_EQ(textAt(*btn, "mcText"), i18n::I18n::tr("_HELP"));
    auto tf = GUITools::childAs<platform::TextField>(*btn, "mcText.txt");
    // With the mouse on, the text field would become the pointer's target in place of the button
    // around it.
    EXPECT_FALSE(tf->mouseEnabled());
}

}  // namespace

// ctest-label: flow
// The popups: text and title rules, the tap-to-continue notice, closing by a choice, buttons taken
// away for a while, the end of the current game, the single quit question and the busy overlay's
// time-out.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "brast/gui/PopupConfirmQuit.hpp"
#include "brast/gui/PopupError.hpp"
#include "brast/gui/PopupWait.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "platform/display/ClassName.hpp"
#include "tests/support/GuiScene.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/TextTools.hpp"
#include "tools/gui/ModalShade.hpp"

using brast::gui::APopup;
using brast::gui::GUITools;
using brast::gui::PopupConfirmQuit;
using brast::gui::PopupError;
using brast::gui::PopupWait;
using brast::gui::PopupYesNo;

namespace {

// Adds nothing to the scene fixture. The popups place themselves on the root when created or
// initialised, which is why the tests look at the root's children without adding anything
// themselves.
class Popups : public test_support::GuiScene {};

// The limit lies between 159 and 160 characters. 159 letters gain a break and show as 160
// characters, 160 letters stay as they are, and 20 letters get no break because the caller turned
// it off.
TEST_F(Popups, ShortTextsGetALeadingLineBreak) {
    struct Case {
        std::size_t length;
        bool leading;
        bool expectBreak;
    };
    for (const Case c : {Case{159, true, true}, Case{160, true, false}, Case{20, false, false}}) {
        auto p = PopupYesNo::create();
        p->init(std::string(c.length, 'a'), nullptr, nullptr, std::nullopt, c.leading);
        const std::string shown = textAt(*p, "mcText");
        EXPECT_EQ(shown.size() > 0 && shown[0] == '\n', c.expectBreak) << c.length;
        EXPECT_EQ(shown.size(), c.length + (c.expectBreak ? 1 : 0));
        p->dismiss();
    }
}

// Text and title follow different rules. An empty text and an absent one both remove the text
// clip, while a title goes only when it is absent: an empty string keeps its clip, with nothing in
// it.
TEST_F(Popups, EmptyTextAndMissingTitleRemoveTheirClips) {
    auto p = PopupYesNo::create();
    p->init("", nullptr, nullptr, std::string());  // an empty title is a title
    EXPECT_FALSE(GUITools::child(*p, "mcText"));
    EXPECT_TRUE(GUITools::child(*p, "mcTitle"));
    EXPECT_EQ(textAt(*p, "mcTitle"), "");
    // The art's texts are drawn in the game's fonts: the bold title in the title font.
    EXPECT_EQ(GUITools::childAs<platform::TextField>(*p, "mcTitle.txt")->getTextFormat().font,
              tools::TextTools::GAME_TITLE_FONT);
    // The background has a title part of its own, which stays or goes together with the title
    // clip.
    EXPECT_TRUE(GUITools::child(*p, "mcBg.mcTitle"));
    auto q = PopupYesNo::create();
    q->init(std::nullopt);
    EXPECT_FALSE(GUITools::child(*q, "mcText"));
    EXPECT_FALSE(GUITools::child(*q, "mcTitle"));
    EXPECT_FALSE(GUITools::child(*q, "mcBg.mcTitle"));
}

TEST_F(Popups, ANoticeClosesOnATapBesideItWithoutAnAnswer) {
    int calls = 0;
    // Starts as true, so an empty value at the end can only have come from the callback.
    std::optional<bool> answer = true;
    auto p = PopupYesNo::create();
    // Taking the buttons away before init() turns the question into a notice, which offers the tap
    // to continue instead.
    p->destroyYesNo();
    p->init("Saved.", [&](std::optional<bool> a) {
        ++calls;
        answer = a;
    });
    EXPECT_EQ(textAt(*p, "mcTapToContinue"), i18n::I18n::tr("_TAPTOCONTINUE", "Tap to continue"));
    ASSERT_TRUE(p->shade());
    EXPECT_EQ(p->shade()->parent(), root.get());
    // The shade lies directly under its popup, so it covers whatever was on the root before but
    // not the popup itself.
    EXPECT_EQ(root->getChildIndex(p->shade()) + 1, root->getChildIndex(p));
    tapAside();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(p->isDestroyed());
    EXPECT_EQ(root->numChildren(), 0);  // the popup and its shade are gone
}

TEST_F(Popups, ACallbackRunsAfterThePopupIsGoneAndMayOpenTheNext) {
    // Declared outside the callback, so the second popup is still held after the callback returns.
    std::shared_ptr<PopupYesNo> second;
    auto first = PopupYesNo::create();
    first->init("First?", [&](std::optional<bool> yes) {
        EXPECT_EQ(yes, std::optional<bool>(true));
        // By the time the callback runs the first popup is destroyed and off the root, so a popup
        // opened from here does not meet the old one.
        EXPECT_TRUE(first->isDestroyed());
        EXPECT_FALSE(first->parent());
        second = PopupYesNo::create();
        second->init("Second?", nullptr);
    });
    EXPECT_EQ(labelOf(GUITools::child(*first, "btnYes")), i18n::I18n::tr("_YES", "Yes"));
    EXPECT_FALSE(GUITools::child(*first, "mcTapToContinue"));
    tap(GUITools::child(*first, "btnYes"));
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isOpen());
    // Starts as true, so the false below must come from the No button.
    std::optional<bool> got = true;
    auto third = PopupYesNo::create();
    third->init("Third?", [&](std::optional<bool> a) { got = a; });
    tap(GUITools::child(*third, "btnNo"));
    EXPECT_EQ(got, std::optional<bool>(false));
    EXPECT_TRUE(second->isOpen());  // popups stack, each closing on its own
}

TEST_F(Popups, DisabledButtonsComeBackThirtyOneFramesLater) {
    int yes = 0;
    auto p = PopupYesNo::create();
    // Adds one for a yes only: an empty answer compared with true gives false, so closing without
    // a choice adds nothing.
    p->init("Wait for it", [&](std::optional<bool> a) { yes += a == true; });
    auto btnYes = GUITools::child(*p, "btnYes");
    // Measured while the button is still on the stage. The later click goes to this spot, which
    // shows that the button is back in its old place and takes input again.
    const auto b = btnYes->getBounds(scene->stage.get());
    p->disableButtons(30);
    EXPECT_FALSE(btnYes->parent());
    EXPECT_FALSE(GUITools::child(*p, "btnNo"));
    // With 30 asked for, the button is still away after frame 30 and returns on frame 31.
    scene->driver.frames(30);
    EXPECT_FALSE(btnYes->parent());
    scene->driver.frames(1);
    ASSERT_EQ(btnYes->parent(), p.get());
    scene->driver.click(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_EQ(yes, 1);
}

TEST_F(Popups, TheEndOfTheGameClosesEveryPopupButTheErrorWithoutCallbacks) {
    int calls = 0;
    auto question = PopupYesNo::create();
    question->init("Go on?", [&](std::optional<bool>) { ++calls; });
    auto notice = PopupYesNo::notice("Note", [&](std::optional<bool>) { ++calls; });
    auto error = PopupError::create();
    error->init("Broken");
    EXPECT_EQ(textAt(*error, "mcTitle"), i18n::I18n::tr("_ERROR", "Error"));
    // The event goes over the global bus, so the popups hear of it without being called one by
    // one. The question and the notice close without an answer, while the error stays for the
    // player to read.
    platform::Event gone(APopup::DESTROY_CURRENT_GAME);
    tools::GlobalEventBus::gI()->dispatchEvent(gone);
    EXPECT_TRUE(question->isDestroyed());
    EXPECT_TRUE(notice->isDestroyed());
    EXPECT_TRUE(error->isOpen());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(error->parent(), root.get());
}

TEST_F(Popups, TheQuitQuestionIsSingleAndQuitsOnYes) {
    int quits = 0;
    // The first argument says whether progress would be lost: true puts the warning into the text,
    // false leaves it out, as the second question shows.
    auto p = PopupConfirmQuit::ask(true, [&] { ++quits; });
    ASSERT_TRUE(p);
    EXPECT_EQ(PopupConfirmQuit::getInstance(), p.get());
    EXPECT_NE(textAt(*p, "mcText")
                  .find(i18n::I18n::tr("_WARNING_LOSE_PROGRESS", "The map being played will be lost.")),
              std::string::npos);
    // While one question is open, asking again returns nothing and leaves the open one alone,
    // whereas constructing a second popup directly throws.
    EXPECT_FALSE(PopupConfirmQuit::ask(false, [&] { ++quits; }));
    EXPECT_THROW(PopupConfirmQuit(), std::logic_error);
    tap(GUITools::child(*p, "btnNo"));
    EXPECT_EQ(quits, 0);
    // Answering No frees the single place, without which the next ask() would return nothing.
    EXPECT_EQ(PopupConfirmQuit::getInstance(), nullptr);
    auto again = PopupConfirmQuit::ask(false, [&] { ++quits; });
    ASSERT_TRUE(again);
    EXPECT_EQ(textAt(*again, "mcText")
                  .find(i18n::I18n::tr("_WARNING_LOSE_PROGRESS", "The map being played will be lost.")),
              std::string::npos);
    tap(GUITools::child(*again, "btnYes"));
    EXPECT_EQ(quits, 1);
}

TEST_F(Popups, WideButtonsTakeThePlaceOfYesAndNo) {
    auto p = PopupYesNo::create();
    // Called before init(), which then sets up the popup with the wide buttons and these texts.
    p->changeButtonsText_beforeInit("Keep the server's copy", "Keep this device's", true);
    p->init("Which one?");
    auto yes = GUITools::child(*p, "btnYes");
    auto no = GUITools::child(*p, "btnNo");
    EXPECT_EQ(platform::getQualifiedClassName(*yes), "com.quorl.brast.gui::BtnWide");
    // Positions are given for a picture 2048 wide, scaled to kWidth and rounded to whole pixels. A
    // width of 1024 would give 69 for Yes and 407 for No.
    EXPECT_EQ(yes->x(), std::round(138 * kWidth / 2048.0));
    EXPECT_EQ(no->x(), std::round(814 * kWidth / 2048.0));
    EXPECT_EQ(labelOf(yes), "Keep the server's copy");
    EXPECT_EQ(labelOf(no), "Keep this device's");
}

class WaitPopup : public test_support::GuiScene {
  protected:
    // Moves the clock first and then runs one frame, so that frame sees the whole time pass at
    // once. A minute costs a single frame.
    void pass(double ms) {
        scene->clock->advance(ms);
        scene->driver.frames(1);
    }
};

TEST_F(WaitPopup, TimesOutOnlyWhenLeftUnchangedWhileShown) {
    auto w = PopupWait::getOrCreate();
    w->init("Saving", "to the server");
    EXPECT_EQ(PopupWait::getInstance(), w);
    EXPECT_EQ(textAt(*w, "mcTitle"), "Saving");
    // Four minutes pass in all, twice the time-out, but each new message starts the count again,
    // so no more than one minute is ever left unchanged.
    for (int minute = 0; minute < 4; ++minute) {
        pass(60000);
        w->changeMsgOnly("still saving");
    }
    EXPECT_FALSE(w->isDestroyed());
    w->setShown(false);
    pass(200000);
    EXPECT_FALSE(w->isDestroyed());  // a hidden popup does not count
    // Showing the popup starts a new count. At 119 seconds it still stands, although its last
    // message is far older, and at 121 seconds it is gone. The title has survived the hiding.
    w->setShown(true, true);
    EXPECT_EQ(textAt(*w, "mcTitle"), "Saving");
    pass(119000);
    EXPECT_FALSE(w->isDestroyed());
    pass(2000);
    EXPECT_TRUE(w->isDestroyed());
    EXPECT_EQ(PopupWait::getInstance(), nullptr);
}

// The back button is visible only while a cancel callback is set. A tap on it hides the popup but
// does not destroy it, so the same popup can be shown again, now without the callback.
TEST_F(WaitPopup, BackHidesThePopupAndRunsTheCancelCallbackOnce) {
    int cancelled = 0;
    auto w = PopupWait::getOrCreate();
    w->init("Connecting");
    auto back = GUITools::child(*w, "mcBack");
    EXPECT_FALSE(back->visible());
    w->setCancelCallback([&] { ++cancelled; });
    EXPECT_TRUE(back->visible());
    tap(GUITools::child(*w, "mcBack.btn"));
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(w->visible());
    w->setShown(true);
    EXPECT_FALSE(back->visible());  // showing again clears the cancel callback
    w->changeTitle("Other");
    EXPECT_FALSE(GUITools::child(*w, "mcMsg")->visible());
}

}  // namespace

// ctest-label: flow
// The options panel's Restore against the built game server, through the whole game: the start-up
// registers the device and compares the saves; a copy made on the server comes back after the
// player's confirmation, rebuilding the slot screen; a second restore within the minute only says how
// long to wait and asks the server nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/StartupServerSync.hpp"
#include "brast/gui/AGUIScreen.hpp"
#include "brast/gui/APopup.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupWait.hpp"
#include "db/GlobalSQLData.hpp"
#include "db/SqlDatabase.hpp"
#include "i18n/I18n.hpp"
#include "net/CloudSaveMgr.hpp"
#include "net/DeviceRegistration.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/PointerDriver.hpp"
#include "platform/input/PointerInput.hpp"
#include "platform/text/TextField.hpp"
#include "tests/support/GameServerProcess.hpp"
#include "tests/support/StartupRun.hpp"
#include "tools/GameConfig.hpp"
#include "tools/system/ScreenInfo.hpp"

using brast::gui::AGUIScreen;
using brast::gui::GUITools;

namespace {

// Null when no popup is open; the loop that empties the popups in the last test ends on that null.
std::shared_ptr<brast::gui::APopup> openPopup() {
    return brast::gui::APopup::topOpen();
}

// Popups come in two layouts: the text field is either the child txt inside mcText or mcText
// itself, so the nested path is tried first. When neither is found the result is an empty string,
// and the text checks fail with a readable message instead of dereferencing null.
std::string popupText(const brast::gui::APopup& p) {
    auto tf = GUITools::childAs<platform::TextField>(p, "mcText.txt");
    if (!tf) tf = GUITools::childAs<platform::TextField>(p, "mcText");
    return tf ? tf->text() : std::string();
}

class ServerRestore : public ::testing::Test {
  protected:
    void SetUp() override {
        run.start();
        tools::GameConfig::set("gameServerBase", server.base());
        input = std::make_unique<platform::PointerInput>(run.runtime().stagePtr());
        // The driver lets the game advance through this callback, one frame per call, while it
        // plays a pointer gesture.
        driver = std::make_unique<platform::PointerDriver>(*input, [this] { run.frames(1); });
    }

    // Frames until `done`, with the server's replies given real time to come (at most 10 s).
    bool waitFor(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the deadline, so one that already holds returns true
        // without running a frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            run.frames(1);
            // Frames alone may pass far faster than real time, so each round also gives up a
            // millisecond in which a reply can arrive.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Clicks the centre of the object's bounds in stage coordinates: x 100 with width 40 clicks at
    // 120. A failed ASSERT leaves only this helper, not the test that called it.
    void tap(const std::shared_ptr<platform::DisplayObject>& o) {
        ASSERT_TRUE(o);
        const auto b = o->getBounds(&run.runtime().stage());
        driver->click(b.x + b.width / 2, b.y + b.height / 2);
        run.frames(1);
    }
    void tapRestore() {
        // Looked up on every call, since a completed restore replaces the slot screen and an
        // earlier pointer would name the old one.
        auto* screen = AGUIScreen::getInstance();
        ASSERT_TRUE(screen);
        tap(GUITools::child(*screen, "mcOptions.mcOptionsBtn.btn"));
        tap(GUITools::child(*screen, "mcOptions.mcOptionsPanel.btnRestore"));
    }
    int restoresAsked() {
        const auto calls = server.stats()["calls"];
        // An action that was not called may have no entry in the counts, which reads as 0.
        return calls.contains("Saveuser_restoreFromServer") ? calls["Saveuser_restoreFromServer"].get<int>()
                                                            : 0;
    }

    // Members are destroyed in reverse order: the driver goes before the input it refers to, and
    // the run goes before its storage folder and the server it talks to.
    test_support::GameServerProcess server;
    TempDir storage{"galdrun-restore"};
    test_support::StartupRun run{storage.path()};
    std::unique_ptr<platform::PointerInput> input;
    std::unique_ptr<platform::PointerDriver> driver;
};

TEST_F(ServerRestore, TheServersCopyComesBackConfirmedAndASecondRestoreWithinAMinuteOnlyWaits) {
    ASSERT_TRUE(waitFor([&] {
        auto* l = run.launcher();
        return l && l->serverSync() && l->serverSync()->checked() && !brast::gui::PopupWait::getInstance();
    }));
    EXPECT_TRUE(net::DeviceRegistration::isRegistered());
    auto changelog = openPopup();
    ASSERT_TRUE(changelog);
    EXPECT_NE(popupText(*changelog).find(i18n::I18n::tr(app::StartupServerSync::CHANGELOG_KEY)),
              std::string::npos);
    changelog->close();

    // Slot 1 played and copied to the server, then lost on this device.
    run.flow()->chooseSlot(0);
    ASSERT_TRUE(waitFor([&] { return run.flow()->currentScreenName() == "GUIMainMenu"; }));
    run.frames(10);  // past the loading screen
    // Level 7 is the mark that lets the restore question prove it describes the server's copy.
    db::SqlDatabase::query("UPDATE `slot` SET `level` = 7 WHERE `id` = 0");
    bool copied = false;
    net::CloudSaveMgr::gI().saveToServer([&] { copied = true; }, true);
    // The rows may be deleted only after the callback has run, so that the copy cannot be taken
    // from an emptied table.
    ASSERT_TRUE(waitFor([&] { return copied; }));
    db::SqlDatabase::query("DELETE FROM `slot`");
    run.flow()->launchChooseSlot();
    ASSERT_TRUE(waitFor([&] { return AGUIScreen::getInstance() != nullptr; }));
    // With the row proven gone, finding it after Yes shows that the restore put it back.
    ASSERT_FALSE(db::GlobalSQLData::getSlotRow(0));
    // Shared ownership keeps the old screen alive past its replacement, so isDestroyed() can still
    // be asked of it.
    auto before = std::static_pointer_cast<AGUIScreen>(AGUIScreen::getInstance()->sharedFromThis());

    tapRestore();
    EXPECT_TRUE(brast::gui::PopupWait::getInstance());
    const std::string confirm = i18n::I18n::tr("_RESTORE_SAVED_GAMES_CONFIRM");
    // While the reply is on its way there may be no popup or a different one, so the wait matches
    // the confirmation's text.
    ASSERT_TRUE(waitFor([&] {
        auto p = openPopup();
        return p && popupText(*p).find(confirm) != std::string::npos;
    }));
    const std::string question = popupText(*openPopup());
    EXPECT_NE(question.find(i18n::I18n::tr("_SLOT") + " 1 : " + i18n::I18n::tr("_LEVEL") + " 7"),
              std::string::npos)
        << question;
    EXPECT_FALSE(db::GlobalSQLData::getSlotRow(0));  // nothing replaced before Yes
    tap(GUITools::child(*openPopup(), "btnYes"));

    // Checked without another wait: the restore must be complete within the frames run by the tap
    // on Yes.
    EXPECT_TRUE(db::GlobalSQLData::getSlotRow(0));
    EXPECT_FALSE(brast::gui::PopupWait::getInstance());
    EXPECT_TRUE(before->isDestroyed());  // the slot screen was built again
    EXPECT_TRUE(AGUIScreen::getInstance());
    auto success = openPopup();
    ASSERT_TRUE(success);
    EXPECT_EQ(popupText(*success), "\n" + i18n::I18n::tr("_RESTORE_SAVED_GAMES_SUCCESS"));
    success->close();
    // The question and the confirmed restore together cost a single server call.
    EXPECT_EQ(restoresAsked(), 1);

    // Again at once: only the notice with the seconds left.
    tapRestore();
    auto spam = openPopup();
    ASSERT_TRUE(spam);
    const std::string spamText = popupText(*spam);
    const std::string expected =
        i18n::I18n::replaceFirst(i18n::I18n::tr("_RESTORE_SAVED_GAMES_SPAM"), "$X", "60");
    // The countdown may already have lost a second since the restore, so 59 is accepted as well as
    // 60.
    const std::string expected59 =
        i18n::I18n::replaceFirst(i18n::I18n::tr("_RESTORE_SAVED_GAMES_SPAM"), "$X", "59");
    EXPECT_TRUE(spamText == "\n" + expected || spamText == "\n" + expected59) << spamText;
    EXPECT_FALSE(brast::gui::PopupWait::getInstance());
    // A few frames give a wrongly started request the chance to show in the count.
    run.frames(5);
    EXPECT_EQ(restoresAsked(), 1);
}

// The start-up's comparison never holds the player up: with no server it is only logged (the change log
// is the one popup), while a server that answers the registration and then fails the comparison gets
// the failure popup over the slots.
TEST(StartupServerStep, NoServerIsQuietAFailingOneIsTold) {
    struct Case {
        bool withServer;
        bool failurePopup;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.withServer);
        // Declared before the run so that it outlives it; stays null in the case without a server.
        std::unique_ptr<test_support::GameServerProcess> server;
        if (c.withServer) {
            server = std::make_unique<test_support::GameServerProcess>();
            // Only the comparison is made to fail, so the registration still succeeds and
            // isRegistered() is expected to be true.
            server->fault("503", "Saveuser_checkServerBetter", 3);
        }
        TempDir storage("galdrun-server-step");
        test_support::StartupRun run(storage.path());
        run.start();
        tools::GameConfig::set("gameServerBase", server ? server->base() : "http://127.0.0.1:9/gdr/game/");
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        auto settled = [&] {
            auto* l = run.launcher();
            return l && l->serverSync() && l->serverSync()->checked() &&
                   !brast::gui::PopupWait::getInstance() && (!c.failurePopup || openPopup() != nullptr);
        };
        while (!settled() && std::chrono::steady_clock::now() < until) {
            run.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Evaluated once more because the loop also ends on the deadline.
        ASSERT_TRUE(settled());
        run.frames(3);
        EXPECT_EQ(net::DeviceRegistration::isRegistered(), c.withServer);
        EXPECT_EQ(run.flow()->currentScreenName(), "GUIChooseSlot");
        std::vector<std::string> texts;
        // Closing the top popup uncovers the next, so the texts run from top to bottom: the
        // failure notice is in front and the change log, opened beneath it, at the back. With a
        // single popup, front and back are the same text.
        for (auto p = openPopup(); p; p = openPopup()) {
            texts.push_back(popupText(*p));
            p->close();
        }
        // Must stay fatal: front() and back() below need a list that is not empty.
        ASSERT_EQ(texts.size(), c.failurePopup ? 2u : 1u);
        EXPECT_NE(texts.back().find(i18n::I18n::tr(app::StartupServerSync::CHANGELOG_KEY)),
                  std::string::npos);
        if (c.failurePopup) {
            EXPECT_NE(texts.front().find(i18n::I18n::tr("_ONLINE_CHECK_FAILED")), std::string::npos);
        }
    }
}

}  // namespace

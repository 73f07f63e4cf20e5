// ctest-label: lobby
// The developers' server test screen against a local galdrun-server: only a developer configuration
// reaches it; connect, the bulk insert of the load-test accounts, and the load test whose two
// simulated players log in and ping. A refused login is a failure (no ping starts, the error is
// shown), and pressing "test charge" again while a test runs does nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "brast/gui/APopup.hpp"
#include "brast/gui/GUIServerTests.hpp"
#include "brast/multiplayer/MultiLoadTestPlayer.hpp"
#include "tests/support/GameServerProcess.hpp"
#include "tests/support/ProgressionRun.hpp"
#include "tests/support/ScriptedPlayer.hpp"
#include "tools/GameConfig.hpp"

using brast::game::AppFlowMgr;
using brast::gui::GUITools;
using brast::multiplayer::MultiLoadTestPlayer;

namespace {

class ServerTestsFlow : public test_support::ProgressionRun {
  protected:
    void SetUp() override {
        ProgressionRun::SetUp();
        tools::GameConfig::set("gameServerBase", server.base());
        tools::GameConfig::set(brast::gui::GUIServerTests::PASSWORD_SETTING, "loadtestx");
    }
    int calls(const std::string& action) { return server.stats()["calls"].value(action, 0); }
    std::shared_ptr<brast::gui::GUIServerTests> screen() {
        return std::dynamic_pointer_cast<brast::gui::GUIServerTests>(flow().currentScreen());
    }

    test_support::GameServerProcess server{{"--dev-actions", "--hash-cost", "10"}};
};

TEST_F(ServerTestsFlow, OnlyADeveloperConfigurationReachesIt) {
    EXPECT_FALSE(GUITools::child(*flow().currentScreen(), "btnDevTests"));
    flow().gotoServerTests();
    ASSERT_TRUE(run.reachScreen(AppFlowMgr::SERVER_TESTS));
    EXPECT_FALSE(screen()) << "only the flow's stand-in";
}

TEST_F(ServerTestsFlow, TheLoadTestsPlayersLogInAndPingOnceAtATime) {
    tools::GameConfig::debugLevel = 4;
    flow().gotoMainMenu(false);
    ASSERT_TRUE(run.reachScreen(AppFlowMgr::MAIN_MENU));
    closePopups();
    tap(GUITools::child(*flow().currentScreen(), "btnDevTests"));
    ASSERT_TRUE(run.reachScreen(AppFlowMgr::SERVER_TESTS));
    ASSERT_TRUE(screen());
    EXPECT_EQ(screen()->label(0), "connexion");
    // Nothing but the connection before it.
    tap(GUITools::child(*screen(), "btnTest3"));
    EXPECT_TRUE(screen()->loadTestPlayers().empty());
    tap(GUITools::child(*screen(), "btnTest0"));
    ASSERT_TRUE(screen()->connected());
    EXPECT_EQ(screen()->label(3), "test charge");

    // No accounts yet: both logins are refused, and that is a failure.
    tap(GUITools::child(*screen(), "btnTest3"));
    ASSERT_EQ(screen()->loadTestPlayers().size(), 2u);
    ASSERT_TRUE(waitFor([&] {
        for (const auto& p : screen()->loadTestPlayers())
            if (p->state() != MultiLoadTestPlayer::State::Failed) return false;
        return true;
    })) << "a refused login is a failure";
    for (const auto& p : screen()->loadTestPlayers()) EXPECT_EQ(p->pingsRunning(), 0u);
    auto error = brast::gui::APopup::topOpen();
    ASSERT_TRUE(error);
    EXPECT_NE(popupText().find("joueur testCharge_"), std::string::npos) << popupText();
    closePopups();

    // The bulk insert, then the load test proper.
    tap(GUITools::child(*screen(), "btnTest2"));
    ASSERT_TRUE(waitFor([&] { return calls("Test_mytestdbinsert") > 0; })) << server.stats().dump();
    // The server hashes each password slowly: the two accounts of the test are made sure of here
    // (already made by the insert, or made now) while the other inserts go on.
    for (const char* name : {"testCharge_0", "testCharge_1"}) {
        test_support::ScriptedPlayer account(server.port(), name, "loadtestx");
        const auto r = account.registerAccount();
        EXPECT_TRUE(r.value("success", false) || r.value("reason", "") == "_MULTI_NAMETAKEN_ERROR") << r;
    }
    tap(GUITools::child(*screen(), "btnTest3"));
    ASSERT_EQ(screen()->loadTestPlayers().size(), 2u);
    const auto* first = screen()->loadTestPlayers()[0].get();
    ASSERT_TRUE(waitFor(
        [&] {
            for (const auto& p : screen()->loadTestPlayers())
                if (p->pingReplies() < 1) return false;
            return true;
        },
        60))
        << popupText();
    for (const auto& p : screen()->loadTestPlayers()) {
        EXPECT_EQ(p->state(), MultiLoadTestPlayer::State::Pinging) << p->name();
        EXPECT_EQ(p->pingsRunning(), static_cast<std::size_t>(MultiLoadTestPlayer::PINGS_PER_PLAYER));
        EXPECT_EQ(p->durations().size(), 2u) << "the version test and the login measured";
    }
    const int logins = calls("Joueur_login");
    // A second press while the test runs does nothing.
    tap(GUITools::child(*screen(), "btnTest3"));
    EXPECT_EQ(screen()->loadTestPlayers()[0].get(), first);
    run.frames(5);
    EXPECT_EQ(calls("Joueur_login"), logins);
    tap(GUITools::child(*screen(), "btnClose"));
    ASSERT_TRUE(run.reachScreen(AppFlowMgr::MAIN_MENU));
}

}  // namespace

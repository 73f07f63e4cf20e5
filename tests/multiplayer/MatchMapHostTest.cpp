// ctest-label: match
// A match started through MultiMgr on a real headless map against the built galdrun-server: the map's
// battle host holds the match, the opponent's purchases walk the map, and the match ends through the
// map's own roads (giving up, losing every life) with the result popup, both sides' figures, the match's
// XP reward and the road to the lobby.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "brast/game/LvlMg.hpp"
#include "brast/multiplayer/MatchBattleHost.hpp"
#include "brast/multiplayer/MatchOutcome.hpp"
#include "brast/multiplayer/MultiMgr.hpp"
#include "net/CurlGatewayTransport.hpp"
#include "net/GatewayClient.hpp"
#include "net/PollingRequest.hpp"
#include "tests/support/GameServerProcess.hpp"
#include "tests/support/MapRunner.hpp"
#include "tests/support/ScriptedPlayer.hpp"
#include "tests/support/ShippedTexts.hpp"
#include "tools/GameConfig.hpp"
#include "utils/ToolsFP11.hpp"

using namespace brast::multiplayer;
using nlohmann::json;

namespace {

class MatchMapHost : public ::testing::Test {
  protected:
    void SetUp() override {
        tools::GameConfig::set("gatewayTimeoutMs", 5000);
        net::PollingRequest::resetForTests();
        gateway = std::make_shared<net::GatewayClient>(std::make_shared<net::CurlGatewayTransport>(),
                                                       server.gatewayUrl(), true);
        connection = std::make_shared<ConnectionMgr>(gateway, "0.1");
        multi = std::make_unique<MultiMgr>(connection);
        multi->startMap = [this](brast::game::AppFlowMgr::MapStart s) { start = std::move(s); };
    }
    void TearDown() override {
        runner.reset();
        multi.reset();
        net::PollingRequest::resetForTests();
    }
    template <class F>
    bool until(F done, int seconds = 20) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            if (runner)
                runner->frame();
            else
                platform::Runtime::current()->runFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    // Alice logs in and is matched with Bob; her match map starts with the match's host.
    void matchAndStart() {
        runtime = std::make_unique<platform::Runtime>();
        test_support::loadShippedTexts("en");
        bool registered = false;
        gateway->call(
            "Register_registerNewPlayer", [&](const json&) { registered = true; },
            json::array({"alice", "pass1234", ""}));
        ASSERT_TRUE(until([&] { return registered; }));
        std::optional<bool> login;
        connection->connectPlayer([&](bool ok, const std::string&) { login = ok; }, "alice", "pass1234", 5,
                                  0);
        ASSERT_TRUE(until([&] { return login.has_value(); }));
        ASSERT_TRUE(*login);
        ASSERT_TRUE(bob.signUp());
        std::optional<std::string> failed;
        multi->searchAndStart("", false, false, false, [&](const std::string& e) { failed = e; });
        ASSERT_TRUE(until([&] { return gateway->callbackCount() == 0; }));
        auto rb = bob.call("Findmatch_startFindMatch", {"", false, false, false});
        ASSERT_EQ(rb["gamestarted"], true) << rb;
        bob.joined(rb);
        ASSERT_TRUE(until([&] { return start.has_value() || failed.has_value(); }));
        ASSERT_FALSE(failed) << *failed;
        ASSERT_TRUE(start->battleHost);
        runtime.reset();
        auto o = map_runner::Options::map(1, 8);
        o.battleHost = start->battleHost;
        runner = std::make_unique<map_runner::MapRunner>(o);
        runner->links().hasCurrentMatch = [] { return true; };
        test_support::loadShippedTexts("en");
        runner->start();
        start->onMapReady(*runner->game);
        host = MatchBattleHost::of(*runner->game);
        ASSERT_TRUE(host && host->match());
    }

    test_support::GameServerProcess server;
    std::shared_ptr<net::GatewayClient> gateway;
    std::shared_ptr<ConnectionMgr> connection;
    std::unique_ptr<MultiMgr> multi;
    std::unique_ptr<platform::Runtime> runtime;
    std::optional<brast::game::AppFlowMgr::MapStart> start;
    std::unique_ptr<map_runner::MapRunner> runner;
    MatchBattleHost* host = nullptr;
    test_support::ScriptedPlayer bob{0, "bobby"};
};

TEST_F(MatchMapHost, GivingUpOnTheMapEndsWithTheLossPopupAndTheRankingChange) {
    bob.usePort(server.port());
    matchAndStart();
    ASSERT_TRUE(host);
    EXPECT_EQ(MultiMgr::currentMatch(), host->match()) << "the map being played holds the match";
    host->giveUp();
    ASSERT_TRUE(until([&] { return runner->lvlMg().gameOver(); }));
    const auto* popup = runner->popups().openPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->kind, "PopupMultiLost");
    EXPECT_EQ(host->match()->record().endResult, "win2");
    // The popup carries both sides as the server's row ended them, seen from alice's tag.
    ASSERT_TRUE(popup->match);
    EXPECT_EQ(popup->match->result(), MatchOutcome::Result::Lost);
    EXPECT_EQ(popup->match->ownTag, host->match()->sides().you);
    ASSERT_TRUE(popup->match->you && popup->match->opponent);
    EXPECT_EQ(popup->match->you->name, "alice");
    EXPECT_EQ(popup->match->opponent->name, "bobby");
    const auto& own = host->match()->record().side(host->match()->sides().you);
    EXPECT_LT(own.endEloChange, 0) << "the side that gives up loses ranking";
    EXPECT_EQ(popup->match->you->elo, own.oldElo + own.endEloChange);
    // Its answer leads to the match's XP reward, whose answer leads to the lobby.
    ASSERT_TRUE(runner->popups().answerOpen(true));
    ASSERT_TRUE(runner->popups().openPopup());
    EXPECT_EQ(runner->popups().openPopup()->kind, "PopupRewardXPMulti");
    ASSERT_TRUE(runner->popups().answerOpen(true));
    EXPECT_EQ(runner->popups().calls.back(), "gotoMultiLobby");
    // The in-game ping may have stopped on the match's end; the menus' ping waits for the map to go.
    EXPECT_NE(multi->ping().mode(), PingMgr::Mode::Menu);

    // The map goes, and with it the match; the menus' ping follows on the next frame.
    runtime = std::make_unique<platform::Runtime>();
    runner.reset();
    start.reset();
    host = nullptr;
    EXPECT_EQ(MultiMgr::currentMatch(), nullptr);
    runtime->runFrame();
    EXPECT_EQ(multi->ping().mode(), PingMgr::Mode::Menu);
}

TEST_F(MatchMapHost, TheOpponentsMonstersTakeEveryLifeAndTheMatchIsLost) {
    bob.usePort(server.port());
    matchAndStart();
    ASSERT_TRUE(host);
    std::string many;
    for (int k = 0; k < 30; ++k) many += std::string(k ? "," : "") + "SkullRed$l0$d50";
    host->readyForNextWave();
    ASSERT_EQ(bob.matchCall("Match_startEndWave",
                            {0, 20, 300, utils::ToolsFP11::compressStringToString64(many)})["success"],
              true);
    ASSERT_TRUE(until([&] { return host->match()->state() == MultiMatch::State::WaveRunning; }));
    ASSERT_TRUE(until([&] { return host->livesLeft() == 0; }, 90));
    EXPECT_EQ(host->match()->state(), MultiMatch::State::WaitingResult)
        << "the lost lives asked for the loss";
    bob.matchCall("Match_startWaveKilled",
                  {1, 20, 300, utils::ToolsFP11::compressStringToString64("s\xC2\xB5r")});
    ASSERT_TRUE(until([&] { return runner->lvlMg().gameOver(); }, 30));
    EXPECT_EQ(*host->match()->result(), "lost");
    EXPECT_EQ(runner->popups().openPopup()->kind, "PopupMultiLost");
}

}  // namespace

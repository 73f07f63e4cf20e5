// ctest-label: match
// A match side played on a real headless map against the built galdrun-server: the opponent's
// purchases become the wave the map runs, the wave's end is reported with the lives the map lost, and
// giving up ends the match with the opponent's win. The opponent is a scripted client.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "brast/multiplayer/ConnectionMgr.hpp"
#include "brast/multiplayer/MatchClient.hpp"
#include "brast/multiplayer/MatchHost.hpp"
#include "brast/multiplayer/MultiMatch.hpp"
#include "net/CurlGatewayTransport.hpp"
#include "net/GatewayClient.hpp"
#include "net/PollingRequest.hpp"
#include "tests/support/GameServerProcess.hpp"
#include "tests/support/MapRunner.hpp"
#include "tests/support/ScriptedPlayer.hpp"
#include "tools/GameConfig.hpp"
#include "utils/ToolsFP11.hpp"

using namespace brast::multiplayer;
using nlohmann::json;

namespace {

// The match's view of the map being played.
class HeadlessMapHost : public MatchHost {
  public:
    // Keeps a reference to the runner, which must outlive this host. The figures are read from the
    // map at each call and never cached, so the match sees the lives and gold of the moment.
    explicit HeadlessMapHost(map_runner::MapRunner& runner) : runner_(runner) {}

    int livesLeft() const override { return runner_.lvlMg().livesLeft(); }
    int gold() const override { return runner_.player()->wood(); }
    // The match's gold is the player's wood, the same figure that gold() reads, so an amount given
    // here shows up there at once.
    void giveGold(int amount) override { runner_.player()->changeResources(amount, 0, true, "none"); }
    int currentWaveIndex() const override { return runner_.lvlMg().currentWave(); }
    void launchWave(const std::string& text) override { runner_.lvlMg().launchMultiWave(text); }
    std::string gameStateText() const override { return "wave" + std::to_string(currentWaveIndex()); }
    // The level counts as ended as soon as the match has shown its result; the map itself is not
    // asked.
    bool levelEnded() const override { return result.has_value(); }
    void showWaiting(const std::string&) override {}
    // The show methods only record what they are given. The test runs frames until one of these
    // records is filled and then compares it.
    void showEndOfWave(const MatchRecord&, int lostYou, int lostOpp) override {
        endOfWaves.emplace_back(lostYou, lostOpp);
    }
    void showResult(const MatchRecord& m, const std::string& r, const std::string&) override {
        result = r;
        row = m;
    }
    void leaveWithError(const std::string& text) override { errors.push_back(text); }
    std::int64_t nowMs() const override { return platform::Runtime::getTimer(); }
    AttackMeasures measure(const AttackData&, int, int) const override { return {}; }
    int defenceValue(int budget) const override { return budget; }

    std::vector<std::pair<int, int>> endOfWaves;
    std::vector<std::string> errors;
    std::optional<std::string> result;
    std::optional<MatchRecord> row;

  private:
    map_runner::MapRunner& runner_;
};

// Plays one wave and then gives up. Alice is the real client with a map, bob a scripted one whose
// calls return their reply directly. Calls on the two sides must alternate in the server's order,
// so each step waits for its effect before the next.
TEST(MatchOnMap, TheOpponentsPurchasesWalkTheMapAndItsLossesAreReported) {
    test_support::GameServerProcess server;
    tools::GameConfig::set("gatewayTimeoutMs", 5000);
    net::PollingRequest::resetForTests();
    map_runner::MapRunner runner(map_runner::Options::map(101, 8));
    // Set before the runner starts; the test then checks that the game has come up as a
    // multiplayer one.
    runner.links().hasCurrentMatch = [] { return true; };
    // Waits by running the map's frames. The same frames carry the gateway's replies, so the map
    // and the connection advance together.
    auto until = [&](auto done, int seconds = 20) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            runner.frame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    };

    auto gateway = std::make_shared<net::GatewayClient>(std::make_shared<net::CurlGatewayTransport>(),
                                                        server.gatewayUrl(), true);
    auto host = std::make_shared<platform::EventDispatcher>();
    ConnectionMgr connection(gateway, "0.1");
    bool registered = false;
    gateway->call(
        "Register_registerNewPlayer", [&](const json&) { registered = true; },
        json::array({"alice", "pass1234", ""}));
    ASSERT_TRUE(until([&] { return registered; }));
    std::optional<bool> login;
    connection.connectPlayer([&](bool ok, const std::string&) { login = ok; }, "alice", "pass1234", 5, 0);
    ASSERT_TRUE(until([&] { return login.has_value(); }));
    ASSERT_TRUE(*login);
    MatchClient client(gateway, host, connection.periods());

    test_support::ScriptedPlayer bob(server.port(), "bobby");
    ASSERT_TRUE(bob.signUp());
    std::optional<MatchClient::Found> found;
    bool searched = false;
    client.findMatch("", false, false, false, [&](const auto& f, const std::string&) {
        found = f;
        searched = true;
    });
    // Alice's search must have reached the server first. Bob's call then finds her waiting and
    // starts the game in its very first reply.
    ASSERT_TRUE(until([&] { return gateway->callbackCount() == 0; }));
    auto rb = bob.call("Findmatch_startFindMatch", {"", false, false, false});
    ASSERT_EQ(rb["gamestarted"], true) << rb;
    bob.joined(rb);
    ASSERT_TRUE(until([&] { return searched; }));
    ASSERT_TRUE(found);

    runner.start();
    ASSERT_TRUE(runner.game->multiplayer());
    HeadlessMapHost map(runner);
    // The match works on the client and the map given here, so both are declared before it and
    // outlive it.
    MultiMatch match(client, map, *found, 5);
    // Both figures are taken before the first wave, because the checks below compare with them and
    // not with fixed numbers.
    const int livesAtStart = map.livesLeft();
    const int goldAtStart = map.gold();

    // Bob sends three SkullRed; the map gets them as its first wave.
    const std::string bobsWave = "SkullRed$l0$d50,SkullRed$l0$d50,SkullRed$l0$d50";
    // Alice's report of wave 0 alone does not start anything; the wave runs once bob's report has
    // come in too.
    match.onReadyForNextWave();
    ASSERT_EQ(bob.matchCall("Match_startEndWave",
                            {0, 20, 300, utils::ToolsFP11::compressStringToString64(bobsWave)})["success"],
              true);
    ASSERT_TRUE(until([&] { return match.state() == MultiMatch::State::WaveRunning; }));
    EXPECT_EQ(map.currentWaveIndex(), 0);
    EXPECT_EQ(map.gold(), goldAtStart + 60) << "the wave's bonus, nothing spent";
    // A wave that is still loading is not running yet, so asking only whether it runs could end
    // the wait before the first monster appears.
    ASSERT_TRUE(
        until([&] { return !runner.lvlMg().waveLoading() && !brast::lvld::Wave::isWaveRunning(); }, 60));
    const int livesAfter = map.livesLeft();
    EXPECT_LT(livesAfter, livesAtStart) << "no defence: the monsters reach the goal";
    // The host is not wired to the map's own events, so the test tells the match that the wave is
    // over.
    match.onWaveKilled();
    ASSERT_EQ(
        bob.matchCall("Match_startWaveKilled",
                      {1, 20, 300, utils::ToolsFP11::compressStringToString64("s\xC2\xB5r")})["success"],
        true);
    // Also stops on an error, so that a failed report shows its text at once instead of a timeout.
    ASSERT_TRUE(until([&] { return !map.endOfWaves.empty() || !map.errors.empty(); }));
    ASSERT_TRUE(map.errors.empty()) << map.errors.front();
    // The pair holds the lives lost by alice, then by bob. If her map went from 20 to 17, it would
    // be 3 and 0, as bob reports 20 in both of his calls.
    EXPECT_EQ(map.endOfWaves[0], std::make_pair(livesAtStart - livesAfter, 0));
    // Bob asks the server as the opponent would, which proves that alice's real figure arrived
    // there. She searched first, so she is side 1.
    auto seen = bob.matchCall("Match_checkCronLikeWaveKilled", {1, 0});
    EXPECT_EQ(seen["match"]["livesLeft1"], livesAfter);

    match.askMatchLost("abandon_game");
    ASSERT_TRUE(until([&] { return map.result.has_value(); }));
    // The two results are the same end seen twice: "lost" is alice's own view, "win2" is the
    // server's row naming bob's side.
    EXPECT_EQ(*map.result, "lost");
    EXPECT_EQ(map.row->endResult, "win2");
    net::PollingRequest::resetForTests();
}

}  // namespace

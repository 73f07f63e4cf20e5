// ctest-label: match
// The client side of online play: the reply checks of the connection and the match calls, then a
// connection, a search and a whole wave's reports against the built galdrun-server, a refused report's
// error text, a reply with impossible numbers refused, the in-game ping's end of a match.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "brast/multiplayer/ConnectionMgr.hpp"
#include "brast/multiplayer/MatchClient.hpp"
#include "brast/multiplayer/MatchRecord.hpp"
#include "brast/multiplayer/PingMgr.hpp"
#include "brast/multiplayer/PlayerRecord.hpp"
#include "i18n/I18n.hpp"
#include "net/CurlGatewayTransport.hpp"
#include "net/GatewayClient.hpp"
#include "net/PollingRequest.hpp"
#include "net/ServerResult.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tests/support/FakeGatewayTransport.hpp"
#include "tests/support/GameServerProcess.hpp"
#include "tests/support/ShippedTexts.hpp"
#include "tools/GameConfig.hpp"
#include "utils/ToolsFP11.hpp"

using brast::multiplayer::ConnectionMgr;
using brast::multiplayer::MatchClient;
using brast::multiplayer::MatchRecord;
using brast::multiplayer::PingMgr;
using brast::multiplayer::PlayerRecord;
using nlohmann::json;

namespace {

// Builds a login reply whose other fields pass the check, so a refusal in the tests below comes
// from the one value a test has put in.
json loginReply(int cron, int find, int ping) {
    return {{"success", true},
            {"jid", 7},
            {"TIME_BETWEEN_CRON_MS", cron},
            {"TIME_BETWEEN_CRON_FINDMATCH_MS", find},
            {"TIME_BETWEEN_PING_MS", ping},
            {"joueur", {{"id", 7}, {"name", "alice"}}}};
}

TEST(MatchReplyChecks, LoginPeriodsMustLieWithinTheirBounds) {
    struct Case {
        int cron, find, ping;
        bool accepted;
    };
    // The rows sit on both sides of each limit. Ping passes at 200 and 30999 and fails at 199 and
    // 31000; cron passes at 100 and fails at 99; with cron at 500, find passes at 500 and fails at
    // 499, and it also fails at 31000. A change to a bound in loginPeriods must move the matching
    // pair of rows.
    const Case cases[] = {
        {500, 900, 3000, true},   {500, 900, 199, false},    {500, 900, 200, true},  {500, 900, 30999, true},
        {500, 900, 31000, false}, {99, 900, 3000, false},    {100, 900, 3000, true}, {500, 499, 3000, false},
        {500, 500, 3000, true},   {500, 31000, 3000, false},
    };
    for (const auto& c : cases) {
        auto p = ConnectionMgr::loginPeriods(loginReply(c.cron, c.find, c.ping));
        EXPECT_EQ(p.has_value(), c.accepted) << c.cron << " " << c.find << " " << c.ping;
        // A refused reply gives an empty optional, so the period is read only when there is one.
        if (p) {
            EXPECT_EQ(p->pingMs, c.ping);
        }
    }
    auto noJid = loginReply(500, 900, 3000);
    // The periods still fit here; a player id of 0 is enough to refuse the whole login.
    noJid["jid"] = 0;
    EXPECT_FALSE(ConnectionMgr::loginPeriods(noJid));
    auto textPeriod = loginReply(500, 900, 3000);
    // A text is accepted when it converts to a number in range, so "3000" passes. "soon" converts
    // to nothing and refuses the login instead of falling back to some default period.
    textPeriod["TIME_BETWEEN_PING_MS"] = "3000";
    EXPECT_TRUE(ConnectionMgr::loginPeriods(textPeriod)) << "numbers may come as texts";
    textPeriod["TIME_BETWEEN_PING_MS"] = "soon";
    EXPECT_FALSE(ConnectionMgr::loginPeriods(textPeriod));
}

// Both replies carry success true, so these checks look past the success flag at what the reply
// actually says.
TEST(MatchReplyChecks, VersionAndConnectedReplies) {
    json version = {{"success", true}, {"valueret", 35}, {"valueparam1", 123}, {"valueparam2", "abc"}};
    EXPECT_TRUE(ConnectionMgr::versionFits(version));
    version["valueparam2"] = "abd";
    EXPECT_FALSE(ConnectionMgr::versionFits(version));
    // The text is put back before the number changes, so the next refusal is due to valueret 34
    // alone. A version fits only when both fields agree.
    version["valueparam2"] = "abc";
    version["valueret"] = 34;
    EXPECT_FALSE(ConnectionMgr::versionFits(version));
    test_support::loadShippedTexts("en");
    // The reply names no reason and no error number, so errorText falls back to the code passed by
    // the caller. The 5 in the sentence is therefore VERSION_ERROR itself.
    EXPECT_EQ(net::ServerResult::errorText(version, ConnectionMgr::VERSION_ERROR),
              "Unexpected server error (code 5).");

    // A connected reply must be about the player who asked: the same reply passes for alice and
    // fails for bob. The negative id then fails it even with the right name.
    json connected = {{"success", true}, {"jid", 7}, {"joueur", {{"name", "alice"}}}};
    EXPECT_TRUE(ConnectionMgr::connectedFits(connected, "alice"));
    EXPECT_FALSE(ConnectionMgr::connectedFits(connected, "bob"));
    connected["jid"] = -1;
    EXPECT_FALSE(ConnectionMgr::connectedFits(connected, "alice"));
}

TEST(MatchReplyChecks, RowsTakeTheirFieldsAndFlagsAreOneOnly) {
    // A row may be partial and may mix numbers with texts: "12" is read as 12. The digit that ends
    // a field name chooses the side, so livesLeft1 goes to side "1" and name2 to side "2", and a
    // bot on either of them, here side 2, makes it a bot match. The unknown field does not disturb
    // the others.
    MatchRecord m(json{{"mid", "12"}, {"livesLeft1", 20}, {"name2", "bob"}, {"isBot2", 1}, {"other", "x"}});
    EXPECT_EQ(m.mid, 12);
    EXPECT_EQ(m.side("1").livesLeft, 20);
    EXPECT_EQ(m.side("2").name, "bob");
    EXPECT_TRUE(m.isBotMatch());
    EXPECT_FALSE(m.result());
    for (const json& v : {json("0"), json("true"), json(2), json("x")}) {
        // Each value gets a fresh record whose flag is first proved true. The false that follows
        // must then come from the update, which shows that a value other than one clears the flag
        // and does not leave it as it was.
        MatchRecord f(json{{"modeVisible", "1"}});
        EXPECT_TRUE(f.modeVisible);
        f.update(json{{"modeVisible", v}});
        EXPECT_FALSE(f.modeVisible) << v;
    }
    // The server may send the word "null" as a text; it counts as no result, not as a result with
    // that name.
    m.update(json{{"endResult", "null"}});
    EXPECT_FALSE(m.result());
    m.update(json{{"endResult", "win2"}});
    EXPECT_EQ(m.result(), "win2");
    EXPECT_EQ(m.side("1").livesLeft, 20) << "absent fields keep their values";
    PlayerRecord p(json{{"id", 3}, {"elo", "1516"}, {"rewardsMulti", "win:16"}});
    EXPECT_EQ(p.elo, 1516);
    EXPECT_EQ(p.rewardsMulti, "win:16");
}

// Checks the same rows twice: directly through rangeFault, then through MatchClient::read, which
// must turn a fault into a failed outcome with no match in it. A caller can therefore never show
// numbers from a refused row.
TEST(MatchReplyChecks, ImpossibleNumbersAreRefusedNotShown) {
    test_support::loadShippedTexts("en");
    struct Case {
        json row;
        bool refused;
    };
    // The first row is the accepted one and shows that waveReady may be -1, while -2 and 1001 are
    // refused. Lives fail at 101 and -1, wood at 10000001 and -5. A text that is no number fails
    // too, and so does a match id of 0.
    const Case cases[] = {
        {{{"mid", 4}, {"livesLeft1", 20}, {"wood2", 300}, {"waveReady1", -1}}, false},
        {{{"mid", 4}, {"livesLeft1", 101}}, true},
        {{{"mid", 4}, {"livesLeft2", -1}}, true},
        {{{"mid", 4}, {"wood1", 10000001}}, true},
        {{{"mid", 4}, {"wood1", -5}}, true},
        {{{"mid", 4}, {"waveReady2", 1001}}, true},
        {{{"mid", 4}, {"waveReady2", -2}}, true},
        {{{"mid", 4}, {"livesLeft1", "many"}}, true},
        {{{"mid", 0}}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatchRecord::rangeFault(c.row).has_value(), c.refused) << c.row;
        // The two numbers are error codes for the player's text. A faulty row is reported with the
        // second one, 32.
        auto o = MatchClient::read({{"success", true}, {"ended", true}, {"match", c.row}}, 31, 32, true);
        EXPECT_EQ(o.ok, !c.refused) << c.row;
        EXPECT_EQ(o.match.has_value(), !c.refused);
        if (c.refused) {
            EXPECT_EQ(o.error, "The server's reply holds numbers no match can have (code 32).");
        }
    }
    // A reply that says the match step ended but brings no row fails with the same code 32. Its
    // sentence is the general one, because no impossible number was seen.
    auto noMatch = MatchClient::read({{"success", true}, {"ended", true}}, 31, 32, true);
    EXPECT_FALSE(noMatch.ok);
    EXPECT_EQ(noMatch.error, "Unexpected server error (code 32).");
    // With matchover set, the outcome is good although the reply has no row. Callers have to look
    // at matchOver before they use the match.
    auto over = MatchClient::read({{"success", true}, {"matchover", true}}, 30, 30, false);
    EXPECT_TRUE(over.ok);
    EXPECT_TRUE(over.matchOver);
}

// readGameEnd sorts a ping reply into one of three answers: an end to show, a silent one, or an
// error text. The cases below go through them in that order.
TEST(MatchReplyChecks, TheInGamePingReadsEachWayAMatchEnds) {
    test_support::loadShippedTexts("en");
    const json ended = {{"mid", 4}, {"endResult", "win1"}};
    // A win because the opponent timed out adds a line with the name passed as second argument.
    // The next reply has the same row but another reason, and its extra text stays empty.
    auto win = PingMgr::readGameEnd({{"success", true},
                                     {"ended", true},
                                     {"reason", "_MULTI_PING_WIN_ON_TIMEOUT"},
                                     {"stillWaiting", false},
                                     {"match", ended}},
                                    "bob");
    ASSERT_TRUE(win.end);
    EXPECT_EQ(win.end->extraText, "\n(bob left the match)");
    auto other = PingMgr::readGameEnd({{"success", true},
                                       {"ended", true},
                                       {"reason", "_MULTI_PING_WIN_ON_OTHER_SETEND"},
                                       {"stillWaiting", false},
                                       {"match", ended}},
                                      "bob");
    ASSERT_TRUE(other.end);
    EXPECT_EQ(other.end->extraText, "");
    // This reason yields neither a popup nor an error: the reply is marked silent, even though it
    // is a success without a match row.
    EXPECT_TRUE(
        PingMgr::readGameEnd({{"success", true}, {"reason", "_MULTI_PING_MATCH_ENDED_BUT_WASNT_DC"}}, "b")
            .silent);
    // This reply has no stillWaiting field and still gives an end. It is marked as the player's
    // own disconnection, so the caller can tell it from a win or a loss on the map.
    auto dc = PingMgr::readGameEnd({{"success", true},
                                    {"ended", true},
                                    {"reason", "_MULTI_PING_MATCH_ENDED_DC_TOO_LONG"},
                                    {"match", ended}},
                                   "b");
    ASSERT_TRUE(dc.end);
    EXPECT_TRUE(dc.end->ownDisconnection);
    struct Case {
        json reply;
        std::string error;
    };
    // Each row breaks one condition and shows which text wins. No reply at all gives code 56, a
    // failed disconnection reply 58, and a win that is still waiting or whose row holds 999 lives
    // gives 57. An error number sent by the server goes into the text instead of a local code, a
    // reason with a sentence of its own shows that sentence, and a bare failure gives 52.
    const Case cases[] = {
        {nullptr, "Unexpected server error (code 56)."},
        {{{"success", false}, {"reason", "_MULTI_PING_MATCH_ENDED_DC_TOO_LONG"}},
         "Unexpected server error (code 58)."},
        {{{"success", true},
          {"reason", "_MULTI_PING_WIN_ON_TIMEOUT"},
          {"stillWaiting", true},
          {"match", ended}},
         "Unexpected server error (code 57)."},
        {{{"success", true},
          {"reason", "_MULTI_PING_WIN_ON_TIMEOUT"},
          {"stillWaiting", false},
          {"match", {{"mid", 4}, {"endResult", "win1"}, {"livesLeft1", 999}}}},
         "Unexpected server error (code 57)."},
        {{{"success", false}, {"reason", "_MULTI_PING_WIN_ON_OTHER_SETEND"}, {"errnb", 3}},
         "Unexpected error (code 3)."},
        {{{"success", false}, {"reason", "_MULTI_SEARCHENDED_ERROR"}},
         "The search for an opponent has ended."},
        {{{"success", false}}, "Unexpected server error (code 52)."},
    };
    for (const auto& c : cases) {
        auto v = PingMgr::readGameEnd(c.reply, "bob");
        ASSERT_TRUE(v.error) << c.reply;
        EXPECT_EQ(*v.error, c.error) << c.reply;
    }
}

// One online player: its gateway client on HTTP, its connection and its match calls.
struct OnlineClient {
    // Members are initialised in the order they are declared, not in the order of this list. The
    // gateway must stay declared before the connection, which is built from it.
    OnlineClient(const std::string& url, std::string n)
        : name(std::move(n)),
          gateway(
              std::make_shared<net::GatewayClient>(std::make_shared<net::CurlGatewayTransport>(), url, true)),
          host(std::make_shared<platform::EventDispatcher>()),
          connection(gateway, "0.1") {}

    std::string name;
    std::shared_ptr<net::GatewayClient> gateway;
    std::shared_ptr<platform::EventDispatcher> host;
    ConnectionMgr connection;
    // Empty until the login has succeeded, because MatchClient is built with the periods that the
    // login reply brought.
    std::unique_ptr<MatchClient> match;
    // Stays empty until a search has found an opponent; the tests read the player's own and
    // opposing tags from it.
    std::optional<MatchClient::Found> found;
};

// Runs real clients against a real server process. GoogleTest builds a new fixture for each test,
// so each one starts its own server and shares no matches with the others.
class MatchOnServer : public ::testing::Test {
  protected:
    void SetUp() override {
        // The timeout and the polling state are static and outlive a test, so they are set here
        // before any client exists.
        tools::GameConfig::set("gatewayTimeoutMs", 5000);
        net::PollingRequest::resetForTests();
        runtime = std::make_unique<platform::Runtime>();
        test_support::loadShippedTexts("en");
    }
    void TearDown() override {
        // The clients go first, while the runtime that drives their calls still exists; the
        // runtime is released last.
        clients.clear();
        net::PollingRequest::resetForTests();
        runtime.reset();
    }

    // Runs frames until done() holds or the time is up. Replies arrive through these frames, so a
    // test that merely slept would never see one. The condition is asked once more at the end, so
    // one met in the last frame still counts. The steady clock keeps the limit independent of
    // changes to the system time.
    template <class F>
    bool runUntil(F done, int seconds = 10) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            runtime->runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // A registered and logged-in player.
    OnlineClient& connected(const std::string& name) {
        // The vector holds pointers, so the returned reference stays valid when a second player is
        // added and the vector grows. Tests keep alice's reference while they connect bob.
        clients.push_back(std::make_unique<OnlineClient>(server.gatewayUrl(), name));
        OnlineClient& c = *clients.back();
        bool registered = false;
        // The flag tells only that an answer came, not that the registration was accepted. A
        // refused one shows up at the login just below.
        c.gateway->call(
            "Register_registerNewPlayer", [&](const json&) { registered = true; },
            json::array({name, "pass1234", ""}));
        EXPECT_TRUE(runUntil([&] { return registered; }));
        std::optional<std::pair<bool, std::string>> login;
        c.connection.connectPlayer([&](bool ok, const std::string& e) { login = std::make_pair(ok, e); },
                                   name, "pass1234", 5, 3);
        // EXPECT is used because ASSERT needs a function that returns void. The next check
        // therefore has to cope with a login that never answered.
        EXPECT_TRUE(runUntil([&] { return login.has_value(); }));
        EXPECT_TRUE(login && login->first) << (login ? login->second : "no reply");
        c.match = std::make_unique<MatchClient>(c.gateway, c.host, c.connection.periods());
        return c;
    }

    // Sends one call and runs frames until its outcome.
    template <class Send>
    MatchClient::Outcome await(Send send) {
        // The caller's lambda receives the callback to pass on, which lets one helper serve every
        // match call whatever its arguments. If no answer comes, the failure is recorded and a
        // default outcome is returned instead of reading an empty optional.
        std::optional<MatchClient::Outcome> out;
        send([&](const MatchClient::Outcome& o) { out = o; });
        EXPECT_TRUE(runUntil([&] { return out.has_value(); }));
        return out.value_or(MatchClient::Outcome{});
    }

    // Pairs two players in a fixed order: a searches first and must get side "1", b joins and must
    // see a as the opponent. Tests rely on this when they read side "2" as the second player's
    // figures.
    void meet(OnlineClient& a, OnlineClient& b) {
        std::string errA, errB;
        bool doneA = false, doneB = false;
        a.match->findMatch("", false, false, false, [&](const auto& f, const std::string& e) {
            a.found = f;
            errA = e;
            doneA = true;
        });
        // No callback left means that the server has answered a's first request. Starting b's
        // search earlier would leave the order of arrival, and with it the sides, to chance.
        ASSERT_TRUE(runUntil([&] { return a.gateway->callbackCount() == 0; }));
        b.match->findMatch("", false, false, false, [&](const auto& f, const std::string& e) {
            b.found = f;
            errB = e;
            doneB = true;
        });
        ASSERT_TRUE(runUntil([&] { return doneA && doneB; }));
        ASSERT_TRUE(a.found) << errA;
        ASSERT_TRUE(b.found) << errB;
        EXPECT_EQ(a.found->sides.mid, b.found->sides.mid);
        EXPECT_EQ(a.found->sides.you, "1");
        EXPECT_EQ(b.found->opponent.name, a.name);
    }

    // Declared first, so it is destroyed last: the server process is still there while the clients
    // and the runtime are taken down.
    test_support::GameServerProcess server;
    std::unique_ptr<platform::Runtime> runtime;
    std::vector<std::unique_ptr<OnlineClient>> clients;
};

// A purchase list as the match calls carry it: monsters separated by commas, then packed. Tests
// compare the packed text as it is, so it has to come back from the server unchanged.
const std::string MONSTERS = utils::ToolsFP11::compressStringToString64("SkullRed$l0$d50,SkullRed$l0$d50");
// Two parts joined by a micro sign, written as its two UTF-8 bytes. The second escape ends before
// the "r", which is not a hexadecimal digit.
const std::string RECORD = utils::ToolsFP11::compressStringToString64("state\xC2\xB5replay");

// Covers the steps before a match: the version, a refused login, a good one and an unreachable
// server. Every outcome comes through the same callback shape, a flag and a text.
TEST_F(MatchOnServer, ConnectionChecksTheVersionAndTheLogin) {
    clients.push_back(std::make_unique<OnlineClient>(server.gatewayUrl(), "nobody"));
    auto& c = *clients.back();
    std::optional<std::pair<bool, std::string>> version, login;
    c.connection.testGameVersion([&](bool ok, const std::string& e) { version = std::make_pair(ok, e); });
    ASSERT_TRUE(runUntil([&] { return version.has_value(); }));
    EXPECT_TRUE(version->first) << version->second;
    // This name was never registered. The refusal does not say whether the name or the password
    // was wrong, and the connection must stay logged out after it.
    c.connection.connectPlayer([&](bool ok, const std::string& e) { login = std::make_pair(ok, e); },
                               "nobody", "x1234");
    ASSERT_TRUE(runUntil([&] { return login.has_value(); }));
    EXPECT_FALSE(login->first);
    EXPECT_EQ(login->second, "Unknown name or wrong password.");
    EXPECT_FALSE(c.connection.loggedIn());

    auto& alice = connected("alice");
    EXPECT_TRUE(alice.connection.loggedIn());
    EXPECT_EQ(alice.connection.player().name, "alice");
    // The period comes from the server's own login reply, so this also checks that the built
    // server sends values loginPeriods accepts.
    EXPECT_EQ(alice.connection.periods().pingMs, 3000);

    // A server that cannot be reached.
    OnlineClient away("http://127.0.0.1:1/gdr/game/gateway.php", "x");
    std::optional<std::pair<bool, std::string>> none;
    // Nothing is expected to listen on port 1 of the local machine, so the call fails in the
    // transport. The player still gets a callback with a readable text, not silence.
    away.connection.testGameVersion([&](bool ok, const std::string& e) { none = std::make_pair(ok, e); });
    ASSERT_TRUE(runUntil([&] { return none.has_value(); }));
    EXPECT_FALSE(none->first);
    EXPECT_EQ(none->second, "The server cannot be reached.");
}

TEST_F(MatchOnServer, TwoPlayersReportAWaveAndARefusedReportShowsItsText) {
    auto& alice = connected("alice");
    auto& bob = connected("bob");
    meet(alice, bob);
    // Reporting ahead of its turn is refused with the server's reason.
    auto early = await([&](auto done) { alice.match->startEndWave(2, 20, 300, MONSTERS, done); });
    // No wave has been reported yet, so index 2 is out of turn. The refusal must not harm the
    // match: alice reports wave 0 right after it and is accepted.
    EXPECT_FALSE(early.ok);
    EXPECT_EQ(early.error, "The server refused a step of the match out of its order (code 409).");

    for (auto* c : {&alice, &bob}) {
        auto r = await([&](auto done) { c->match->startEndWave(0, 20, 300, MONSTERS, done); });
        ASSERT_TRUE(r.ok) << r.error;
    }
    // The polls start once both sides have reported, since each reply has to carry what the other
    // side bought. The opponent's tag comes from the found match, so the same lines serve both
    // players.
    for (auto* c : {&alice, &bob}) {
        auto r = await([&](auto done) { c->match->pollEndWave(0, 60, done); });
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_TRUE(r.match);
        EXPECT_EQ(r.match->side(c->found->sides.opp).sendMonsters, MONSTERS);
    }
    for (auto* c : {&alice, &bob}) {
        auto r =
            await([&](auto done) { c->match->startWaveKilled(1, c == &alice ? 20 : 15, 350, RECORD, done); });
        ASSERT_TRUE(r.ok) << r.error;
    }
    auto seen = await([&](auto done) { alice.match->pollWaveKilled(1, 0, 60, done); });
    ASSERT_TRUE(seen.ok) << seen.error;
    // Bob is side "2" and reported 15 lives, against alice's 20. Alice reads his figure and his
    // record from the row, and there is no result yet because both still have lives.
    EXPECT_EQ(seen.match->side("2").livesLeft, 15);
    EXPECT_EQ(seen.match->side("2").screenData, RECORD);
    EXPECT_FALSE(seen.match->result());

    // Bob gives up: the server ends the match at once, and Alice's ping hears she won.
    auto quit = await([&](auto done) { bob.match->askMatchLost(1, 15, 350, "abandon_game", "", done); });
    ASSERT_TRUE(quit.ok) << quit.error;
    EXPECT_EQ(quit.stillWaiting, false);
    // The result names the winning side, not the caller: bob made the call, and side 1, alice, has
    // won.
    EXPECT_EQ(quit.match->result(), "win1");
    PingMgr ping(alice.gateway, alice.host, alice.connection.periods());
    std::optional<PingMgr::MatchEnd> end;
    // Set before the ping starts, so the first reply already has someone to tell.
    ping.onMatchEnded = [&](const PingMgr::MatchEnd& e) { end = e; };
    ping.startInGame(alice.found->sides, false, "bob");
    EXPECT_EQ(ping.mode(), PingMgr::Mode::Game);
    ASSERT_TRUE(runUntil([&] { return end.has_value(); }));
    EXPECT_EQ(end->match.result(), "win1");
    EXPECT_EQ(end->extraText, "");
    // The ping stops by itself once it has reported the end; nobody calls a stop here.
    EXPECT_FALSE(ping.isPinging());
}

TEST_F(MatchOnServer, ASearchWithoutOpponentGetsABotAndTheBotsReportsAreChecked) {
    auto& alice = connected("alice");
    bool done = false;
    std::string error;
    alice.match->findMatch("", false, false, false, [&](const auto& f, const std::string& e) {
        alice.found = f;
        error = e;
        done = true;
    });
    // The server has to know the search before its clock moves, or the time added would not count
    // as time spent waiting.
    ASSERT_TRUE(runUntil([&] { return alice.gateway->callbackCount() == 0; }));
    // Moves the server's own clock, so the wait for a bot is tested without really waiting.
    server.advanceClock(25);
    ASSERT_TRUE(runUntil([&] { return done; }));
    ASSERT_TRUE(alice.found) << error;
    EXPECT_TRUE(alice.found->match.isBotMatch());
    // Only the second argument differs from the accepted report below: 11 is refused and 10
    // passes. The refusal does not use up wave 0, which is reported again with success.
    auto tooMany = await([&](auto d) { alice.match->endWaveBotUpdate(0, 11, 500, MONSTERS, d); });
    EXPECT_FALSE(tooMany.ok);
    EXPECT_EQ(tooMany.error, "The server refused a report of the match (code 422).");
    auto bot = await([&](auto d) { alice.match->endWaveBotUpdate(0, 10, 500, MONSTERS, d); });
    EXPECT_TRUE(bot.ok) << bot.error;
}

// Uses a fake transport because the built server would not send such a row. The test writes the
// reply itself and follows it through the polling and the checks up to the callback.
TEST(MatchReplyChecksOnTheWire, AWaveOverReplyWithImpossibleLivesIsRefused) {
    platform::Runtime runtime;
    net::PollingRequest::resetForTests();
    test_support::loadShippedTexts("en");
    auto transport = std::make_shared<test_support::FakeGatewayTransport>();
    auto gateway = std::make_shared<net::GatewayClient>(transport, "http://h/gateway.php");
    auto host = std::make_shared<platform::EventDispatcher>();
    MatchClient client(gateway, host, ConnectionMgr::Periods{});
    // The sides must be set before polling, since they form the start of every request: 4, "1",
    // "2", 9, followed here by the wave 1 and the 0.
    client.setSides({4, "1", "2", 9});
    std::optional<MatchClient::Outcome> out;
    client.pollWaveKilled(1, 0, 60, [&](const MatchClient::Outcome& o) { out = o; });
    client.pollWaveKilled(1, 0, 60, [&](const MatchClient::Outcome&) {});
    // Cancels the two polls above before a frame has run. Only the third one may send, so a single
    // request is expected.
    client.stopPolls();
    client.pollWaveKilled(1, 0, 60, [&](const MatchClient::Outcome& o) { out = o; });
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // A poll sends from a later frame and not from the call itself, so frames run until the
    // transport has recorded something.
    while (transport->sent.empty() && std::chrono::steady_clock::now() < until) {
        runtime.runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(transport->sent.size(), 1u) << "stopped polls send nothing";
    EXPECT_EQ(transport->sent[0].params(), json::array({4, "1", "2", 9, 1, 0}));
    transport->replyJson(0, {{"success", true},
                             {"ended", true},
                             {"stillWaiting", false},
                             {"match", {{"mid", 4}, {"livesLeft2", 250}, {"endResult", ""}}}});
    // No frame runs between the reply and this check: the fake transport delivers it at once. The
    // 250 lives exceed what a row may hold, so the outcome fails and carries no match.
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->ok);
    EXPECT_FALSE(out->match);
    EXPECT_EQ(out->error, "The server's reply holds numbers no match can have (code 22).");
    // The polling state is static, so it is reset for the tests that follow in the same program.
    net::PollingRequest::resetForTests();
}

}  // namespace

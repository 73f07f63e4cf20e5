// ctest-label: server
// Online play end to end: scripted clients talk HTTP to the built galdrun-server and play the whole
// protocol, on the SQLite store, on a PostgreSQL server started for the test, and on two server
// processes sharing that PostgreSQL (the players of one match then talk to different processes).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <thread>

#include "tests/support/GameServerProcess.hpp"
#include "tests/support/PostgresProcess.hpp"
#include "tests/support/ScriptedPlayer.hpp"
#include "utils/ToolsFP11.hpp"

using nlohmann::json;
using test_support::ScriptedPlayer;

namespace {

// The parameter of the suite. SetUp turns each value into server arguments and a process count,
// and every TEST_P below runs once per value, so an expectation must hold for one process and for
// two that share a database.
enum class Backend { Sqlite, Postgres, PostgresTwoProcesses };

// Serves both as the list a player sends and as the value the opponent must read back, so the
// server has to return the compressed text unchanged.
const std::string MONSTERS = utils::ToolsFP11::compressStringToString64("SkullRed$l0$d50,SkullRed$l0$d50");
// The wave number makes each record different, so the comparison in waveKilled also catches a
// record left from an earlier wave. C2 B5 are the UTF-8 bytes of the micro sign. A hex escape runs
// on over hex digits: the text after it may start with "r", but a letter from a to f or a digit
// would be swallowed.
std::string waveRecord(int wave) {
    return utils::ToolsFP11::compressStringToString64("state" + std::to_string(wave) + "\xC2\xB5replay");
}

// The PostgreSQL server lives as long as the suite, while the game servers belong to one fixture
// object, which googletest makes anew for each test. Tests therefore share no game server and no
// turn counter, and on PostgreSQL each asks for its own database. Names such as "alice" can so be
// signed up again in every test.
class OnlinePlay : public ::testing::TestWithParam<Backend> {
  protected:
    // Static because googletest calls it before any fixture object exists. The three backends are
    // one suite, so a single PostgresProcess serves them, and it is created even when a filter
    // selects only SQLite.
    static void SetUpTestSuite() { postgres_ = std::make_unique<test_support::PostgresProcess>(); }
    static void TearDownTestSuite() { postgres_.reset(); }

    // GTEST_SKIP returns from SetUp and googletest then leaves out the test body, so no test runs
    // with an empty servers_. With SQLite nothing about storage is added to the arguments.
    void SetUp() override {
        std::vector<std::string> args = {"--hash-cost", "12", "--dev-actions"};
        if (GetParam() != Backend::Sqlite) {
            if (!postgres_->available()) GTEST_SKIP() << postgres_->why();
            args.push_back("--postgres");
            args.push_back(postgres_->freshDatabase());
        }
        // freshDatabase() was called once, before this loop, and both processes get the same
        // arguments: that is what makes them share one database. Calling it per process would
        // separate the players of a match.
        const int processes = GetParam() == Backend::PostgresTwoProcesses ? 2 : 1;
        for (int i = 0; i < processes; ++i)
            servers_.push_back(std::make_unique<test_support::GameServerProcess>(args));
    }

    // Players take the server processes in turn: with two, the first and second talk to different ones.
    ScriptedPlayer player(const std::string& name) {
        // With two processes, players 0, 1, 2, 3 get servers 0, 1, 0, 1, so the order in which a
        // test creates its players decides who talks to which process. servers_ must not be empty
        // here, as the remainder would divide by zero.
        const int port = servers_[players_++ % servers_.size()]->port();
        return ScriptedPlayer(port, name);
    }
    // Uses EXPECT because the ASSERT macros return without a value and do not compile in a
    // function that returns one. After a failed sign-up the test goes on with this player and
    // later checks fail too.
    ScriptedPlayer signedUp(const std::string& name) {
        auto p = player(name);
        EXPECT_TRUE(p.signUp()) << name;
        return p;
    }
    // The process of the first player created. Clock moves, sweeps and statistics go through it
    // alone, also when a second process runs.
    test_support::GameServerProcess& server() { return *servers_.front(); }

    // Polls `action` until a reply has "ended" (or is refused), at most 20 times.
    static json poll(ScriptedPlayer& p, const std::string& action, const json& rest) {
        // A refusal is returned at once so that the caller can show its error. When 20 polls pass
        // without an end, the last reply comes back as it is, and the caller has to check "ended"
        // itself.
        json r;
        for (int i = 0; i < 20; ++i) {
            r = p.matchCall(action, rest);
            if (!r.value("success", false) || r.value("ended", false)) return r;
        }
        return r;
    }

    // Two players searching a quick game meet; `a` waited, so it is side 1.
    static void meet(ScriptedPlayer& a, ScriptedPlayer& b) {
        // The order fixes the sides: `a` must be waiting before `b` searches, `b` then gets the
        // match in its own reply, and `a` learns of it by polling. A failed ASSERT leaves only
        // this helper, not the test that called it.
        ASSERT_EQ(a.call("Findmatch_startFindMatch", {"", false, false, false})["insertedSearch"], true);
        auto rb = b.call("Findmatch_startFindMatch", {"", false, false, false});
        ASSERT_EQ(rb["gamestarted"], true) << rb;
        // joined() has to run before the match, side tag or opponent of this player is read, and
        // before any matchCall.
        b.joined(rb);
        auto ra = a.call("Findmatch_checkCronLikeFindMatch");
        ASSERT_EQ(ra["gamestarted"], true) << ra;
        a.joined(ra);
        EXPECT_EQ(a.match["mid"], b.match["mid"]);
        EXPECT_EQ(a.tag, "1");
        EXPECT_EQ(b.tag, "2");
        EXPECT_EQ(a.oppId, b.jid);
    }

    // Both sides get ready for wave w (lives at that time) and see each other's report.
    static void readyForWave(ScriptedPlayer& a, ScriptedPlayer& b, int w, int livesA, int livesB) {
        // Steps number the two halves of each wave: getting ready is even, finishing is odd. Wave
        // 1 is steps 0 and 1, wave 2 is 2 and 3, wave 4 is 6 and 7.
        const int step = 2 * (w - 1);
        // Both reports go out before either player polls. One thread drives both sides, so nobody
        // else would send the second report while the first player waits for it.
        ASSERT_EQ(a.matchCall("Match_startEndWave", {step, livesA, 300, MONSTERS})["success"], true);
        ASSERT_EQ(b.matchCall("Match_startEndWave", {step, livesB, 300, MONSTERS})["success"], true);
        for (auto* p : {&a, &b}) {
            auto r = poll(*p, "Match_checkCronLikeEndWave", {step});
            ASSERT_EQ(r["ended"], true) << r;
            // The key is built from the opponent's tag: side 1 reads "sendMonsters2" and side 2
            // reads "sendMonsters1".
            EXPECT_EQ(r["match"]["sendMonsters" + p->oppTag], MONSTERS);
        }
    }
    // Must follow readyForWave for the same w, since the server refuses a step out of turn. The
    // lives passed are those left after the wave and may not be higher than those reported before
    // it.
    static void waveKilled(ScriptedPlayer& a, ScriptedPlayer& b, int w, int livesA, int livesB) {
        const int step = 2 * w - 1;
        ASSERT_EQ(a.matchCall("Match_startWaveKilled", {step, livesA, 400, waveRecord(w)})["success"], true);
        ASSERT_EQ(b.matchCall("Match_startWaveKilled", {step, livesB, 400, waveRecord(w)})["success"], true);
        for (auto* p : {&a, &b}) {
            auto r = poll(*p, "Match_checkCronLikeWaveKilled", {step, 0});
            ASSERT_EQ(r["ended"], true) << r;
            EXPECT_EQ(r["stillWaiting"], false);
            EXPECT_EQ(r["match"]["waveReady" + p->oppTag], step);
            EXPECT_EQ(r["match"]["screenData" + p->oppTag], waveRecord(w));
        }
    }

    static std::unique_ptr<test_support::PostgresProcess> postgres_;
    std::vector<std::unique_ptr<test_support::GameServerProcess>> servers_;
    std::size_t players_ = 0;
};

// A static data member that is not inline needs this definition outside the class, or the link
// fails.
std::unique_ptr<test_support::PostgresProcess> OnlinePlay::postgres_;

TEST_P(OnlinePlay, TwoPlayersPlayUntilOneHasNoLivesAndTheRankingMoves) {
    auto alice = signedUp("alice");
    auto bob = signedUp("bob");
    meet(alice, bob);
    // Wave w starts with entry w - 1 and ends with entry w, so three waves need four entries: wave
    // 1 goes from 20 to 14, wave 3 from 8 to 2. The last 2 is what Bob reports as he gets ready
    // for wave 4.
    const int bobLives[] = {20, 14, 8, 2};
    for (int w = 1; w <= 3; ++w) {
        readyForWave(alice, bob, w, 20, bobLives[w - 1]);
        waveKilled(alice, bob, w, 20, bobLives[w]);
    }
    readyForWave(alice, bob, 4, 20, 2);
    // Bob's lives run out during wave 4: he waits for Alice to finish it.
    auto lost = bob.matchCall("Match_askMatchLost", {7, 0, 100, "lost_all_lives", waveRecord(4)});
    ASSERT_EQ(lost["success"], true) << lost;
    EXPECT_EQ(lost["stillWaiting"], true);
    EXPECT_EQ(bob.matchCall("Match_checkCronLikeWaitingResultEndGame", {7})["ended"], false);
    // Alice's report carries step 7, the same step as Bob's loss, and it settles the match. Just
    // before it Bob's poll still said that nothing had ended.
    ASSERT_EQ(alice.matchCall("Match_startWaveKilled", {7, 20, 500, waveRecord(4)})["success"], true);
    auto end = poll(alice, "Match_checkCronLikeWaveKilled", {7, 0});
    ASSERT_EQ(end["ended"], true) << end;
    EXPECT_EQ(end["stillWaiting"], false);
    EXPECT_EQ(end["match"]["endResult"], "win1");
    EXPECT_EQ(end["match"]["endEloChange1"], 16);
    EXPECT_EQ(end["match"]["endEloChange2"], -16);
    auto seen = poll(bob, "Match_checkCronLikeWaitingResultEndGame", {7});
    EXPECT_EQ(seen["stillWaiting"], false);
    EXPECT_EQ(seen["match"]["endResult"], "win1");
    // A later report is told the match is over.
    EXPECT_EQ(alice.matchCall("Match_startEndWave", {8, 20, 500, MONSTERS})["matchover"], true);

    // Both began at 1500, and the change of 16 found above is applied once to each: 1500 + 16 =
    // 1516 and 1500 - 16 = 1484. Bob's highest rating stays at 1500 because a loss does not lower
    // it.
    auto a = alice.call("Joueur_getStats")["joueur"];
    auto b = bob.call("Joueur_getStats")["joueur"];
    EXPECT_EQ(a["elo"], 1516);
    EXPECT_EQ(a["eloMax"], 1516);
    EXPECT_EQ(a["m_win"], 1);
    EXPECT_EQ(b["elo"], 1484);
    EXPECT_EQ(b["eloMax"], 1500);
    EXPECT_EQ(b["m_loss"], 1);
    auto history = bob.call("Stats_getHistory", {0, 50});
    ASSERT_EQ(history["matchs"].size(), 1u);
    EXPECT_EQ(history["matchs"][0]["gameType"], "quick");
    // Bob never sent a finished wave 4, yet his side stands at step 7: the report of his loss
    // counts as that step.
    EXPECT_EQ(history["matchs"][0]["waveReady2"], 7);
    EXPECT_EQ(history["matchs"][0]["oldElo1"], 1500);
    auto best = bob.call("Stats_getBestPlayers", {0, 50});
    ASSERT_EQ(best["joueurs"].size(), 2u);
    EXPECT_EQ(best["joueurs"][0]["name"], "alice");
    // A page of 50 is accepted above and 51 is refused, which pins the upper limit on rows per
    // request.
    EXPECT_EQ(bob.call("Stats_getBestPlayers", {0, 51})["success"], false);
}

TEST_P(OnlinePlay, AForgedSessionAnotherPlayersIdAndOutOfOrderStepsAreRefused) {
    auto alice = signedUp("alice");
    auto bob = signedUp("bob");
    auto carol = signedUp("carol");
    meet(alice, bob);

    // player() only makes a client, so Eve has no account. Her made-up session is refused, while
    // the version check answers without any session and must not hand out a cookie.
    auto eve = player("eve");
    eve.sid = std::string(32, 'a');
    EXPECT_EQ(eve.call("Joueur_getStats")["errnb"], 10);
    eve.sid.clear();
    EXPECT_EQ(eve.call("Test_testGameVersion", {123, "abc", "1"})["valueret"], 35);
    EXPECT_FALSE(eve.lastSetCookie) << "a call without a session makes none";

    // Carol names Alice's match and side; Alice names Carol as her opponent; Alice claims Bob's id.
    carol.match = alice.match;
    // Carol now sends the same match, side and opponent as Alice, but still with her own session.
    // The refusals below can only come from comparing the session's player with the side that is
    // named.
    carol.tag = alice.tag;
    carol.oppTag = alice.oppTag;
    carol.oppId = alice.oppId;
    EXPECT_EQ(carol.matchCall("Match_startEndWave", {0, 20, 300, MONSTERS})["errnb"], 403);
    EXPECT_EQ(carol.matchCall("Ping_pingInGame", {false})["errnb"], 403);
    // A copy keeps Alice's session, so one field can be falsified at a time while `alice` stays
    // usable for the rest of the test.
    auto wrongOpp = alice;
    wrongOpp.oppId = carol.jid;
    EXPECT_EQ(wrongOpp.matchCall("Match_startEndWave", {0, 20, 300, MONSTERS})["errnb"], 403);
    auto claims = alice;
    claims.jidpelu = std::to_string(bob.jid);
    EXPECT_EQ(claims.call("Joueur_getStats")["errnb"], 403);
    // The counterpart of the case above: the same copy with the right id is accepted, so the
    // refusal came from the id and not from copying the session.
    claims.jidpelu = std::to_string(alice.jid);
    EXPECT_EQ(claims.call("Joueur_getStats")["success"], true);

    struct Case {
        const char* action;
        json rest;
        int errnb;
    };
    // In these cases 409 stands for a step out of turn, 422 for a value that is not accepted and
    // 403 for an action this player may not take. All run on a match where nobody has reported, so
    // step 0 is the one expected. A case that got stored would upset the checks after the loop.
    const Case cases[] = {
        {"Match_startEndWave", {2, 20, 300, MONSTERS}, 409},  // ahead of its turn
        {"Match_startWaveKilled", {1, 20, 300, waveRecord(1)}, 409},
        {"Match_startEndWave", {1, 20, 300, MONSTERS}, 409},   // an odd step is a wave's end
        {"Match_startEndWave", {0, 20, -1, MONSTERS}, 422},    // gold
        {"Match_startEndWave", {0, 101, 300, MONSTERS}, 422},  // lives above any start
        {"Match_startEndWave",
         {0, 20, 300, utils::ToolsFP11::compressStringToString64("Unicorn$l0$d50")},
         422},
        {"Match_startEndWave", {0, 20, 300, "not base64!"}, 422},
        {"Match_endWaveBotUpdate", {0, 10, 300, MONSTERS}, 403},  // Bob is no bot
    };
    for (const auto& c : cases)
        EXPECT_EQ(alice.matchCall(c.action, c.rest)["errnb"], c.errnb) << c.action << c.rest;
    // Also shows that none of the refused cases above was kept: had the step 0 reports among them
    // counted, Alice would no longer be told that she is out of turn.
    auto row = alice.matchCall("Match_checkCronLikeEndWave", {0});
    EXPECT_EQ(row["errnb"], 409) << "Alice has reported nothing yet";

    ASSERT_EQ(alice.matchCall("Match_startEndWave", {0, 20, 300, MONSTERS})["success"], true);
    // Repeating an identical report must succeed, so a client that lost the reply can send it
    // again.
    ASSERT_EQ(alice.matchCall("Match_startEndWave", {0, 20, 300, MONSTERS})["success"], true)
        << "the same again";
    ASSERT_EQ(bob.matchCall("Match_startEndWave", {0, 20, 300, MONSTERS})["success"], true);
    EXPECT_EQ(alice.matchCall("Match_startWaveKilled", {1, 21, 300, waveRecord(1)})["errnb"], 422)
        << "lives rose";
    EXPECT_EQ(alice.matchCall("Match_startWaveKilled", {1, 18, 300, "eJwrzs9JBQ=="})["errnb"], 422)
        << "no replay";
    // Alice's two refused reports for step 1 must leave no trace: Bob still sees her at step 0
    // with 20 lives. Her valid report with 18 lives is then accepted for the same step.
    auto unchanged = poll(bob, "Match_checkCronLikeEndWave", {0});
    EXPECT_EQ(unchanged["match"]["waveReady1"], 0);
    EXPECT_EQ(unchanged["match"]["livesLeft1"], 20);
    EXPECT_EQ(alice.matchCall("Match_startWaveKilled", {1, 18, 300, waveRecord(1)})["success"], true);
    EXPECT_EQ(alice.matchCall("Match_startEndWave", {2, 18, 300, MONSTERS})["errnb"], 409)
        << "Bob is a wave behind";
}

TEST_P(OnlinePlay, AlonePlayerGetsABotAndBeatsIt) {
    auto alice = signedUp("alice");
    ASSERT_EQ(alice.call("Findmatch_startFindMatch", {"", false, false, false})["insertedSearch"], true);
    auto waiting = alice.call("Findmatch_checkCronLikeFindMatch");
    EXPECT_EQ(waiting["ended"], false);
    EXPECT_EQ(waiting["closestDiff"], -1);
    EXPECT_EQ(waiting["pointsPerSec"], 10);
    // The first check found no opponent. Moving the server's clock by 25 seconds is enough for the
    // next one to bring a bot, with no real waiting.
    server().advanceClock(25);
    auto found = alice.call("Findmatch_checkCronLikeFindMatch");
    ASSERT_EQ(found["gamestarted"], true) << found;
    alice.joined(found);
    EXPECT_EQ(alice.match["isBot2"], 1);
    EXPECT_EQ(alice.match["livesLeft2"], 10);
    EXPECT_EQ(found["opponent"]["level"], 5);

    // The bot starts with 10 lives, has 6 after wave 1 and 0 after wave 2. Alice's client reports
    // the bot's side as well as her own, so the test sends both.
    int botLives[] = {10, 6, 0};
    for (int w = 1; w <= 2; ++w) {
        const int ready = 2 * (w - 1), killed = 2 * w - 1;
        ASSERT_EQ(
            alice.matchCall("Match_endWaveBotUpdate", {ready, botLives[w - 1], 500, MONSTERS})["success"],
            true);
        ASSERT_EQ(alice.matchCall("Match_startEndWave", {ready, 20, 300, MONSTERS})["success"], true);
        ASSERT_EQ(poll(alice, "Match_checkCronLikeEndWave", {ready})["ended"], true);
        // The refused value must not use up step 1: the valid update right after it is for the
        // same step and has to succeed.
        if (w == 1) {
            EXPECT_EQ(alice.matchCall("Match_waveKilledBotUpdate", {killed, 11, 500})["errnb"], 422)
                << "above 10";
        }
        auto bot = alice.matchCall("Match_waveKilledBotUpdate", {killed, botLives[w], 500});
        ASSERT_EQ(bot["success"], true);
        // The bot's last life ends the match inside its own update, so the loop stops before Alice
        // reports step 3. That report is sent after the loop and must be answered with
        // "matchover".
        if (w == 2) {
            EXPECT_EQ(bot["matchover"], true);
            break;
        }
        ASSERT_EQ(alice.matchCall("Match_startWaveKilled", {killed, 20, 300, waveRecord(w)})["success"],
                  true);
        ASSERT_EQ(poll(alice, "Match_checkCronLikeWaveKilled", {killed, 12})["ended"], true);
    }
    EXPECT_EQ(alice.matchCall("Match_startWaveKilled", {3, 20, 300, waveRecord(2)})["matchover"], true);
    auto ping = alice.matchCall("Ping_pingInGame", {true});
    EXPECT_EQ(ping["reason"], "_MULTI_PING_WIN_ON_OTHER_SETEND");
    EXPECT_EQ(ping["stillWaiting"], false);
    EXPECT_EQ(ping["match"]["endResult"], "win1");
    auto stats = alice.call("Joueur_getStats")["joueur"];
    EXPECT_EQ(stats["m_win"], 1);
    EXPECT_EQ(stats["elo"], 1500) << "the client reports the bot's side: no ranking from it";
}

TEST_P(OnlinePlay, FriendsMeetByNameAndAnAbandonEndsTheFriendlyMatch) {
    auto alice = signedUp("alice");
    auto bob = signedUp("bob");
    // An unknown name and the player's own name get the same error number, and neither may leave a
    // search behind that would block the valid one below.
    EXPECT_EQ(alice.call("Findmatch_startFindMatch", {"nobody_here", false, false, false})["errnb"], 11);
    EXPECT_EQ(alice.call("Findmatch_startFindMatch", {"alice", false, false, false})["errnb"], 11);
    // The name is given in capitals and still finds "bob". The two true flags show up in the match
    // as modeVisible and modeQuickGame; Bob passes only false, so the modes are taken from Alice's
    // search.
    ASSERT_EQ(alice.call("Findmatch_startFindMatch", {"BOB", true, false, true})["insertedSearch"], true);
    server().advanceClock(25);
    EXPECT_EQ(alice.call("Findmatch_checkCronLikeFindMatch")["ended"], false) << "no bot for a friend's game";
    auto rb = bob.call("Findmatch_startFindMatch", {"alice", false, false, false});
    ASSERT_EQ(rb["gamestarted"], true) << rb;
    bob.joined(rb);
    auto ra = alice.call("Findmatch_checkCronLikeFindMatch");
    ASSERT_EQ(ra["gamestarted"], true);
    alice.joined(ra);
    EXPECT_EQ(alice.match["gameType"], "friend");
    EXPECT_EQ(alice.match["modeVisible"], 1);
    EXPECT_EQ(alice.match["modeQuickGame"], 1);
    // Bob leaves at step 0, before any report. Unlike running out of lives, giving up ends the
    // match at once, without waiting for the other side.
    auto quit = bob.matchCall("Match_askMatchLost", {0, 20, 300, "abandon_game", ""});
    ASSERT_EQ(quit["success"], true) << quit;
    EXPECT_EQ(quit["stillWaiting"], false);
    EXPECT_EQ(quit["match"]["endResult"], "win1");
    auto ping = alice.matchCall("Ping_pingInGame", {false});
    EXPECT_EQ(ping["reason"], "_MULTI_PING_WIN_ON_OTHER_SETEND");
    EXPECT_EQ(alice.call("Joueur_getStats")["joueur"]["elo"], 1500);
    EXPECT_EQ(bob.call("Stats_getHistory", {0, 50})["matchs"][0]["endEloChange2"], 0);
}

TEST_P(OnlinePlay, ACancelledSearchEndsAndASilentSideLosesByTimeOut) {
    auto alice = signedUp("alice");
    auto bob = signedUp("bob");
    ASSERT_EQ(alice.call("Findmatch_startFindMatch", {"", false, false, false})["insertedSearch"], true);
    EXPECT_EQ(alice.call("Findmatch_cancelSearch")["success"], true);
    EXPECT_EQ(alice.call("Findmatch_checkCronLikeFindMatch")["success"], false);

    // Pairing the same two again also shows that the cancelled search neither blocks Alice nor
    // matches Bob with a stale entry.
    meet(alice, bob);
    EXPECT_EQ(alice.matchCall("Ping_pingInGame", {false})["ended"], false);
    EXPECT_EQ(bob.matchCall("Ping_pingInGame", {false})["ended"], false);
    // Both pinged at 0 seconds and Alice pings again at 20, which is not yet too long for Bob. At
    // 40 seconds Bob has been silent for 40 and Alice only for 20, so she wins. The limit has to
    // lie between those two values for this to hold.
    server().advanceClock(20);
    EXPECT_EQ(alice.matchCall("Ping_pingInGame", {false})["ended"], false);
    server().advanceClock(20);
    auto win = alice.matchCall("Ping_pingInGame", {false});
    EXPECT_EQ(win["ended"], true);
    EXPECT_EQ(win["reason"], "_MULTI_PING_WIN_ON_TIMEOUT");
    EXPECT_EQ(win["stillWaiting"], false);
    EXPECT_EQ(win["match"]["endResult"], "win1");
    auto late = bob.matchCall("Ping_pingInGame", {false});
    EXPECT_EQ(late["success"], true);
    EXPECT_EQ(late["reason"], "_MULTI_PING_MATCH_ENDED_DC_TOO_LONG");
    EXPECT_EQ(bob.call("Joueur_getStats")["joueur"]["m_loss"], 1);
}

TEST_P(OnlinePlay, WhispersReachOnlyTheTwoAndChatIsKeptAsGiven) {
    auto alice = signedUp("alice");
    auto bob = signedUp("bob");
    auto carol = signedUp("carol");
    // Markup, both kinds of quotes, SQL text and a two-byte UTF-8 letter, all of which must come
    // back byte for byte: the server neither escapes nor cuts the text.
    const std::string odd = "<b>it's</b> \"50%\"; DROP TABLE chats; -- \xC3\xA9";
    ASSERT_EQ(alice.call("Ping_sendChat", {odd, ""})["success"], true);
    ASSERT_EQ(alice.call("Ping_sendChat", {"psst", "Bob"})["success"], true);
    EXPECT_EQ(alice.call("Ping_sendChat", {"?", "nobody_here"})["success"], false);
    EXPECT_EQ(alice.call("Ping_sendChat", {std::string(401, 'x'), ""})["success"], false);
    // Keeps the order of the reply, so the comparisons below check order as well as content. The
    // reply is const, and nlohmann's operator[] on a const object requires the key to exist.
    auto texts = [](const json& r) {
        std::vector<std::string> out;
        for (const auto& c : r["chats"]) out.push_back(c["msg"].get<std::string>());
        return out;
    };
    auto c = carol.call("Ping_pingInMenu", {true, true, true});
    EXPECT_EQ(texts(c), std::vector<std::string>{odd});
    EXPECT_EQ(c["onlinePlayers"].size(), 3u);
    auto b = bob.call("Ping_pingInMenu", {true, true, true});
    EXPECT_EQ(texts(b), (std::vector<std::string>{odd, "psst"}));
    EXPECT_EQ(b["chats"][1]["tojid"], bob.jid);
    EXPECT_EQ(b["chats"][1]["fromName"], "alice");
    EXPECT_EQ(texts(alice.call("Ping_pingInMenu", {true, true, true})),
              (std::vector<std::string>{odd, "psst"}));
    // A match's chat stays in the match; a whisper still goes to its target only.
    meet(alice, bob);
    // In the match Bob sees the earlier whisper and the match's line but not the public message.
    // Carol, in the menu, sees only the public message, which her second ping returns again.
    ASSERT_EQ(alice.call("Ping_sendChat", {"gl hf", ""})["success"], true);
    EXPECT_EQ(texts(bob.matchCall("Ping_pingInGame", {false})), (std::vector<std::string>{"psst", "gl hf"}));
    EXPECT_EQ(texts(carol.call("Ping_pingInMenu", {true, true, true})), std::vector<std::string>{odd});
}

TEST_P(OnlinePlay, AccountsKeepOnlyASlowHashAndFailedLoginsAreSlowed) {
    auto alice = signedUp("alice");
    auto again = player("ALICE");
    // Names are compared without regard to case, so "ALICE" is taken once "alice" exists.
    EXPECT_EQ(again.registerAccount()["reason"], "_MULTI_NAMETAKEN_ERROR");
    EXPECT_EQ(player("a b").registerAccount()["success"], false);
    auto c = alice.call("Test_testConnected");
    EXPECT_EQ(c["jid"], alice.jid);
    EXPECT_EQ(c["joueur"]["name"], "alice");
    auto login = alice.login();
    EXPECT_EQ(login["TIME_BETWEEN_PING_MS"], 3000);
    EXPECT_EQ(login["joueur"]["level"], 5);

    auto thief = player("alice");
    thief.password = "wrong-one";
    // Three wrong passwords get the ordinary error and the fourth try gets the waiting error,
    // whatever password it carries.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(thief.login()["reason"], "_MULTI_NAMEPWDNOTFOUND_ERROR");
    auto locked = thief.login();
    EXPECT_EQ(locked["reason"], "_MULTI_TOOMANYTRIES_ERROR");
    EXPECT_EQ(locked["errnb"], 1);
    thief.password = alice.password;
    EXPECT_EQ(thief.login()["reason"], "_MULTI_TOOMANYTRIES_ERROR") << "even the right password waits";
    // The thief is the fourth player created here, so with two processes it talks to the second
    // one while the clock is moved through the first. The wait must be over there too.
    server().advanceClock(2);
    EXPECT_EQ(thief.login()["success"], true);

    auto bulk = player("dev");
    EXPECT_EQ(bulk.call("Test_mytestdbinsert", {"testCharge_7", "loadtestx"})["inserted"], true);
    EXPECT_EQ(bulk.call("Test_mytestdbinsert", {"testCharge_7", "loadtestx"})["inserted"], false);
    EXPECT_EQ(bulk.call("Test_mytestdbinsert", {"someone", "loadtestx"})["success"], false);
    ScriptedPlayer loadTest = player("testCharge_7");
    loadTest.password = "loadtestx";
    EXPECT_EQ(loadTest.login()["success"], true);

    // Sessions come from logins only, a few per player.
    for (int i = 0; i < 6; ++i) ASSERT_EQ(alice.login()["success"], true);
    // Alice has logged in at least seven times by now, and the thief and the load test account
    // once each. That is at least nine logins against a limit of seven sessions, so the check
    // fails if older sessions are kept.
    EXPECT_LE(server().stats()["sessions"], 4 + 3) << "four of Alice's and those of the other logins";
    // A body of a million values is refused before it is parsed.
    std::string many = "[";
    // Two bytes for the first value, three for each of the other 999,999 and two brackets:
    // 3,000,001 bytes of valid JSON, so it is the number of values and not broken syntax that is
    // refused.
    for (int i = 0; i < 1000000; ++i) many += i ? ",{}" : "{}";
    many += "]";
    httplib::Client http("127.0.0.1", server().port());
    auto big = http.Post("/gdr/game/gateway.php", httplib::Params{{"action", "Test_ping"}, {"params", many}});
    ASSERT_TRUE(big);
    // The refusal is an ordinary reply: status 200, with the reason in the JSON body.
    ASSERT_EQ(big->status, 200);
    EXPECT_EQ(json::parse(big->body)["reason"], "_SERVER_BAD_PARAMS");

    if (GetParam() == Backend::Sqlite) {
        std::ifstream in(server().dataDir() / "galdrun-server.db", std::ios::binary);
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find(alice.password), std::string::npos);
    }
}

TEST_P(OnlinePlay, ADeviceIdOpensNothingWithoutItsSecretAndUploadsHaveAQuota) {
    const std::string id = "0123456789abcdef0123456789abcdef";
    auto first = player("device");
    auto r = first.call("Device_registerDevice", {id, "desktop", "galdrun", "1.0"});
    ASSERT_EQ(r["success"], true);
    const std::string secret = r["deviceSecret"].get<std::string>();
    EXPECT_EQ(secret.size(), 64u);
    EXPECT_TRUE(first.lastSetCookie);
    auto other = player("other");
    // The id is already registered, so a missing secret and a wrong one are both refused, and
    // neither attempt gives this client a session: the restore below fails with the same number as
    // Eve's made-up session.
    EXPECT_EQ(other.call("Device_registerDevice", {id, "desktop", "galdrun", "1.0"})["errnb"], 401);
    EXPECT_EQ(
        other.call("Device_registerDevice", {id, "desktop", "galdrun", "1.0", std::string(64, '0')})["errnb"],
        401);
    EXPECT_EQ(other.call("Saveuser_restoreFromServer", {json::array({"save_slot"}), id})["errnb"], 10);
    auto back = other.call("Device_registerDevice", {id, "desktop", "galdrun", "1.0", secret});
    EXPECT_EQ(back["success"], true);
    // The secret is handed out only at the first registration. A client that proves it knows it
    // does not get it again.
    EXPECT_FALSE(back.contains("deviceSecret"));

    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(first.call("Error_clientAskMailError", {"boom", i, "Some_action"})["success"], true) << i;
    // The loop used up the quota of 20, so this one is refused and must not be stored: the count
    // below stays at 20.
    EXPECT_EQ(first.call("Error_clientAskMailError", {"boom", 99, "Some_action"})["reason"],
              "_SERVER_QUOTA_REACHED");
    EXPECT_EQ(server().stats()["reports"], 20);
    // 31 days in seconds, 2,678,400. The clock has to move before the sweep, which removes what
    // has grown too old by then.
    server().advanceClock(31 * 24 * 3600);
    server().sweep();
    EXPECT_EQ(server().stats()["reports"], 0);
    EXPECT_EQ(server().stats()["sessions"], 0) << "sessions end too";
}

TEST_P(OnlinePlay, PlayersSearchingAtOnceOnEveryProcessEachGetOneMatch) {
    constexpr int N = 8;
    std::vector<ScriptedPlayer> players;
    for (int i = 0; i < N; ++i) players.push_back(signedUp("racer" + std::to_string(i)));
    // Sized in advance so that each thread writes only its own element and no lock is needed.
    // Neither this vector nor `players` may grow while the threads run. The index is captured by
    // value because the loop goes on changing it.
    std::vector<json> replies(N);
    std::vector<std::thread> threads;
    for (int i = 0; i < N; ++i)
        threads.emplace_back([&, i] {
            auto& p = players[static_cast<std::size_t>(i)];
            auto r = p.call("Findmatch_startFindMatch", {"", false, false, false});
            for (int k = 0; k < 40 && r.value("success", false) && !r.contains("gamestarted"); ++k)
                r = p.call("Findmatch_checkCronLikeFindMatch");
            replies[static_cast<std::size_t>(i)] = r;
        });
    for (auto& t : threads) t.join();
    // A search still waiting was paired after its last poll, or is paired now.
    for (int i = 0; i < N; ++i) {
        auto& r = replies[static_cast<std::size_t>(i)];
        for (int k = 0; k < 3 && !r.contains("gamestarted"); ++k)
            r = players[static_cast<std::size_t>(i)].call("Findmatch_checkCronLikeFindMatch");
    }
    // Sets drop duplicates, so two players given the same side, or one player paired twice, leave
    // a set that is too small. Eight players must give four matches, each with sides "1" and "2"
    // and two different ids.
    std::map<std::int64_t, std::set<std::string>> sides;
    std::map<std::int64_t, std::set<std::int64_t>> who;
    for (int i = 0; i < N; ++i) {
        const auto& r = replies[static_cast<std::size_t>(i)];
        ASSERT_EQ(r["gamestarted"], true) << r;
        const auto mid = r["match"]["mid"].get<std::int64_t>();
        sides[mid].insert(r["jidtag"].get<std::string>());
        who[mid].insert(players[static_cast<std::size_t>(i)].jid);
        EXPECT_EQ(r["match"]["jid" + r["jidtag"].get<std::string>()],
                  players[static_cast<std::size_t>(i)].jid);
    }
    EXPECT_EQ(sides.size(), static_cast<std::size_t>(N / 2));
    for (const auto& [mid, tags] : sides) {
        EXPECT_EQ(tags, (std::set<std::string>{"1", "2"})) << mid;
        EXPECT_EQ(who[mid].size(), 2u) << mid;
    }
    EXPECT_EQ(server().stats()["matches"], N / 2);

    // Both sides of every match report their first step at once, then see each other's.
    for (int i = 0; i < N; ++i)
        players[static_cast<std::size_t>(i)].joined(replies[static_cast<std::size_t>(i)]);
    std::vector<json> reports(N), seen(N);
    // The threads here are already joined, and joining one a second time throws, so they have to
    // go before the vector is filled again.
    threads.clear();
    for (int i = 0; i < N; ++i)
        threads.emplace_back([&, i] {
            auto& p = players[static_cast<std::size_t>(i)];
            reports[static_cast<std::size_t>(i)] = p.matchCall("Match_startEndWave", {0, 20, 300, MONSTERS});
        });
    for (auto& t : threads) t.join();
    for (int i = 0; i < N; ++i) {
        EXPECT_EQ(reports[static_cast<std::size_t>(i)]["success"], true)
            << reports[static_cast<std::size_t>(i)];
        auto r = poll(players[static_cast<std::size_t>(i)], "Match_checkCronLikeEndWave", {0});
        EXPECT_EQ(r["ended"], true) << r;
        EXPECT_EQ(r["match"]["waveReady1"], 0);
        EXPECT_EQ(r["match"]["waveReady2"], 0);
    }
}

// The name of each backend becomes part of the test name, as in Stores/OnlinePlay.<test>/Sqlite.
// googletest accepts only unique names made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, OnlinePlay,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres, Backend::PostgresTwoProcesses),
                         [](const ::testing::TestParamInfo<Backend>& i) {
                             // A new Backend value needs its own branch here. Without one it would
                             // fall through to "PostgresTwoProcesses" and clash with that name.
                             return i.param == Backend::Sqlite     ? std::string("Sqlite")
                                    : i.param == Backend::Postgres ? std::string("Postgres")
                                                                   : std::string("PostgresTwoProcesses");
                         });

}  // namespace

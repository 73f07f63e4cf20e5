// ctest-label: match
// Whole online matches between real game processes, each with its own storage folder, against one
// local galdrun-server: the game plays by script (--dev-match: the send-monsters popup of each
// construction phase and, with towers=T, Footmen built beside the road) through its real screens and
// match map. Both ends and the server's match row agree on the result, and both defences kill; a seeded
// bot match ends the same way each time; a game killed mid-match loses by time-out; a game that gives up
// hands the win to its opponent.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/DevMatchProcess.hpp"
#include "tests/support/GameServerProcess.hpp"
#include "tests/support/ScriptedPlayer.hpp"
#include "tests/support/TempDir.hpp"

namespace fs = std::filesystem;

namespace {

std::string plan(const test_support::GameServerProcess& server, const std::string& name,
                 const std::string& rest) {
    return server.gatewayUrl() + "," + name + "," + rest;
}

// The server's row of the match, from the history of one of its players.
nlohmann::json serverRow(const test_support::GameServerProcess& server, const std::string& name,
                         const std::string& mid) {
    test_support::ScriptedPlayer p(server.port(), name, "devmatch");
    if (!p.login().value("success", false)) return {};
    const auto history = p.call("Stats_getHistory", {0, 50});
    for (const auto& m : history.value("matchs", nlohmann::json::array()))
        if (std::to_string(m.value("mid", 0LL)) == mid ||
            m.value("mid", nlohmann::json()).dump() == "\"" + mid + "\"")
            return m;
    return {};
}

// The sum of a number over the lines of the output that match the pattern (its group 1).
int sumOf(const std::string& output, const std::string& pattern) {
    const std::regex line(pattern);
    int sum = 0;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator();
         ++it)
        sum += std::stoi((*it)[1]);
    return sum;
}

TEST(MatchProcesses, TwoGamesPlayAWholeMatchAndAgreeWithTheServer) {
    TempDir dir("galdrun-match-two");
    test_support::GameServerProcess server;
    test_support::DevMatchProcess alice(dir.path() / "alice", plan(server, "alice", "1,towers=3"));
    test_support::DevMatchProcess bobby(dir.path() / "bobby", plan(server, "bobby", "6,towers=3"));
    ASSERT_TRUE(alice.wait()) << alice.output();
    ASSERT_TRUE(bobby.wait()) << bobby.output();
    EXPECT_EQ(alice.exitStatus(), 0) << alice.output();
    EXPECT_EQ(bobby.exitStatus(), 0) << bobby.output();
    const auto a = alice.result(), b = bobby.result();
    ASSERT_EQ(a.size(), 3u) << alice.output();
    ASSERT_EQ(b.size(), 3u) << bobby.output();
    EXPECT_EQ(a[1], b[1]) << "one match";
    EXPECT_EQ(a[2], b[2]) << "one result";
    EXPECT_EQ(a[0], "lost") << "the side that sends fewer monsters loses its lives first";
    EXPECT_EQ(b[0], "won");
    EXPECT_EQ(alice.output().find("replay of"), std::string::npos) << "no replay without the option";
    // Both defences stood and killed.
    for (const auto* side : {&alice, &bobby}) {
        const auto out = side->output();
        EXPECT_GT(sumOf(out, "galdrun: before wave \\d+ built (\\d+) towers"), 0) << out;
        EXPECT_GT(sumOf(out, "galdrun: wave \\d+ played kills (\\d+)"), 0) << out;
    }
    const auto row = serverRow(server, "alice", a[1]);
    ASSERT_FALSE(row.is_null()) << "the match is in alice's history";
    EXPECT_EQ(row.value("endResult", ""), a[2]);
}

TEST(MatchProcesses, ASeededBotMatchEndsTheSameWayEveryTime) {
    std::vector<std::string> results;
    for (int run = 0; run < 2; ++run) {
        TempDir dir("galdrun-match-bot");
        test_support::GameServerProcess server({"--bot-after-s", "1"});
        test_support::DevMatchProcess solo(dir.path() / "solo", plan(server, "solo", "4"), 11);
        ASSERT_TRUE(solo.wait()) << solo.output();
        EXPECT_EQ(solo.exitStatus(), 0) << solo.output();
        const auto r = solo.result();
        ASSERT_EQ(r.size(), 3u) << solo.output();
        results.push_back(r[0] + " " + r[2]);
    }
    EXPECT_EQ(results[0], results[1]);
}

TEST(MatchProcesses, AGameKilledMidMatchLosesByTimeOut) {
    TempDir dir("galdrun-match-killed");
    test_support::GameServerProcess server({"--match-timeout-s", "4"});
    test_support::DevMatchProcess alice(dir.path() / "alice", plan(server, "alice", "3"));
    test_support::DevMatchProcess bobby(dir.path() / "bobby", plan(server, "bobby", "3"));
    ASSERT_TRUE(alice.waitFor("match started")) << alice.output();
    ASSERT_TRUE(bobby.waitFor("match started")) << bobby.output();
    bobby.kill();
    ASSERT_TRUE(alice.wait()) << alice.output();
    const auto a = alice.result();
    ASSERT_EQ(a.size(), 3u) << alice.output();
    EXPECT_EQ(a[0], "won") << alice.output();
}

TEST(MatchProcesses, GivingUpHandsTheOpponentTheWin) {
    TempDir dir("galdrun-match-abandon");
    test_support::GameServerProcess server;
    test_support::DevMatchProcess alice(dir.path() / "alice", plan(server, "alice", "3,1"));
    test_support::DevMatchProcess bobby(dir.path() / "bobby", plan(server, "bobby", "3"));
    ASSERT_TRUE(alice.wait()) << alice.output();
    ASSERT_TRUE(bobby.wait()) << bobby.output();
    const auto a = alice.result(), b = bobby.result();
    ASSERT_EQ(a.size(), 3u) << alice.output();
    ASSERT_EQ(b.size(), 3u) << bobby.output();
    EXPECT_EQ(a[0], "lost");
    EXPECT_EQ(b[0], "won");
    EXPECT_EQ(a[2], b[2]);
}

}  // namespace

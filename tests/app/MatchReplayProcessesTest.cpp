// ctest-label: replay
// The replay of the opponent's wave in a whole match between two game processes with the "visible"
// option (--dev-match ...,visible), against one local galdrun-server: after wave 1 each side replays the
// record the other side sent, with the monsters it declared walking, its deaths and its lives taken,
// plays the deaths and the lives-lost marks, and gets its own map back whole (battle digest, sprite ids,
// tick and random stream as before the replay).
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>

#include "tests/support/DevMatchProcess.hpp"
#include "tests/support/GameServerProcess.hpp"
#include "tests/support/TempDir.hpp"

namespace {

using Counts = std::map<std::string, int>;

// "c=3 m=40 r=1 ..." into its counts.
Counts countsOf(const std::string& text) {
    Counts counts;
    std::istringstream in(text);
    std::string pair;
    while (in >> pair)
        if (const auto eq = pair.find('='); eq != std::string::npos)
            counts[pair.substr(0, eq)] = std::stoi(pair.substr(eq + 1));
    return counts;
}

// What one side printed of its first wave and of its replay of the opponent's.
struct FirstWave {
    int kills = -1, livesLost = -1;
    Counts sent, read, applied;
    int skipped = -1, dying = -1, marks = -1;
    std::string map;
};

FirstWave firstWave(const std::string& output) {
    FirstWave w;
    std::smatch m;
    if (std::regex_search(output, m, std::regex("galdrun: wave 1 played kills (\\d+) lives (\\d+)"))) {
        w.kills = std::stoi(m[1]);
        w.livesLost = std::stoi(m[2]);
    }
    if (std::regex_search(output, m, std::regex("galdrun: wave 1 sent ([^\\n]+)"))) w.sent = countsOf(m[1]);
    if (std::regex_search(output, m, std::regex("galdrun: replay of wave 1 read (.+) skipped (\\d+)"))) {
        w.read = countsOf(m[1]);
        w.skipped = std::stoi(m[2]);
    }
    if (std::regex_search(output, m,
                          std::regex("galdrun: replay of wave 1 ended applied (.+) dying (\\d+) marks (\\d+) "
                                     "map (\\w+)"))) {
        w.applied = countsOf(m[1]);
        w.dying = std::stoi(m[2]);
        w.marks = std::stoi(m[3]);
        w.map = m[4];
    }
    return w;
}

TEST(MatchReplayProcesses, EachSideReplaysTheWaveTheOtherSentAndGetsItsMapBackWhole) {
    TempDir dir("galdrun-match-replay");
    test_support::GameServerProcess server;
    // Both send enough monsters that some pass the map's own defence and take lives, whatever the paths.
    test_support::DevMatchProcess alice(dir.path() / "alice", server.gatewayUrl() + ",alice,5,visible");
    test_support::DevMatchProcess bobby(dir.path() / "bobby", server.gatewayUrl() + ",bobby,6,visible");
    ASSERT_TRUE(alice.wait()) << alice.output();
    ASSERT_TRUE(bobby.wait()) << bobby.output();
    EXPECT_EQ(alice.exitStatus(), 0) << alice.output();
    EXPECT_EQ(bobby.exitStatus(), 0) << bobby.output();
    const FirstWave a = firstWave(alice.output()), b = firstWave(bobby.output());
    for (const auto& [side, other, text] :
         {std::tuple{&a, &b, alice.output()}, std::tuple{&b, &a, bobby.output()}}) {
        SCOPED_TRACE(text);
        // The record replayed is the one the other side sent, read whole.
        EXPECT_EQ(side->read, other->sent);
        EXPECT_EQ(side->skipped, 0);
        EXPECT_EQ(side->applied, side->read) << "every record applied";
        // Its monsters declared and walking; its deaths and lives those of the other side's battle.
        EXPECT_GT(side->read.at("c"), 1);
        EXPECT_GT(side->read.at("m"), side->read.at("c"));
        EXPECT_EQ(side->read.at("d"), other->kills);
        EXPECT_EQ(side->read.at("r"), other->livesLost) << "one life for each of these kinds";
        EXPECT_GE(other->kills, 1) << "each side kills one monster a wave";
        EXPECT_GE(other->livesLost, 1);
        // The deaths played and the lives-lost marks shown.
        EXPECT_GE(side->dying, 1);
        EXPECT_GE(side->marks, 1);
        EXPECT_EQ(side->map, "whole");
    }
}

}  // namespace

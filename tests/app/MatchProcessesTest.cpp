// ctest-label: match
// Whole online matches between real game processes, each with its own storage folder, against one
// local galdrun-server: the game plays by script (--dev-match: the send-monsters popup of each
// construction phase, no defence) through its real screens and match map. Both ends and the server's
// match row agree on the result; a seeded bot match ends the same way each time; a game killed mid-match
// loses by time-out; a game that gives up hands the win to its opponent.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/GameServerProcess.hpp"
#include "tests/support/ScriptedPlayer.hpp"
#include "tests/support/TempDir.hpp"

namespace fs = std::filesystem;

namespace {

// One game process playing a match by script.
class GameProcess {
  public:
    GameProcess(const fs::path& dir, const std::string& plan, std::uint64_t seed = 1)
        : out_(dir / "out.txt") {
        fs::create_directories(dir / "data");
        const std::string galdrun = (fs::path(GALDRUN_BUILD_DIR) / "app" / "galdrun").string();
        std::vector<std::string> args = {
            galdrun,  "--headless",         "--frames",    "200000", "--data-dir", (dir / "data").string(),
            "--seed", std::to_string(seed), "--dev-match", plan};
        pid_ = fork();
        if (pid_ == 0) {
            const int fd = open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(fd, 1);
            dup2(fd, 2);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~GameProcess() { kill(); }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Waits for the end (true) or the time-out (false, the process is then killed).
    bool wait(int seconds = 150) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (pid_ > 0 && std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = status;
                pid_ = -1;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill();
        return false;
    }
    // Waits until the output holds the text.
    bool waitFor(const std::string& text, int seconds = 60) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (output().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        pid_ = -1;
    }
    int exitStatus() const { return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
    std::string output() const {
        std::ifstream in(out_);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The result line's parts: (result, mid, endResult); empty without one.
    std::vector<std::string> result() const {
        std::smatch m;
        const std::string text = output();
        static const std::regex line("galdrun: match ended (\\w+) mid (\\d+) endResult (\\w+)");
        if (!std::regex_search(text, m, line)) return {};
        return {m[1], m[2], m[3]};
    }

  private:
    fs::path out_;
    pid_t pid_ = -1;
    int status_ = 0;
};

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

TEST(MatchProcesses, TwoGamesPlayAWholeMatchAndAgreeWithTheServer) {
    TempDir dir("galdrun-match-two");
    test_support::GameServerProcess server;
    GameProcess alice(dir.path() / "alice", plan(server, "alice", "1"));
    GameProcess bobby(dir.path() / "bobby", plan(server, "bobby", "6"));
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
    const auto row = serverRow(server, "alice", a[1]);
    ASSERT_FALSE(row.is_null()) << "the match is in alice's history";
    EXPECT_EQ(row.value("endResult", ""), a[2]);
}

TEST(MatchProcesses, ASeededBotMatchEndsTheSameWayEveryTime) {
    std::vector<std::string> results;
    for (int run = 0; run < 2; ++run) {
        TempDir dir("galdrun-match-bot");
        test_support::GameServerProcess server({"--bot-after-s", "1"});
        GameProcess solo(dir.path() / "solo", plan(server, "solo", "4"), 11);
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
    GameProcess alice(dir.path() / "alice", plan(server, "alice", "3"));
    GameProcess bobby(dir.path() / "bobby", plan(server, "bobby", "3"));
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
    GameProcess alice(dir.path() / "alice", plan(server, "alice", "3,1"));
    GameProcess bobby(dir.path() / "bobby", plan(server, "bobby", "3"));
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

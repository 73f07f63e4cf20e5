#pragma once
// The built galdrun-server, started for a test or benchmark on a free loopback port with its own
// temporary data folder and its test controls, and stopped (SIGTERM, then waited for) when the object
// goes. control() and stats() reach the test controls through the game's own HTTP client.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/HttpClient.hpp"
#include "tests/support/TempDir.hpp"

extern char** environ;

namespace test_support {

class GameServerProcess {
  public:
    static std::filesystem::path program() {
        return std::filesystem::path(GALDRUN_BUILD_DIR) / "server" / "galdrun-server";
    }

    GameServerProcess() : GameServerProcess(std::vector<std::string>{}) {}
    // With further arguments; with "--postgres URL" among them the store is that server's, not the
    // temporary folder's.
    // Without test controls (benchmarks) the server's clock is the system's alone.
    explicit GameServerProcess(std::vector<std::string> extra, bool testControls = true)
        : data_("galdrun-server") {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("GameServerProcess: no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string exe = program().string(), dir = data_.path().string();
        std::vector<std::string> args = {exe, "--port", "0"};
        if (testControls) args.push_back("--test-controls");
        if (std::find(extra.begin(), extra.end(), "--postgres") == extra.end()) {
            args.push_back("--data-dir");
            args.push_back(dir);
        }
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int rc = posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            ::close(fds[0]);
            throw std::runtime_error("GameServerProcess: cannot start " + exe);
        }
        // "galdrun-server listening on 127.0.0.1:<port>"
        std::string line;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(fds[0]);
        auto colon = line.rfind(':');
        if (colon == std::string::npos) {
            stop();
            throw std::runtime_error("GameServerProcess: the server did not start: " + line);
        }
        port_ = std::stoi(line.substr(colon + 1));
    }
    ~GameServerProcess() { stop(); }
    GameServerProcess(const GameServerProcess&) = delete;
    GameServerProcess& operator=(const GameServerProcess&) = delete;

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/gdr/game/"; }
    std::string gatewayUrl() const { return base() + "gateway.php"; }

    // Switches a fault on: kind "503", "500", "empty", "delay" (or "clear").
    void fault(const std::string& kind, const std::string& action = "", int count = 1, int delayMs = 0) {
        request(platform::HttpRequest::postForm(root() + "_faults", {{"kind", kind},
                                                                     {"action", action},
                                                                     {"count", std::to_string(count)},
                                                                     {"delayMs", std::to_string(delayMs)}}));
    }
    nlohmann::json stats() {
        return nlohmann::json::parse(request(platform::HttpRequest::get(root() + "_stats")));
    }
    // Moves the clock of every server on this store forward.
    void advanceClock(int seconds) {
        request(platform::HttpRequest::postForm(root() + "_clock", {{"advanceS", std::to_string(seconds)}}));
    }
    // Runs the periodic sweep (time-outs, expiries) now.
    void sweep() { request(platform::HttpRequest::postForm(root() + "_sweep", {{"now", "1"}})); }
    const std::filesystem::path& dataDir() const { return data_.path(); }

    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

  private:
    std::string root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // A blocking exchange for the controls (the client is pumped here, not by frames).
    static std::string request(platform::HttpRequest r) {
        platform::HttpClient http;
        bool done = false;
        std::string body;
        http.send(std::move(r), [&](const platform::HttpResponse& res) {
            done = true;
            body = res.body;
        });
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done && std::chrono::steady_clock::now() < until) {
            http.pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!done) throw std::runtime_error("GameServerProcess: the test control did not answer");
        return body;
    }

    TempDir data_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace test_support

// Simulated players against the built galdrun-server on loopback, each polling the menu ping at the
// period the login gives (TIME_BETWEEN_PING_MS), every call on a new connection as the server wants:
// - BM_PlayersHeldSqlite: one process on its SQLite store; counters players_held (the most players of
//   the ladder whose replies stay under 50 ms at the 99th percentile, goal 2000), replies_per_s and
//   p99_ms at that load;
// - BM_PlayersHeldPostgresTwoProcesses: the same with two processes on one PostgreSQL started for the
//   run (players_held_pg2); skipped when PostgreSQL is not installed.
// Each rung of the ladder runs GALDRUN_SERVER_LOAD_SECONDS (12 by default) after a warm-up; the short
// runs of CTest (--benchmark_min_time below 0.1) try 40 players for 2 seconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <queue>
#include <thread>

#include "tests/support/GameServerProcess.hpp"
#include "tests/support/PostgresProcess.hpp"
#include "tests/support/ScriptedPlayer.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using test_support::ScriptedPlayer;

constexpr double P99_GOAL_MS = 50.0;
constexpr int CLIENT_THREADS = 192;

bool shortRun() {
    std::ifstream cmd("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(cmd)), std::istreambuf_iterator<char>());
    const std::string flag = "--benchmark_min_time=";
    auto p = all.find(flag);
    return p != std::string::npos && std::atof(all.c_str() + p + flag.size()) < 0.1;
}

double rungSeconds() {
    if (shortRun()) return 2.0;
    if (const char* e = std::getenv("GALDRUN_SERVER_LOAD_SECONDS"))
        return std::clamp(std::atof(e), 1.0, 600.0);
    return 12.0;
}

struct Rung {
    int players = 0;
    double p99Ms = 0, repliesPerS = 0;
    long failures = 0;
    bool held() const { return failures == 0 && p99Ms < P99_GOAL_MS; }
};

// Accounts testCharge_0 ... made and logged in once; player i talks to server i % ports.size().
std::vector<ScriptedPlayer> makePlayers(const std::vector<int>& ports, int count, int& pingMs) {
    std::vector<ScriptedPlayer> players;
    for (int i = 0; i < count; ++i)
        players.emplace_back(ports[static_cast<std::size_t>(i) % ports.size()],
                             "testCharge_" + std::to_string(i), "loadtestpw");
    std::atomic<int> next{0}, pings{3000};
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t)
        threads.emplace_back([&] {
            for (int i; (i = next++) < count;) {
                auto& p = players[static_cast<std::size_t>(i)];
                p.call("Test_mytestdbinsert", {p.name, p.password});
                auto r = p.login();
                if (r.contains("TIME_BETWEEN_PING_MS")) pings = r["TIME_BETWEEN_PING_MS"].get<int>();
            }
        });
    for (auto& t : threads) t.join();
    pingMs = pings;
    return players;
}

// Every player pings at its period (spread evenly over the first period) for `seconds` after one
// period of warm-up; the latencies of the measured calls give the 99th percentile.
Rung runRung(std::vector<ScriptedPlayer>& players, int count, int pingMs, double seconds) {
    using Due = std::pair<Clock::time_point, int>;
    std::priority_queue<Due, std::vector<Due>, std::greater<Due>> due;
    const auto start = Clock::now();
    const auto period = std::chrono::milliseconds(pingMs);
    for (int i = 0; i < count; ++i) due.push({start + period * i / count, i});
    const auto measureFrom = start + period;
    const auto until = measureFrom + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    std::mutex m;
    std::vector<double> latencies;
    std::atomic<long> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < CLIENT_THREADS; ++t)
        threads.emplace_back([&] {
            for (;;) {
                Due d;
                {
                    std::lock_guard lock(m);
                    if (due.empty()) return;
                    d = due.top();
                    if (d.first >= until) return;
                    due.pop();
                }
                std::this_thread::sleep_until(d.first);
                const auto sent = Clock::now();
                auto r =
                    players[static_cast<std::size_t>(d.second)].call("Ping_pingInMenu", {true, true, true});
                const auto got = Clock::now();
                // The wait counts from when the call was due: a client thread late to send it is a
                // late reply too.
                const double ms =
                    std::chrono::duration<double, std::milli>(got - std::min(sent, d.first)).count();
                std::lock_guard lock(m);
                if (sent >= measureFrom) {
                    latencies.push_back(ms);
                    if (!r.value("success", false) && failures++ < 3)
                        std::fprintf(stderr, "failed reply: %s\n", r.dump().substr(0, 200).c_str());
                }
                due.push({d.first + period, d.second});
            }
        });
    for (auto& t : threads) t.join();
    Rung out;
    out.players = count;
    out.failures = failures;
    if (!latencies.empty()) {
        std::sort(latencies.begin(), latencies.end());
        out.p99Ms = latencies[latencies.size() * 99 / 100];
        out.repliesPerS = static_cast<double>(latencies.size()) / seconds;
    }
    return out;
}

void ladder(benchmark::State& state, const std::vector<int>& ports, const char* heldName) {
    const std::vector<int> rungs =
        shortRun() ? std::vector<int>{40} : std::vector<int>{1000, 2000, 3000, 4000, 6000, 8000};
    int pingMs = 3000;
    auto players = makePlayers(ports, rungs.back(), pingMs);
    Rung best;
    for (auto _ : state) {
        for (int n : rungs) {
            Rung r = runRung(players, n, pingMs, rungSeconds());
            std::fprintf(stderr, "%s: %d players: p99 %.1f ms, %.0f replies/s, %ld failures\n", heldName, n,
                         r.p99Ms, r.repliesPerS, r.failures);
            if (!r.held()) break;
            best = r;
        }
    }
    state.counters[heldName] = best.players;
    state.counters["replies_per_s"] = best.repliesPerS;
    state.counters["p99_ms"] = best.p99Ms;
}

// Many more clients than server threads, each keeping its connection open as a browser would: the
// slowest of their replies (worst_ms) shows whether a client waits for another's keep-alive to end.
void BM_ManyKeepAliveClients(benchmark::State& state) {
    test_support::GameServerProcess server({"--threads", "16"}, false);
    const int clients = shortRun() ? 40 : 400;
    std::atomic<long> failures{0};
    std::mutex m;
    double worst = 0;
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int i = 0; i < clients; ++i)
            threads.emplace_back([&] {
                httplib::Client http("127.0.0.1", server.port());
                http.set_keep_alive(true);
                for (int k = 0; k < 5; ++k) {
                    const auto sent = Clock::now();
                    auto res = http.Post("/gdr/game/gateway.php", "action=Test_ping&params=%5B%5D",
                                         "application/x-www-form-urlencoded");
                    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
                    if ((!res || res->status != 200) && failures++ < 3)
                        std::fprintf(stderr, "failed: %s\n",
                                     res ? std::to_string(res->status).c_str()
                                         : httplib::to_string(res.error()).c_str());
                    std::lock_guard lock(m);
                    worst = std::max(worst, ms);
                }
            });
        for (auto& t : threads) t.join();
    }
    state.counters["clients"] = clients;
    state.counters["worst_ms"] = worst;
    state.counters["failures"] = static_cast<double>(failures);
}
BENCHMARK(BM_ManyKeepAliveClients)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlayersHeldSqlite(benchmark::State& state) {
    test_support::GameServerProcess server({"--dev-actions", "--hash-cost", "10", "--threads", "64"}, false);
    ladder(state, {server.port()}, "players_held");
}
BENCHMARK(BM_PlayersHeldSqlite)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_PlayersHeldPostgresTwoProcesses(benchmark::State& state) {
    test_support::PostgresProcess postgres;
    if (!postgres.available()) {
        state.SkipWithError(postgres.why().c_str());
        for (auto _ : state) {
        }
        return;
    }
    const std::vector<std::string> args = {"--dev-actions", "--hash-cost",           "10", "--threads", "64",
                                           "--postgres",    postgres.freshDatabase()};
    test_support::GameServerProcess a(args, false), b(args, false);
    ladder(state, {a.port(), b.port()}, "players_held_pg2");
}
BENCHMARK(BM_PlayersHeldPostgresTwoProcesses)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

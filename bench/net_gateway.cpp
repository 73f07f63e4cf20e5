// The gateway against the built galdrun-server on loopback:
// - BM_GatewayRoundTrip: one call and its reply (counter median_ms; goal under 2 ms);
// - BM_PollingClients: 50 clients, each with its own connection and a polling request, against one
//   server; counters replies, lost (sent without reply) and duplicated (replies beyond the sends or
//   beyond what the server answered). It polls for GALDRUN_NET_POLL_SECONDS (60 by default); the short
//   runs of CTest (--benchmark_min_time below 0.1) poll for 1 second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "net/CurlGatewayTransport.hpp"
#include "net/GatewayClient.hpp"
#include "net/PollingRequest.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tests/support/GameServerProcess.hpp"
#include "tests/support/StaticStateReset.hpp"
#include "tools/GameConfig.hpp"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Built on the first call and shared by both benchmarks until the program ends. Its call
// statistics therefore carry over from one benchmark to the next.
test_support::GameServerProcess& server() {
    static test_support::GameServerProcess s;
    return s;
}

// The environment variable wins over the command line. Text that is not a number reads as 0 and is
// raised to 0.1 seconds.
double pollSeconds() {
    if (const char* e = std::getenv("GALDRUN_NET_POLL_SECONDS")) return std::max(0.1, std::atof(e));
    // Linux exposes the program's arguments here, separated by zero bytes. If the file cannot be
    // read the text stays empty and the default of 60 applies.
    std::ifstream cmd("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(cmd)), std::istreambuf_iterator<char>());
    const std::string flag = "--benchmark_min_time=";
    auto p = all.find(flag);
    // The conversion stops at the zero byte or at a unit suffix, so both 0.01 and 0.01s give 0.01
    // and select the short run.
    if (p != std::string::npos && std::atof(all.c_str() + p + flag.size()) < 0.1) return 1.0;
    return 60.0;
}

// Counts every call sent and every reply delivered.
class CountingClient : public net::GatewayClient {
  public:
    using GatewayClient::GatewayClient;
    // Wraps the caller's callback, which may be empty, so that a reply is counted even when nobody
    // uses it. The wrapper holds a plain pointer to this client, which must therefore outlive its
    // pending calls.
    std::uint64_t call(const std::string& action, Callback callback, json params) override {
        ++sent;
        return GatewayClient::call(
            action,
            [this, callback](const json& r) {
                ++received;
                // Failed replies are also counted as received, so they do not appear as lost.
                if (r.is_null() || !r.is_object() || r.contains("badReply")) ++failed;
                if (callback) callback(r);
            },
            std::move(params));
    }
    std::int64_t sent = 0, received = 0, failed = 0;
};

void BM_GatewayRoundTrip(benchmark::State& state) {
    test_support::StaticStateReset clean;
    platform::Runtime runtime;
    auto transport = std::make_shared<net::CurlGatewayTransport>();
    auto client = std::make_shared<net::GatewayClient>(transport, server().gatewayUrl(), true);
    // Sends one call and pumps the transport until its reply arrives. It does not sleep in
    // between, as a pause would be added to the measured time, and it cannot return before the
    // callback has used the local flag.
    auto once = [&] {
        bool done = false;
        client->call("Test_ping", [&](const json&) { done = true; });
        while (!done) transport->pump();
    };
    once();  // the connection and the session
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = Clock::now();
        once();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
}
BENCHMARK(BM_GatewayRoundTrip)->Iterations(500)->Unit(benchmark::kMillisecond);

// One iteration is a complete polling period: start the clients, poll, stop them, wait for the
// late replies, then compare the clients' counts with the server's.
void BM_PollingClients(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    const double seconds = pollSeconds();
    for (auto _ : state) {
        test_support::StaticStateReset clean;
        platform::Runtime runtime;
        // The round-trip benchmark calls the same action on the same server, so the count so far
        // is subtracted later.
        const std::int64_t before = server().stats()["calls"].value("Test_ping", 0);
        std::vector<std::shared_ptr<CountingClient>> gateways;
        std::vector<std::shared_ptr<net::PollingRequest>> polls;
        net::PollingRequest::Options o;
        o.maxInstances = clients;
        o.intervalMs = 50;
        o.timeoutS = -1;
        std::int64_t progress = 0;
        for (int i = 0; i < clients; ++i) {
            auto g = std::make_shared<CountingClient>(std::make_shared<net::CurlGatewayTransport>(),
                                                      server().gatewayUrl(), true);
            auto p = net::PollingRequest::create(g, runtime.stagePtr(), "Test_ping", nullptr, o);
            // The counter is captured by reference; the requests are destroyed further down, while
            // it is still in scope.
            p->onPollProgress = [&progress](const json&) { ++progress; };
            gateways.push_back(g);
            polls.push_back(p);
        }
        auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < until) {
            runtime.runFrame();
            // Half a millisecond of rest per frame keeps the loop from occupying a processor core
            // that the server could use.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // Stopping the requests first fixes the number of calls sent, so the wait that follows has
        // an end.
        for (auto& p : polls) p->destroy();
        // Let the calls under way come back (their replies are dropped by the destroyed requests).
        auto drain = Clock::now() + std::chrono::seconds(10);
        // True while a client still awaits a reply. Calls unanswered when the ten seconds are over
        // end up in the lost counter.
        auto busy = [&] {
            for (auto& g : gateways)
                if (g->callbackCount() > 0) return true;
            return false;
        };
        while (busy() && Clock::now() < drain) runtime.runFrame();
        std::int64_t sent = 0, received = 0, failed = 0;
        for (auto& g : gateways) {
            sent += g->sent;
            received += g->received;
            failed += g->failed;
        }
        // Read after the wait, so that calls answered late are included.
        const std::int64_t answered = server().stats()["calls"].value("Test_ping", 0) - before;
        state.counters["replies"] = static_cast<double>(received);
        state.counters["replies_per_s"] = received / seconds;
        state.counters["lost"] = static_cast<double>(sent - received);
        // 1003 replies for 1000 answers give 3. Fewer replies than answers would be negative and
        // are shown as 0.
        state.counters["duplicated"] = static_cast<double>(std::max<std::int64_t>(0, received - answered));
        state.counters["failed"] = static_cast<double>(failed);
        state.counters["seconds"] = seconds;
        state.counters["progress"] = static_cast<double>(progress);
    }
}
// A single iteration, because its length is already set by pollSeconds.
BENCHMARK(BM_PollingClients)->Arg(50)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

// The campaign run of the reference defence (tests/support/CampaignRun.hpp): a new player through every
// authored campaign map in order, normal difficulty, tries, rewards, skills and loot included, on one
// core. Reports the seconds of the whole run (campaign_run_s; the goal is under 180 s for the 34 maps),
// the maps played and the maps won.
#include "tests/support/CampaignRun.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_CampaignRun(benchmark::State& state) {
    double seconds = 0;
    std::size_t maps = 0;
    int won = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto results = map_runner::CampaignRun().run();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        maps = results.size();
        won = 0;
        for (const auto& m : results) won += m.won;
    }
    state.counters["campaign_run_s"] = seconds;
    state.counters["maps"] = static_cast<double>(maps);
    state.counters["won"] = won;
}
BENCHMARK(BM_CampaignRun)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

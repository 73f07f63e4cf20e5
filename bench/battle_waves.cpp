// A wave of 200 Skeletons on sample map 1 (both starts, one every 15 ticks), headless on a fake clock: the
// ticks per second of the whole walk from the launch until the last monster has escaped (ticks_per_s), and
// the time to prepare the wave's paths (prepare_ms).
#include "tests/support/MapBattle.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int kMonsters = 200;
constexpr int kGap = 30;

std::shared_ptr<brast::lvld::Wave> fillWave(MapBattle& b) {
    auto wave = b.makeWave(1);
    const std::string cls = std::string(brast::lvld::Wave::MONSTER_CLASS_PREFIX) + "Skeleton";
    for (int k = 0; k < kMonsters; ++k) wave->addMonster(cls, k % 2, (k / 2) * kGap);
    return wave;
}

void BM_WaveWalk(benchmark::State& state) {
    double ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<MapBattle>(1, 100000);
        auto wave = fillWave(*b);
        wave->preparePaths();
        b->clock->ticksPerFrame = 64;
        const auto start = b->clock->tickCount();
        wave->launch();
        state.ResumeTiming();
        while (!wave->ended() && b->clock->tickCount() - start < 200000) b->frame();
        state.PauseTiming();
        ticks += b->clock->tickCount() - start;
        if (!wave->ended()) state.SkipWithError("the wave did not end");
        b.reset();
        state.ResumeTiming();
    }
    state.counters["ticks_per_s"] = benchmark::Counter(ticks, benchmark::Counter::kIsRate);
    state.counters["ticks"] = benchmark::Counter(ticks, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WaveWalk)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PreparePaths(benchmark::State& state) {
    MapBattle b(1, 100000);
    double totalMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto wave = fillWave(b);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(wave->preparePaths());
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        for (const auto& s : wave->spawns()) s.monster->destroy(brast::lvld::sprites::DestroyReason::Cleared);
        b.waves.clear();
        state.ResumeTiming();
    }
    state.counters["prepare_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PreparePaths)->Unit(benchmark::kMicrosecond);

}  // namespace

// How the battle's tick grows with the crowd: the walking crowd of tests/support/WalkingCrowd.hpp
// (Skeletons down the columns of an open 200 x 200 map, seeded) at 100, 1,000 and 5,000 live monsters.
// Reports the time per live monster and tick at each size (ns_per_monster_tick) and, in the last run,
// scale_ratio: the cost per monster at 5,000 over the cost at 100 (1 for a tick linear in the crowd).
// Each size is the median of its runs: a crowd of thousands waits on memory, and a run the machine's
// other work disturbs says more about the machine than about the tick.
#include "tests/support/WalkingCrowd.hpp"

#include "brast/lvld/Battle.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using brast::lvld::sprites::monsters::AMonster;

constexpr int kTicks = 100;

// The battle the crowd walks in, made first and gone last.
struct InBattle {
    std::shared_ptr<brast::lvld::Battle> battle = brast::lvld::Battle::make();
    brast::lvld::Battle::Scope scope{*battle};
};

// The crowd, past the start of the level: everyone on the way.
struct Crowd : InBattle, WalkingCrowd {
    explicit Crowd(int count) : WalkingCrowd(count) { scene->frames(20); }
};

// The cost per monster and tick of each size, for the ratio of the last run.
std::map<int, double>& costs() {
    static std::map<int, double> c;
    return c;
}

void BM_WalkingCrowd(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<double> perRun;
    for (auto _ : state) {
        state.PauseTiming();
        auto crowd = std::make_unique<Crowd>(count);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const auto first = crowd->scene->clock->tickCount();
        const auto ahead = crowd->monsters.front()->pathLength();
        for (int k = 0; k < kTicks; ++k) crowd->scene->frame();
        const auto ticks = crowd->scene->clock->tickCount() - first;
        const double ns =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        const auto alive = AMonster::livingMonsters().size();
        if (crowd->monsters.front()->pathLength() >= ahead) {
            state.SkipWithError("the monsters do not walk");
            break;
        }
        if (static_cast<int>(alive) != count) {
            state.SkipWithError(
                ("live monsters " + std::to_string(alive) + " of " + std::to_string(count)).c_str());
            break;
        }
        const double monsterTicks = static_cast<double>(ticks) * static_cast<double>(alive);
        if (monsterTicks > 0) perRun.push_back(ns / monsterTicks);
        crowd.reset();
        state.ResumeTiming();
    }
    double perMonsterTick = 0;
    if (!perRun.empty()) {
        std::sort(perRun.begin(), perRun.end());
        perMonsterTick = perRun[perRun.size() / 2];
    }
    costs()[count] = perMonsterTick;
    state.counters["ns_per_monster_tick"] = perMonsterTick;
    state.counters["monsters"] = count;
    if (costs().count(100) && costs().count(5000) && costs()[100] > 0)
        state.counters["scale_ratio"] = costs()[5000] / costs()[100];
}
BENCHMARK(BM_WalkingCrowd)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

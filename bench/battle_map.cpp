// A whole map played headless: the switchback map (Map_22, twenty waves, 200 monsters) against 40 towers
// of the three kinds, through the map being played, its level manager and the level clock, seeded, on a
// fake clock. Reports the ticks per second of the whole map from its first wave to its end (ticks_per_s),
// and the median time to draw that battle at 2048 x 1536 with the map's ground and decor (frame_ms).
// BM_ReplayWave plays one match wave of 200 monsters on it and replays the text it wrote on another
// side's map, at the replay's default speed (4 recorded ticks a frame, the game run at 4 ticks a frame):
// replay_frame_ratio is the replay's time per frame over the wave's (every eighth frame drawn in both).
#include "tests/support/MapRunner.hpp"

#include "brast/lvld/replay/ReplayData.hpp"
#include "brast/multiplayer/MultiReplayMgr.hpp"

#include "platform/render/Renderer.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using map_runner::MapRunner;
using map_runner::Options;

constexpr int kMap = 22;
constexpr int kTowers = 40;

// 40 towers on the building strips beside the road's first three legs, the kinds in turn.
void placeTowers(MapRunner& r) {
    r.player()->resetResources(1000000, 0, false);
    static const char* kinds[] = {"Footman", "Archer", "Mage"};
    int n = 0;
    for (int row : {3, 6, 9})
        for (int column = 2; column <= 17 && n < kTowers; ++column)
            if (r.tower(kinds[n % 3], column, row)) ++n;
}

std::unique_ptr<MapRunner> battle(int width, bool background, int speed) {
    Options o = Options::map(kMap, speed, 7);
    o.layoutWidth = width;
    o.background = background;
    auto r = std::make_unique<MapRunner>(o);
    r->equipPlayer(300);
    r->start();
    placeTowers(*r);
    return r;
}

void BM_WholeMap(benchmark::State& state) {
    double ticks = 0;
    int towers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto r = battle(1024, false, 64);
        towers = static_cast<int>(r->standing().size());
        const auto start = r->clock().tickCount();
        state.ResumeTiming();
        const auto out = r->play();
        state.PauseTiming();
        ticks += out.ticks - start;
        if (!out.won && !out.lost) state.SkipWithError("the map did not end");
        r.reset();
        state.ResumeTiming();
    }
    state.counters["ticks_per_s"] = benchmark::Counter(ticks, benchmark::Counter::kIsRate);
    state.counters["ticks"] = benchmark::Counter(ticks, benchmark::Counter::kAvgIterations);
    state.counters["towers"] = towers;
}
BENCHMARK(BM_WholeMap)->Unit(benchmark::kMillisecond)->Iterations(3);

// The battle at its busiest: every wave called at once, drawn every frame while the monsters walk.
void BM_DrawBattle(benchmark::State& state) {
    auto r = battle(2048, true, 4);
    while (r->lvlMg().currentWave() < r->lvlMg().nbWaves() - 1) r->launchNextWave();
    r->frames(100);
    auto& renderer = platform::Renderer::shared();
    std::vector<double> ms;
    std::size_t monsters = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        renderer.renderStage(*r->stage);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        state.PauseTiming();
        monsters = std::max(monsters, brast::lvld::sprites::monsters::AMonster::livingMonsters().size());
        if (!r->ended()) r->frame();
        state.ResumeTiming();
    }
    std::sort(ms.begin(), ms.end());
    state.counters["frame_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["monsters"] = static_cast<double>(monsters);
}
BENCHMARK(BM_DrawBattle)->Unit(benchmark::kMillisecond)->Iterations(60);

// 200 monsters sent by the opponent, kinds in turn, close behind each other.
std::string wave200() {
    static const char* kinds[] = {"Skeleton", "SkullRed", "Skeleton", "SkullBlue"};
    std::string text;
    for (int k = 0; k < 200; ++k) text += std::string(k ? "," : "") + kinds[k % 4] + "$l0$d8";
    return text;
}

void BM_ReplayWave(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    auto& renderer = platform::Renderer::shared();
    double playMs = 0, replayMs = 0;
    int playFrames = 0, replayFrames = 0;
    std::size_t records = 0;
    for (auto _ : state) {
        std::string text;
        {
            Options o = Options::map(kMap, 4, 7);
            MapRunner r(o);
            r.links().hasCurrentMatch = [] { return true; };
            r.start();
            placeTowers(r);
            r.lvlMg().launchMultiWave(wave200());
            for (int f = 0; f < 40000; ++f) {
                const auto t0 = clock::now();
                r.frame();
                if (f % 8 == 0) renderer.renderStage(*r.stage);
                playMs += std::chrono::duration<double, std::milli>(clock::now() - t0).count();
                ++playFrames;
                if (f > 30 && !brast::lvld::Wave::isWaveRunning()) break;
            }
            text = r.battle->part<brast::lvld::replay::ReplayData>().text();
        }
        MapRunner r(Options::map(kMap, 4, 9));
        r.links().hasCurrentMatch = [] { return true; };
        r.start();
        placeTowers(r);
        brast::multiplayer::MultiReplayMgr::Start s;
        s.replayText = text;
        auto replay = brast::multiplayer::MultiReplayMgr::start(*r.game, s);
        if (!replay) {
            state.SkipWithError("the replay did not start");
            return;
        }
        records = replay->read().actions.size();
        for (int f = 0; f < 40000 && !replay->waitingEnd() && !replay->destroyed(); ++f) {
            const auto t0 = clock::now();
            r.frame();
            if (f % 8 == 0) renderer.renderStage(*r.stage);
            replayMs += std::chrono::duration<double, std::milli>(clock::now() - t0).count();
            ++replayFrames;
        }
        replay->destroy();
    }
    const double play = playFrames ? playMs / playFrames : 0;
    const double rep = replayFrames ? replayMs / replayFrames : 0;
    state.counters["play_frame_ms"] = play;
    state.counters["replay_frame_ms"] = rep;
    state.counters["replay_frame_ratio"] = play > 0 ? rep / play : 0;
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_ReplayWave)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

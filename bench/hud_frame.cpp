// The frame of a running map with its HUD: the switchback map (Map_22) at 2048 x 1536 with its ground and
// decor, a defence in place, its first waves walking, and the head-up display over it (the bottom bar
// with its counters, the ballista button, a toast). Reports the median time to draw one frame (frame_ms)
// and the median of a whole frame, the battle's ticks and the HUD's updates included (step_ms). The
// argument 0 runs the same map with the HUD hidden, to tell the HUD's share.
#include "tests/support/HudMap.hpp"

#include "brast/gui/GUIToast.hpp"
#include "platform/render/Renderer.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using test_support::HudMap;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_HudFrame(benchmark::State& state) {
    HudMap::Setup s;
    s.layoutWidth = 2048;
    s.background = true;
    HudMap h(s);
    h.start();
    auto& r = h.runner;
    r.player()->resetResources(5000, 0, false);
    map_runner::switchbackDefence(r, 0);
    for (int w = 0; w < 3; ++w) r.launchNextWave();
    h.hud().showBallistaButton(true);
    const bool drawHud = state.range(0) != 0;
    h.hud().setVisible(drawHud);
    r.frames(100);
    auto& renderer = platform::Renderer::shared();
    renderer.renderStage(*r.stage);
    std::vector<double> draw, step;
    int frame = 0;
    for (auto _ : state) {
        // A refused action now and then, as a player meets them.
        if (++frame % 60 == 1 && drawHud) h.hud().toast()->showMessage("Not enough gold");
        const auto t0 = std::chrono::steady_clock::now();
        r.frame();
        const auto t1 = std::chrono::steady_clock::now();
        renderer.renderStage(*r.stage);
        const auto t2 = std::chrono::steady_clock::now();
        draw.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        step.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    }
    state.counters["frame_ms"] = median(draw);
    state.counters["step_ms"] = median(step);
}
BENCHMARK(BM_HudFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace

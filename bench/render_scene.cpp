// Frame time of the renderer on a busy 2048 x 1536 stage: 500 vector sprites (a third of them turned,
// all moving) and 50 text fields; and the cost of measuring a text field whose layout is kept.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/text/TextField.hpp"

namespace {

// Everything about the scene follows from the loop index, with no random source, so each run draws
// the same stage. The stage shows the sprites, while the vector keeps them in creation order so
// that step() can reach them by that same index.
struct BusyStage {
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(2048, 1536);
    std::vector<std::shared_ptr<platform::Sprite>> sprites;

    BusyStage() {
        stage->setColor(0x203040);
        for (int i = 0; i < 500; ++i) {
            auto s = std::make_shared<platform::Sprite>();
            auto& g = s->graphics();
            g.lineStyle(2, 0x101010);
            // The unsigned product wraps modulo 2^32, which is well defined, and scatters
            // neighbouring indexes over the colours. The sum runs from 0x3070C0 (i = 0) to at most
            // 0xAFF03E, so it stays within 24 bits.
            g.beginFill(0x3070C0 + (i * 2654435761u % 0x7F7F7F));
            g.drawRect(-24, -16, 48, 32);
            g.endFill();
            g.lineStyle();
            g.beginFill(0xF0C040);
            g.drawCircle(12, 0, 8);
            g.endFill();
            // The centres lie at x 40 to 1999 and y 40 to 1489, inside the stage; i = 21 gives x =
            // 40 + 2037 % 1960 = 117.
            s->setX(40 + (i * 97) % 1960);
            s->setY(40 + (i * 53) % 1450);
            if (i % 3 == 0) s->setRotation(i * 7 % 360);
            stage->addChild(s);
            sprites.push_back(s);
        }
        for (int i = 0; i < 50; ++i) {
            auto tf = platform::TextField::create();
            tf->setDefaultTextFormat(platform::TextFormat(std::string("_sans"), 18.0, 0xFFFFFF));
            tf->setAutoSize(platform::TextFieldAutoSize::LEFT);
            tf->setText("Wave " + std::to_string(i) + " gold 1,234");
            // Ten columns by five rows: i = 23 lands at x = 630, y = 630.
            tf->setX(30 + (i % 10) * 200);
            tf->setY(30 + (i / 10) * 300);
            stage->addChild(tf);
        }
    }
    // Every sprite moves; with `turning`, the turned third also turns a little every frame.
    void step(int frame, bool turning) {
        for (size_t i = 0; i < sprites.size(); ++i) {
            auto& s = sprites[i];
            // The sign of x flips every frame and that of y every second frame, so a sprite is
            // back where it was after four frames. The scene therefore keeps its density however
            // many iterations run.
            s->setX(s->x() + ((frame + static_cast<int>(i)) % 2 ? 1.5 : -1.5));
            s->setY(s->y() + ((frame / 2 + static_cast<int>(i)) % 2 ? 0.75 : -0.75));
            // This must be the same test as in the constructor, so that the sprites already turned
            // are the ones that go on turning.
            if (turning && i % 3 == 0) s->setRotation(s->rotation() + 2);
        }
    }
};

void renderBusyStage(benchmark::State& state, bool turning) {
    BusyStage scene;
    platform::Renderer renderer;
    // One frame is drawn before the loop, which keeps the cost of the first drawing out of the
    // samples.
    renderer.renderStage(*scene.stage);
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        // Moving the sprites happens before t0, so median_ms covers renderStage() alone, while the
        // time that Google Benchmark reports includes the move.
        scene.step(++frame, turning);
        auto t0 = std::chrono::steady_clock::now();
        renderer.renderStage(*scene.stage);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        benchmark::DoNotOptimize(renderer.frame());
    }
    std::sort(ms.begin(), ms.end());
    // With an even count this takes the upper of the two middle samples: of 10, the sixth
    // smallest.
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
}
void BM_RenderBusyStage(benchmark::State& state) {
    renderBusyStage(state, false);
}
BENCHMARK(BM_RenderBusyStage)->Unit(benchmark::kMillisecond);

// The worst case for the image caches: a third of the sprites turn every frame and are drawn directly.
void BM_RenderBusyStageTurning(benchmark::State& state) {
    renderBusyStage(state, true);
}
BENCHMARK(BM_RenderBusyStageTurning)->Unit(benchmark::kMillisecond);

void BM_MeasureCachedTextField(benchmark::State& state) {
    auto tf = platform::TextField::create();
    tf->setDefaultTextFormat(platform::TextFormat(std::string("_sans"), 18.0));
    tf->setText("Twenty characters ok");  // 20 characters
    // Measuring once here lays the text out before timing starts; the loop then asks again without
    // changing anything.
    double sum = tf->textWidth();
    for (auto _ : state) {
        sum += tf->textWidth() + tf->textHeight();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_MeasureCachedTextField)->Unit(benchmark::kMicrosecond);

void BM_MeasureNewText(benchmark::State& state) {
    auto tf = platform::TextField::create();
    tf->setDefaultTextFormat(platform::TextFormat(std::string("_sans"), 18.0));
    int n = 0;
    for (auto _ : state) {
        // The number runs from 10 to 99 and round again, so the text differs from the previous one
        // on every pass but keeps 20 characters, as in the cached case.
        tf->setText("Twenty characters " + std::to_string(n++ % 90 + 10));
        benchmark::DoNotOptimize(tf->textWidth());
    }
}
BENCHMARK(BM_MeasureNewText)->Unit(benchmark::kMicrosecond);

}  // namespace

// The tick of the battle's sprite base: 300 idle map sprites subscribed to the level clock, 10,000
// ticks per run. Reports the time per sprite and tick and the heap allocations per tick (counted by
// the replaced global operator new of bench/AllocationCounter.hpp).
#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/Battle.hpp"
#include "brast/lvld/sprites/ASprite.hpp"
#include "brast/lvld/sprites/SpritesLayer.hpp"

#include "bench/AllocationCounter.hpp"
#include "platform/events/Event.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "tools/ListenerMgr.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

using brast::lvld::sprites::ASprite;
using brast::lvld::sprites::DestroyReason;

// A sprite that waits: its state function runs on every tick and has nothing to do.
class IdleSprite : public ASprite {
  public:
    IdleSprite() : ASprite("platform::Sprite", 0, 0) {}
    void stateDefault() override { benchmark::DoNotOptimize(++waited); }
    std::uint64_t waited = 0;
};

constexpr int kSprites = 300;
constexpr int kTicks = 10000;

void BM_IdleSpritesOnTheClock(benchmark::State& state) {
    // Each run plays in a battle of its own.
    const auto battle = brast::lvld::Battle::make();
    const brast::lvld::Battle::Scope inBattle(*battle);
    auto frames = std::make_shared<platform::EventDispatcher>();
    auto layer = std::make_shared<brast::lvld::sprites::SpritesLayer>();
    layer->init();
    auto clock = std::make_shared<brast::lvld::ALvlD>(frames);
    clock->init(nullptr);
    std::vector<std::shared_ptr<IdleSprite>> sprites;
    sprites.reserve(kSprites);
    for (int k = 0; k < kSprites; ++k) {
        sprites.push_back(ASprite::make<IdleSprite>());
        sprites.back()->init();
    }
    clock->startGame();
    platform::Event frame(platform::Event::ENTER_FRAME);

    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench_support::allocations();
        for (int t = 0; t < kTicks; ++t) {
            platform::Event copy = frame;  // one tick per frame
            frames->dispatchEvent(copy);
        }
        allocations += bench_support::allocations() - before;
    }
    const double ticks = static_cast<double>(state.iterations()) * kTicks;
    state.counters["ns_per_sprite_tick"] =
        benchmark::Counter(ticks * kSprites, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_tick"] = benchmark::Counter(static_cast<double>(allocations) / ticks);
    if (sprites.front()->waited != static_cast<std::uint64_t>(clock->tickCount()))
        state.SkipWithError("a sprite missed ticks");

    for (auto& s : sprites) s->destroy(DestroyReason::Cleared);
    clock->destroy();
    layer->destroy();
    tools::ListenerMgr::gI().clearAll();
}
BENCHMARK(BM_IdleSpritesOnTheClock)->Unit(benchmark::kMillisecond);

}  // namespace

/*
 * Times event delivery and registration: one dispatch to many listeners, adding and removing a
 * listener, a bubbling event and a frame broadcast. Each benchmark builds its dispatchers, objects
 * and listeners before the timed loop, so that set-up stays out of the figures. Where listeners
 * are called, they add to a local sum that goes to DoNotOptimize after the loop, which keeps their
 * work from being optimised away.
 */
#include "platform/display/Sprite.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/runtime/Runtime.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace platform;

// One event sent to 1,000 listeners of one dispatcher; the reported rate is per listener.
static void BM_DispatchTo1000Listeners(benchmark::State& state) {
    auto d = std::make_shared<EventDispatcher>();
    std::vector<Listener> listeners;
    long sum = 0;
    for (int i = 0; i < 1000; ++i) {
        listeners.push_back(makeListener([&sum, i](Event&) { sum += i; }));
        d->addEventListener("tick", listeners.back());
    }
    Event e("tick");
    for (auto _ : state) {
        // A new copy each pass keeps whatever one dispatch writes into the event out of the next;
        // the copy is part of the measured time.
        Event copy = e;
        d->dispatchEvent(copy);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 1000);
    // Rate and invert together give time divided by count: 1,000 passes in 2 ms are 1,000,000
    // calls, so 2 ns each.
    state.counters["ns_per_listener"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DispatchTo1000Listeners);

// Adding and removing one listener on a dispatcher that already has 100 for the type.
static void BM_AddRemoveListener(benchmark::State& state) {
    auto d = std::make_shared<EventDispatcher>();
    std::vector<Listener> listeners;
    for (int i = 0; i < 100; ++i) {
        listeners.push_back(makeListener([](Event&) {}));
        d->addEventListener("tick", listeners.back());
    }
    Listener extra = makeListener([](Event&) {});
    // Each pass removes what it added, so the next one starts from the same 100 listeners.
    for (auto _ : state) {
        d->addEventListener("tick", extra);
        d->removeEventListener("tick", extra);
    }
}
BENCHMARK(BM_AddRemoveListener);

// A bubbling event from a leaf 8 levels deep, one listener per level.
static void BM_BubbleThroughEightLevels(benchmark::State& state) {
    auto root = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> node = root;
    std::vector<Listener> listeners;
    long sum = 0;
    for (int i = 0; i < 8; ++i) {
        listeners.push_back(makeListener([&sum](Event&) { ++sum; }));
        node->addEventListener("ping", listeners.back());
        // The step down comes after the listener is added, so the last sprite, where the event is
        // sent, has no listener itself; the 8 sit on its ancestors.
        node = node->addChild(std::make_shared<Sprite>());
    }
    for (auto _ : state) node->dispatchEvent(Event("ping", true));
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_BubbleThroughEightLevels);

// ENTER_FRAME broadcast to 1,000 objects.
static void BM_EnterFrameTo1000Objects(benchmark::State& state) {
    Runtime runtime;  // the objects below listen on its broadcasts
    std::vector<std::shared_ptr<Sprite>> objects;
    long sum = 0;
    // One listener serves all the objects, so a broadcast that reaches them all adds 1,000 to sum.
    Listener l = makeListener([&sum](Event&) { ++sum; });
    for (int i = 0; i < 1000; ++i) {
        objects.push_back(std::make_shared<Sprite>());
        objects.back()->addEventListener(Event::ENTER_FRAME, l);
    }
    for (auto _ : state) runtime.broadcasts().broadcast(FrameBroadcast::EnterFrame);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_EnterFrameTo1000Objects);

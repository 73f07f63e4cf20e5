// ListenerMgr: the cost of one subscription's add and remove. Both must stay constant-time (hash
// look-ups by object identity and text) and well under a microsecond each.
#include "platform/events/EventDispatcher.hpp"
#include "platform/events/Listener.hpp"
#include "tools/ListenerMgr.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::Event;
using platform::EventDispatcher;
using tools::ListenerMgr;

// "per_op" is the time of one operation (an add or a remove), printed in ns.
void setOpCounter(benchmark::State& state, int opsPerIteration) {
    state.counters["per_op"] =
        benchmark::Counter(static_cast<double>(opsPerIteration),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One target, one listener: every remove empties the tables up to the target level.
void BM_AddRemoveOne(benchmark::State& state) {
    auto& lm = ListenerMgr::gI();
    lm.clearAll();
    auto target = std::make_shared<EventDispatcher>();
    auto listener = platform::makeListener([](Event&) {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(lm.addListener(target, Event::ENTER_FRAME, listener, "BenchGroup"));
        benchmark::DoNotOptimize(lm.removeListener(target, Event::ENTER_FRAME, listener, "BenchGroup"));
    }
    setOpCounter(state, 2);
    lm.clearAll();
}
BENCHMARK(BM_AddRemoveOne);

// The same in a busy registry: state.range(0) other targets and groups stay registered, to show
// that the cost does not grow with the registry's size.
void BM_AddRemoveInBusyRegistry(benchmark::State& state) {
    auto& lm = ListenerMgr::gI();
    lm.clearAll();
    std::vector<std::shared_ptr<EventDispatcher>> others;
    auto other = platform::makeListener([](Event&) {});
    for (int i = 0; i < state.range(0); ++i) {
        others.push_back(std::make_shared<EventDispatcher>());
        lm.addListener(others.back(), Event::ENTER_FRAME, other, "Group_" + std::to_string(i % 64));
    }
    auto target = std::make_shared<EventDispatcher>();
    auto listener = platform::makeListener([](Event&) {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(lm.addListener(target, Event::ENTER_FRAME, listener, "Group_7"));
        benchmark::DoNotOptimize(lm.removeListener(target, Event::ENTER_FRAME, listener, "Group_7"));
    }
    setOpCounter(state, 2);
    lm.clearAll();
}
BENCHMARK(BM_AddRemoveInBusyRegistry)->Arg(10)->Arg(1000)->Arg(100000);

// A remove-then-add replace of a subscription that stays registered, the callers' usual idiom.
void BM_AddListenerReplace(benchmark::State& state) {
    auto& lm = ListenerMgr::gI();
    lm.clearAll();
    auto target = std::make_shared<EventDispatcher>();
    auto listener = platform::makeListener([](Event&) {});
    lm.addListener(target, "click", listener, "GUITowerMenu", 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(lm.addListenerReplace(target, "click", listener, "GUITowerMenu", 5));
    setOpCounter(state, 2);
    lm.clearAll();
}
BENCHMARK(BM_AddListenerReplace);

}  // namespace

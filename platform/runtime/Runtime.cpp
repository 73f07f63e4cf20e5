#include "platform/runtime/Runtime.hpp"

#include "platform/events/ErrorLog.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/events/FatalError.hpp"
#include "platform/runtime/SystemClock.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace platform {

namespace {
Runtime* g_current = nullptr;

// Every runtime that still lives, oldest first: when the current one goes, the newest of the
// others takes over, whatever order they are destroyed in.
std::vector<Runtime*>& liveRuntimes() {
    static auto* live = new std::vector<Runtime*>();
    return *live;
}

Runtime* newestLiveRuntime() {
    const auto& live = liveRuntimes();
    return live.empty() ? nullptr : live.back();
}

bool isLive(const Runtime* rt) {
    const auto& live = liveRuntimes();
    return std::find(live.begin(), live.end(), rt) != live.end();
}
}  // namespace

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options)
    : clock_(options.clock ? options.clock : std::make_shared<SystemClock>()),
      stage_(std::make_shared<Stage>(options.stageWidth, options.stageHeight)),
      timers_(std::make_unique<TimerScheduler>(*clock_)),
      playheads_(std::make_unique<PlayheadList>()),
      broadcasts_(std::make_unique<FrameBroadcast>()),
      seed_(options.seed),
      random_(options.seed) {
    stage_->setFrameRate(options.frameRate);
    liveRuntimes().push_back(this);
    g_current = this;
}

Runtime::~Runtime() {
    // No longer current: whatever registers from now on binds to another runtime (or none).
    std::erase(liveRuntimes(), this);
    if (g_current == this) g_current = newestLiveRuntime();
    // Timers die with the runtime; so does the stage unless someone still holds it. Clips and
    // listening objects that live on are let go before the lists that knew them are freed.
    timers_.reset();
    playheads_.reset();
    broadcasts_.reset();
}

Runtime* Runtime::current() {
    return g_current;
}

Runtime* Runtime::homeOf(const EventDispatcher& object) {
    for (Runtime* rt : liveRuntimes()) {
        if (static_cast<const EventDispatcher*>(rt->stage_.get()) == &object) return rt;
    }
    return g_current;
}

Runtime::CurrentScope::CurrentScope(Runtime& runtime) : saved_(g_current) {
    g_current = &runtime;
}

Runtime::CurrentScope::~CurrentScope() {
    g_current = isLive(saved_) ? saved_ : newestLiveRuntime();
}

double Runtime::nowMs() {
    return g_current ? g_current->clock_->nowMs() : 0.0;
}

std::int64_t Runtime::getTimer() {
    return static_cast<std::int64_t>(std::floor(nowMs()));
}

Random& Runtime::stream(const std::string& name) {
    auto it = streams_.find(name);
    if (it == streams_.end()) it = streams_.emplace(name, Random::derived(seed_, name)).first;
    return it->second;
}

void Runtime::postInput(InputTask task) {
    if (task) input_.push_back(std::move(task));
}

void Runtime::postFromAnyThread(InputTask task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(threadInputMutex_);
    threadInput_.push_back(std::move(task));
}

void Runtime::postEvent(const std::shared_ptr<EventDispatcher>& target, std::shared_ptr<Event> event) {
    if (!target || !event) return;
    std::weak_ptr<EventDispatcher> weak = target;
    postInput([weak, event] {
        if (auto t = weak.lock()) t->dispatchEvent(*event);
    });
}

double Runtime::framePeriodMs() const {
    return 1000.0 / stage_->frameRate();
}

void Runtime::runContained(const char* where, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const FatalError&) {
        throw;
    } catch (const std::exception& e) {
        ErrorLog::report(where, e.what());
    } catch (...) {
        ErrorLog::report(where, "unknown exception");
    }
}

void Runtime::runFrame() {
    CurrentScope scope(*this);
    ++frames_;

    // 1. Input that arrived since the last frame.
    std::deque<InputTask> batch;
    {
        std::lock_guard<std::mutex> lock(threadInputMutex_);
        batch.swap(threadInput_);
    }
    for (auto& task : input_) batch.push_back(std::move(task));
    input_.clear();
    for (auto& task : batch) runContained("Runtime input", task);

    // 2. Timers.
    runContained("Runtime timers", [this] { timers_->runDue(); });

    // 3. Playheads.
    runContained("Runtime playheads", [this] { playheads_->advanceAll(); });

    // 4. and 5. The frame broadcasts.
    broadcasts_->broadcast(FrameBroadcast::EnterFrame);
    broadcasts_->broadcast(FrameBroadcast::ExitFrame);

    // 6. Render.
    if (renderHook_) {
        runContained("Runtime render", [this] { lastFrame_ = renderHook_(*stage_); });
    }
}

}  // namespace platform

#pragma once

#include "platform/display/Stage.hpp"
#include "platform/events/Event.hpp"
#include "platform/render/RenderedFrame.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/FrameBroadcast.hpp"
#include "platform/runtime/PlayheadList.hpp"
#include "platform/runtime/Random.hpp"
#include "platform/runtime/TimerScheduler.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

class EventDispatcher;

// The one runtime of a program: stage, clock, random streams, timers, the input queue and the
// frame loop. runFrame() does, in this order: pending input events; due timers; the playheads of
// playing clips advance one frame (their frame scripts run); ENTER_FRAME to every object that has
// a listener for it, on the stage or not; EXIT_FRAME; render.
//
// The frame state is the runtime's own: its timers, its clips' playheads and its broadcast
// listeners. Timers, clips and listening objects bind to the runtime current when they register
// (start, creation, first frame listener), so several runtimes can live side by side in one
// process (tests, bots) and each frame loop drives only its own objects. Objects that outlive
// their runtime are let go: nothing drives them any more and they can still be used and freed.
class Runtime {
  public:
    struct Options {
        int stageWidth = 1024;
        int stageHeight = 768;
        double frameRate = Stage::kDefaultFrameRate;
        std::uint64_t seed = 1;
        // Shared with the caller when given; a SystemClock is made when empty.
        std::shared_ptr<Clock> clock;
    };
    using RenderHook = std::function<RenderedFrame(Stage&)>;
    using InputTask = std::function<void()>;

    Runtime();
    explicit Runtime(Options options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime made last that still lives (nullptr when none), or the one running a frame or
    // named by a CurrentScope.
    static Runtime* current();
    // The runtime a dispatcher registering a frame listener binds to: the one whose stage it is,
    // else the current one.
    static Runtime* homeOf(const EventDispatcher& object);

    // Makes a runtime current while it lives, so that what is made or registered in its scope
    // binds to that runtime (setting up one of several runtimes outside its frames); then gives
    // back the runtime current before (or the newest live one, if that one has gone).
    class CurrentScope {
      public:
        explicit CurrentScope(Runtime& runtime);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

      private:
        Runtime* saved_;
    };
    // Milliseconds on the current runtime's clock (0 without a runtime).
    static double nowMs();
    // The same, truncated to whole milliseconds.
    static std::int64_t getTimer();

    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
    Clock& clock() { return *clock_; }
    const std::shared_ptr<Clock>& clockPtr() const { return clock_; }
    TimerScheduler& timers() { return *timers_; }
    FrameBroadcast& broadcasts() { return *broadcasts_; }
    PlayheadList& playheads() { return *playheads_; }
    std::uint64_t seed() const { return seed_; }
    // The main stream, seeded with the seed itself.
    Random& random() { return random_; }
    // A named stream ("battle", "view", "meta" ...) derived from the seed; made on first use.
    Random& stream(const std::string& name);

    // Input events are queued by the front end and handled at the start of the next frame, in the
    // order they came. Tasks queued while the queue runs wait for the next frame.
    void postInput(InputTask task);
    void postEvent(const std::shared_ptr<EventDispatcher>& target, std::shared_ptr<Event> event);
    std::size_t pendingInputCount() const { return input_.size(); }
    // The one entry that other threads (audio, network workers) may call: the task runs on the
    // main thread at the start of the next frame, before the other input.
    void postFromAnyThread(InputTask task);

    void setRenderHook(RenderHook hook) { renderHook_ = std::move(hook); }
    const RenderedFrame& lastFrame() const { return lastFrame_; }

    // One frame of the loop. FatalError passes through; other errors of listeners, scripts,
    // input tasks and the renderer are reported and contained.
    void runFrame();
    // Frames run so far.
    std::uint64_t frameCount() const { return frames_; }
    // 1000 / the stage's frame rate.
    double framePeriodMs() const;

  private:
    void runContained(const char* where, const std::function<void()>& fn);

    std::shared_ptr<Clock> clock_;
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<TimerScheduler> timers_;
    std::unique_ptr<PlayheadList> playheads_;
    std::unique_ptr<FrameBroadcast> broadcasts_;
    std::uint64_t seed_;
    Random random_;
    std::map<std::string, Random> streams_;
    std::deque<InputTask> input_;
    std::mutex threadInputMutex_;
    std::deque<InputTask> threadInput_;
    RenderHook renderHook_;
    RenderedFrame lastFrame_;
    std::uint64_t frames_ = 0;
};

}  // namespace platform

#pragma once

#include "platform/runtime/Clock.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class EventDispatcher;
class Timer;

// The running timers of a runtime, fired in order of their due times.
class TimerScheduler {
  public:
    // A timer never fires more than this many times in one frame; after a long stall the rest
    // of its ticks are dropped.
    static constexpr int kMaxTicksPerFrame = 60;

    explicit TimerScheduler(const Clock& clock);
    ~TimerScheduler();
    TimerScheduler(const TimerScheduler&) = delete;
    TimerScheduler& operator=(const TimerScheduler&) = delete;

    const Clock& clock() const { return clock_; }
    // Sends every tick due at or before the clock's current time.
    void runDue();
    std::size_t runningCount() const;

  private:
    friend class Timer;
    struct Entry {
        Timer* timer;
        std::shared_ptr<EventDispatcher> keep;  // running timers stay alive
        int ticksThisFrame;
    };
    void add(Timer* timer);
    void remove(Timer* timer);

    const Clock& clock_;
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace platform

#pragma once

#include "platform/events/EventDispatcher.hpp"
#include "platform/events/TimerEvent.hpp"

namespace platform {

class TimerScheduler;

// Sends TimerEvent::TIMER every delayMs milliseconds of the runtime's clock, repeatCount times
// (0: forever), then TimerEvent::TIMER_COMPLETE. Driven by the frame loop: a frame sends every
// tick that fell due since the previous one. A running timer is kept alive by its runtime.
class Timer : public EventDispatcher {
  public:
    // Throws std::invalid_argument for a negative or non-finite delay.
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    double delay() const { return delay_; }
    void setDelay(double ms);
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int n);
    int currentCount() const { return currentCount_; }
    bool running() const { return running_; }

    // Starts on the current Runtime's scheduler (std::logic_error when there is no Runtime).
    void start();
    void stop();
    // Stops and sets currentCount back to 0.
    void reset();

  private:
    friend class TimerScheduler;

    double delay_;
    int repeatCount_;
    int currentCount_ = 0;
    bool running_ = false;
    double nextDueMs_ = 0;
    std::uint64_t order_ = 0;
    TimerScheduler* scheduler_ = nullptr;
};

}  // namespace platform

/*
 * Holds a timer's settings and next due time, and joins the scheduler of the runtime current at
 * start(). The ticks themselves are sent by TimerScheduler::runDue().
 */
#include "platform/runtime/Timer.hpp"

#include "platform/runtime/Runtime.hpp"
#include "platform/runtime/TimerScheduler.hpp"

#include <cmath>
#include <stdexcept>

namespace platform {

Timer::Timer(double delayMs, int repeatCount) : delay_(0), repeatCount_(repeatCount < 0 ? 0 : repeatCount) {
    setDelay(delayMs);
}

Timer::~Timer() {
    if (scheduler_) scheduler_->remove(this);
}

void Timer::setDelay(double ms) {
    if (!std::isfinite(ms) || ms < 0)
        throw std::invalid_argument("Timer: delay must be a finite number >= 0");
    delay_ = ms;
    // The wait starts over from now. The 1 ms floor makes a zero delay tick once per millisecond.
    if (running_ && scheduler_) nextDueMs_ = scheduler_->clock().nowMs() + std::max(delay_, 1.0);
}

void Timer::setRepeatCount(int n) {
    repeatCount_ = n < 0 ? 0 : n;
    // Stopping here sends no TIMER_COMPLETE.
    if (running_ && repeatCount_ > 0 && currentCount_ >= repeatCount_) stop();
}

void Timer::start() {
    if (running_) return;
    Runtime* rt = Runtime::current();
    if (!rt) throw std::logic_error("Timer::start: no Runtime is running");
    running_ = true;
    nextDueMs_ = rt->clock().nowMs() + std::max(delay_, 1.0);
    rt->timers().add(this);
}

// Keeps currentCount_, so a later start() goes on counting from there.
void Timer::stop() {
    running_ = false;
    if (scheduler_) scheduler_->remove(this);
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

}  // namespace platform

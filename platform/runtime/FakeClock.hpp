#pragma once

#include "platform/runtime/Clock.hpp"

namespace platform {

// A clock that only moves when told to. Its wall time is a fixed start date plus nowMs().
class FakeClock : public Clock {
  public:
    // 2026-01-01 00:00:00 UTC.
    static constexpr double kDefaultWallStartMs = 1767225600000.0;

    explicit FakeClock(double startMs = 0.0, double wallStartMs = kDefaultWallStartMs)
        : now_(startMs), wallStart_(wallStartMs) {}

    double nowMs() const override { return now_; }
    double wallTimeMs() const override { return wallStart_ + now_; }

    // Negative steps are ignored: the clock never goes back.
    void advance(double ms) {
        if (ms > 0) now_ += ms;
    }
    void set(double ms) {
        if (ms > now_) now_ = ms;
    }

  private:
    double now_;
    double wallStart_;
};

}  // namespace platform

#pragma once

#include "platform/runtime/Clock.hpp"

#include <chrono>

namespace platform {

// The machine's clocks: a steady clock from construction, the system clock for dates.
class SystemClock : public Clock {
  public:
    SystemClock();
    double nowMs() const override;
    double wallTimeMs() const override;

  private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace platform

#pragma once

namespace platform {

// The source of time for the game: injected so that tests and bots run on a fake clock.
class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since the clock started (monotonic).
    virtual double nowMs() const = 0;
    // Milliseconds since 1970-01-01 UTC, for dates.
    virtual double wallTimeMs() const = 0;
};

}  // namespace platform

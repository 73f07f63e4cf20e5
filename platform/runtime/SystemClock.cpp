/*
 * Measures elapsed time on a steady clock, so changing the system date does not disturb nowMs(),
 * while wallTimeMs() follows that date.
 */
#include "platform/runtime/SystemClock.hpp"

namespace platform {

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

double SystemClock::nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

double SystemClock::wallTimeMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace platform

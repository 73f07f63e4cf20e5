/*
 * Compares each frame with the last one granted; a refused frame changes no state.
 */
#include "app/StillFrameGate.hpp"

namespace app {

bool StillFrameGate::decide(std::uint64_t signature, bool asked, double nowMs) {
    // A clock that steps back also grants a frame, or the keep-alive would stall until it caught
    // up.
    const bool show = !shownOnce_ || asked || signature != shownSignature_ ||
                      nowMs - shownAtMs_ >= kKeepAliveMs || nowMs < shownAtMs_;
    if (!show) return false;
    shownOnce_ = true;
    shownSignature_ = signature;
    shownAtMs_ = nowMs;
    return true;
}

}  // namespace app

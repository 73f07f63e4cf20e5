#pragma once

#include <cstddef>
#include <functional>

namespace i18n {

// Runs work on the next frame: post() queues a function and the next ENTER_FRAME broadcast of the
// current runtime's frame loop runs every function queued before it, in order. Used to hand back file texts
// asynchronously, as a loader of the runtime would.
class NextFrameCall {
  public:
    NextFrameCall() = delete;

    static void post(std::function<void()> fn);
    // Runs what is queued now (work queued while running waits for the next frame).
    static void runPending();
    static std::size_t pendingCount();
    // Drops what is queued (tests).
    static void clear();
};

}  // namespace i18n

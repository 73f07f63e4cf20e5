#pragma once

#include "platform/runtime/FakeClock.hpp"
#include "platform/runtime/Runtime.hpp"

#include <cstdint>
#include <memory>

namespace platform {

// A runtime on a fake clock that runs frames as fast as the machine allows: before frame k
// (counting from 0) the clock reads k * 1000 / frameRate ms (the frame rate of the stage at the
// time each frame is run).
class HeadlessRunner {
  public:
    struct Options {
        int stageWidth = 1024;
        int stageHeight = 768;
        double frameRate = Stage::kDefaultFrameRate;
        std::uint64_t seed = 1;
        double startMs = 0.0;
    };

    HeadlessRunner();
    explicit HeadlessRunner(Options options);

    Runtime& runtime() { return *runtime_; }
    Stage& stage() { return runtime_->stage(); }
    FakeClock& clock() { return *clock_; }

    // Runs n frames, advancing the clock by one frame period after each.
    void runFrames(int n);
    std::uint64_t framesRun() const { return runtime_->frameCount(); }

  private:
    std::shared_ptr<FakeClock> clock_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace platform

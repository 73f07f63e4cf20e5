/*
 * Pairs a runtime with a fake clock and moves them in turn, so time stands still within a frame.
 */
#include "platform/runtime/HeadlessRunner.hpp"

namespace platform {

HeadlessRunner::HeadlessRunner() : HeadlessRunner(Options{}) {}

HeadlessRunner::HeadlessRunner(Options options) : clock_(std::make_shared<FakeClock>(options.startMs)) {
    Runtime::Options ro;
    ro.stageWidth = options.stageWidth;
    ro.stageHeight = options.stageHeight;
    ro.frameRate = options.frameRate;
    ro.seed = options.seed;
    ro.clock = clock_;
    runtime_ = std::make_unique<Runtime>(ro);
}

void HeadlessRunner::runFrames(int n) {
    for (int i = 0; i < n; ++i) {
        runtime_->runFrame();
        // Advancing after the frame lets the first one see the start time; at 25 frames a second
        // the second sees 40 ms more.
        clock_->advance(runtime_->framePeriodMs());
    }
}

}  // namespace platform

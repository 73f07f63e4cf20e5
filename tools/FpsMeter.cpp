/*
 * Measures the frame rate from the stage's frame events: a frame either adds a timestamp to a
 * sliding window or is skipped, and skipped time inside the window is left out of its span. The
 * resulting rate then drives the performance switch, if both of its functions are set.
 */
#include "tools/FpsMeter.hpp"

#include "platform/events/Event.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tools/Assert.hpp"
#include "tools/ListenerMgr.hpp"

#include <stdexcept>
#include <string>

namespace tools {

FpsMeter::FpsMeter(const std::shared_ptr<platform::Stage>& stage, const platform::Clock& clock)
    : stage_(stage), clock_(clock) {
    if (instance_) Assert::raise("singleton", 1);
    instance_ = this;
    currentFps_ = stage_->frameRate() < 30 ? 30 : stage_->frameRate();
    frameListener_ = platform::makeListener([this](platform::Event&) { onFrame(); });
    ListenerMgr::gI().addListener(stage_, platform::Event::ENTER_FRAME, frameListener_, TAG);
}

namespace {
std::shared_ptr<const platform::Clock> runtimeClock() {
    platform::Runtime* rt = platform::Runtime::current();
    if (!rt) throw std::logic_error("FpsMeter: no runtime to read the time from");
    return rt->clockPtr();
}
}  // namespace

FpsMeter::FpsMeter(const std::shared_ptr<platform::Stage>& stage) : FpsMeter(stage, runtimeClock()) {}

FpsMeter::FpsMeter(const std::shared_ptr<platform::Stage>& stage,
                   std::shared_ptr<const platform::Clock> clock)
    : FpsMeter(stage, *clock) {
    // clock_ already refers to this object; owning it here keeps that reference valid for the
    // meter's life.
    keptClock_ = std::move(clock);
}

FpsMeter::~FpsMeter() {
    ListenerMgr::gI().removeListener(stage_, platform::Event::ENTER_FRAME, frameListener_, TAG);
    if (instance_ == this) instance_ = nullptr;
}

void FpsMeter::onFrame() {
    double now = clock_.nowMs();
    double dt = now - previous_;
    // The first frame event is always a pause (its dt is the whole time since start).
    bool skip = first_ || dt >= PAUSE_MS || (windowFull_ && currentFps_ > 2 * 1000 / dt && skipRun_ < 4);
    // At 50 fps a full window skips a frame longer than 40 ms. After four skips in a row the next
    // frame counts unless it is a pause, so a lasting slowdown still shows.
    if (skip) {
        ++skipRun_;
        if (!timestamps_.empty()) {
            skipped_.back() += dt;
            skippedTotal_ += dt;
        }
    } else {
        skipRun_ = 0;
        timestamps_.push_back(now);
        skipped_.push_back(0);
    }
    if (timestamps_.size() != skipped_.size())
        Assert::raise("FpsMeter::onFrame lists differ: " + std::to_string(timestamps_.size()) + " - " +
                          std::to_string(skipped_.size()),
                      2);
    // 101 timestamps enclose 100 frames. For a span of 2500 ms with 500 ms skipped, the rate is
    // 100000 / 2000 = 50.
    if (timestamps_.size() > static_cast<std::size_t>(WINDOW)) {
        double t0 = timestamps_.front();
        timestamps_.pop_front();
        currentFps_ = 1000.0 * WINDOW / (now - t0 - skippedTotal_);
        windowFull_ = true;
        // This time lay between the removed timestamp and the next one, so it leaves the window
        // too.
        skippedTotal_ -= skipped_.front();
        skipped_.pop_front();
        if (timestamps_.size() != static_cast<std::size_t>(WINDOW))
            Assert::raise("FpsMeter::onFrame window of " + std::to_string(timestamps_.size()), 2);
    }
    previous_ = now;
    first_ = false;
    if (perfSwitch_.get && perfSwitch_.set) {
        // From 14 to 23 fps the switch stays as it is, which keeps it from flipping to and fro.
        bool on = perfSwitch_.get();
        if (on && currentFps_ < 14)
            perfSwitch_.set(false);
        else if (!on && currentFps_ > 23)
            perfSwitch_.set(true);
    }
}

}  // namespace tools

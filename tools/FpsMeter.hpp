#pragma once

#include "platform/display/Stage.hpp"
#include "platform/events/Listener.hpp"
#include "platform/runtime/Clock.hpp"

#include <deque>
#include <functional>
#include <memory>

namespace tools {

// A running estimate of the frames per second over the last 100 counted frames, leaving out pauses
// (a frame of 800 ms or more) and single hitches (a frame more than twice the average period, up to
// four in a row). It turns the sound system's performance switch off below 14 fps and on again
// above 23 fps.
class FpsMeter {
  public:
    static constexpr int WINDOW = 100;
    static constexpr double PAUSE_MS = 800;
    static constexpr std::string_view TAG = "FpsMeter";

    // The sound system's performance switch, wired by the sound layer (read, write).
    struct PerfSwitch {
        std::function<bool()> get;
        std::function<void(bool)> set;
    };
    static void setPerfSwitch(PerfSwitch sw) { perfSwitch_ = std::move(sw); }

    // Becomes the instance (a second one raises the level-1 assertion "singleton" and, when that
    // does not throw, replaces the first) and measures on the stage's frame events. Time comes from
    // `clock` (milliseconds since the program started), which must outlive the meter.
    FpsMeter(const std::shared_ptr<platform::Stage>& stage, const platform::Clock& clock);
    // The same on the clock of the current runtime (std::logic_error when there is none), kept
    // alive by the meter should the runtime go first.
    explicit FpsMeter(const std::shared_ptr<platform::Stage>& stage);
    ~FpsMeter();
    FpsMeter(const FpsMeter&) = delete;
    FpsMeter& operator=(const FpsMeter&) = delete;

    static FpsMeter* gI() { return instance_; }
    double currentFps() const { return currentFps_; }
    bool windowFull() const { return windowFull_; }

  private:
    FpsMeter(const std::shared_ptr<platform::Stage>& stage, std::shared_ptr<const platform::Clock> clock);
    void onFrame();

    static inline FpsMeter* instance_ = nullptr;
    static inline PerfSwitch perfSwitch_;

    std::shared_ptr<platform::Stage> stage_;
    const platform::Clock& clock_;
    std::shared_ptr<const platform::Clock> keptClock_;  // the runtime's clock, when taken from it
    platform::Listener frameListener_;
    std::deque<double> timestamps_;
    std::deque<double> skipped_;
    double skippedTotal_ = 0;
    double currentFps_ = 30;
    double previous_ = 0;
    bool windowFull_ = false;
    bool first_ = true;
    int skipRun_ = 0;
};

}  // namespace tools

/*
 * Builds a scripted widget test world whose parts are chained by declaration order: the clock
 * feeds the runtime, the runtime gives the stage, and the pointer input and its driver sit on that
 * stage. Reordering the members would break this.
 */
#pragma once

#include <memory>

#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/PointerDriver.hpp"
#include "platform/input/PointerInput.hpp"
#include "platform/runtime/FakeClock.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tests/support/StaticStateReset.hpp"
#include "tools/ListenerMgr.hpp"

// A stage of 800 by 600 on a fake clock, with a pointer driven by script; each frame is a full runtime
// frame (input, timers, playheads, frame events).
struct WidgetScene {
    std::shared_ptr<platform::FakeClock> clock = std::make_shared<platform::FakeClock>();
    platform::Runtime runtime{makeOptions(clock)};
    std::shared_ptr<platform::Stage> stage = runtime.stagePtr();
    platform::PointerInput input{stage};
    // The callback keeps `this`, so the scene must stay where it was built. Time moves before the
    // frame runs, so three frames end 100 ms later.
    platform::PointerDriver driver{input, [this] {
                                       clock->advance(1000.0 / 30);
                                       runtime.runFrame();
                                   }};

    // Runs before the members are destroyed, so the resets still find the runtime and stage alive.
    ~WidgetScene() { test_support::resetStaticState(); }

    static platform::Runtime::Options makeOptions(const std::shared_ptr<platform::FakeClock>& clock) {
        platform::Runtime::Options o;
        o.stageWidth = 800;
        o.stageHeight = 600;
        o.clock = clock;
        return o;
    }

    // The box is returned unparented; the caller adds it to the stage.
    static std::shared_ptr<platform::Sprite> box(double w, double h, std::uint32_t colour = 0x336699,
                                                 double alpha = 1) {
        auto s = std::make_shared<platform::Sprite>();
        s->graphics().beginFill(colour, alpha);
        s->graphics().drawRect(0, 0, w, h);
        s->graphics().endFill();
        return s;
    }
};

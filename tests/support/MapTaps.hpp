#pragma once
// Taps through the stage of a headless map (tests/support/MapRunner.hpp): the scripted pointer presses
// and releases at the centre of a display object, one map frame between the steps.
#include "platform/display/DisplayObject.hpp"
#include "platform/input/PointerDriver.hpp"
#include "platform/input/PointerInput.hpp"
#include "tests/support/MapRunner.hpp"

namespace map_runner {

struct MapTaps {
    explicit MapTaps(MapRunner& r) : runner(r) {}

    void tap(const platform::DisplayObject& o) {
        const auto b = o.getBounds(runner.stage.get());
        pointer.click(b.x + b.width / 2, b.y + b.height / 2);
    }

    MapRunner& runner;
    platform::PointerInput input{runner.stage};
    platform::PointerDriver pointer{input, [this] { runner.frame(); }};
};

}  // namespace map_runner

/*
 * Turns scripted gestures into calls on PointerInput; click and drag are put together from the
 * smaller steps. The position is read from the input each time, so a move made outside the driver
 * counts as the next starting point.
 */
#include "platform/input/PointerDriver.hpp"

#include "platform/input/PointerInput.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

PointerDriver::PointerDriver(PointerInput& input, std::function<void()> frame)
    : input_(input), frame_(std::move(frame)) {
    if (!frame_) {
        frame_ = [] {
            // Looked up at each frame, so a runtime made or replaced after the driver is used too.
            Runtime* rt = Runtime::current();
            if (!rt) return;
            rt->broadcasts().broadcast(FrameBroadcast::EnterFrame);
            rt->broadcasts().broadcast(FrameBroadcast::ExitFrame);
        };
    }
}

void PointerDriver::frames(int count) {
    for (int i = 0; i < count; ++i) frame_();
}

void PointerDriver::press(double x, double y) {
    // The pointer arrives before it presses; at the same point no extra move is sent.
    if (input_.position() != Point(x, y)) input_.mouseMove(x, y);
    input_.mouseDown(x, y);
}

void PointerDriver::move(double x, double y) {
    input_.mouseMove(x, y);
}

void PointerDriver::release(double x, double y) {
    if (input_.position() != Point(x, y)) input_.mouseMove(x, y);
    input_.mouseUp(x, y);
}

void PointerDriver::click(double x, double y, int framesBetween) {
    press(x, y);
    frames(framesBetween);
    release(x, y);
}

void PointerDriver::moveTo(double x, double y, int steps, int framesPerStep) {
    const Point start = input_.position();
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        // Each point is worked out from the start, so rounding errors do not add up: 0 to 10 in 4
        // steps gives 2.5, 5, 7.5 and 10.
        const double f = static_cast<double>(i) / steps;
        input_.mouseMove(start.x + (x - start.x) * f, start.y + (y - start.y) * f);
        frames(framesPerStep);
    }
}

void PointerDriver::drag(Point from, Point to, int steps, int framesPerStep) {
    press(from.x, from.y);
    frames(framesPerStep);
    moveTo(to.x, to.y, steps, framesPerStep);
    release(to.x, to.y);
}

void PointerDriver::wheel(int delta) {
    const Point p = input_.position();
    input_.wheel(p.x, p.y, delta);
}

Point PointerDriver::position() const {
    return input_.position();
}

}  // namespace platform

#pragma once

#include <functional>

#include "platform/geom/Point.hpp"

namespace platform {

class PointerInput;

// A scripted pointer for tests and bots: presses, moves and releases at stage points, with frames run
// in between, as a player's hand would produce them.
class PointerDriver {
  public:
    // `frame` runs one frame; by default it sends ENTER_FRAME then EXIT_FRAME to every object that listens
    // on the current runtime (nothing without one).
    explicit PointerDriver(PointerInput& input, std::function<void()> frame = nullptr);

    void frames(int count = 1);
    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    // Press and release at one point, `framesBetween` frames apart.
    void click(double x, double y, int framesBetween = 0);
    // Move to (x, y) in `steps` equal steps with `framesPerStep` frames after each step.
    void moveTo(double x, double y, int steps = 1, int framesPerStep = 1);
    // Press at `from`, move to `to` in steps (frames after each), release there.
    void drag(Point from, Point to, int steps = 5, int framesPerStep = 1);
    void wheel(int delta);

    Point position() const;

  private:
    PointerInput& input_;
    std::function<void()> frame_;
};

}  // namespace platform

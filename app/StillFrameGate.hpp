#pragma once

#include <cstdint>

namespace app {

// Decides, frame by frame, whether the window draws and shows the stage: when the stage's digest
// differs from that of the last frame shown, when something asks for a frame (input, a window event,
// a picture of the window), and at least once every kKeepAliveMs. A still screen costs no drawing.
class StillFrameGate {
  public:
    static constexpr double kKeepAliveMs = 1000;

    // True when this frame is to be drawn and shown (it then counts as the last one shown).
    bool decide(std::uint64_t signature, bool asked, double nowMs);

  private:
    bool shownOnce_ = false;
    std::uint64_t shownSignature_ = 0;
    double shownAtMs_ = 0;
};

}  // namespace app

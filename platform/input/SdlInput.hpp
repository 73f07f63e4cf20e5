#pragma once

#include <cstdint>

union SDL_Event;

namespace platform {

class PointerInput;

// Turns the window's SDL events into pointer and key input. The stage image is shown scaled to fit
// the window: a window point maps to the stage through the viewport (offset, then divided by scale).
// Mouse, touch (the first finger acts as the pointer; SDL's mouse events synthesised from touches are
// skipped so a tap counts once), wheel and keys are handled; everything else is left to the caller.
class SdlInput {
  public:
    explicit SdlInput(PointerInput& input) : input_(input) {}

    // Where the stage image lies in the window, in window pixels.
    void setViewport(double offsetX, double offsetY, double scale, int windowWidth, int windowHeight);

    // Handles one SDL event; false when it is not an input event.
    bool handle(const SDL_Event& event);

    // The runtime key code of an SDL key (0 for a key the game has no code for).
    static std::uint32_t keyCodeOf(std::int32_t sdlKey);

    double toStageX(double windowX) const { return (windowX - offsetX_) / scale_; }
    double toStageY(double windowY) const { return (windowY - offsetY_) / scale_; }

  private:
    void updateCursor();

    PointerInput& input_;
    bool hand_ = false;
    double offsetX_ = 0, offsetY_ = 0, scale_ = 1;
    int windowWidth_ = 1, windowHeight_ = 1;
    bool fingerActive_ = false;
    std::int64_t finger_ = 0;
};

}  // namespace platform

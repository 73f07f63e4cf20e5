#pragma once

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Graphics.hpp"

#include <optional>

namespace platform {

// A container with its own vector drawing.
class Sprite : public DisplayObjectContainer {
  public:
    Sprite();
    ~Sprite() override;

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    const Graphics* graphicsOrNull() const override { return &graphics_; }

    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool on) { buttonMode_ = on; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool on) { useHandCursor_ = on; }
    // Another sprite whose shape is this sprite's pointer area (nullptr: its own shape).
    const std::shared_ptr<Sprite>& hitArea() const { return hitArea_; }
    void setHitArea(std::shared_ptr<Sprite> area) { hitArea_ = std::move(area); }

    // Makes this sprite follow the pointer (the input code calls Stage::updateDrag on moves).
    // lockCenter puts the sprite's origin on the pointer; bounds limits its position (in the
    // parent's space).
    void startDrag(bool lockCenter = false, std::optional<Rectangle> bounds = std::nullopt);
    void stopDrag();

  private:
    Graphics graphics_;
    std::shared_ptr<Sprite> hitArea_;
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
};

}  // namespace platform

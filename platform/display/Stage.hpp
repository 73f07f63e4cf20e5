#pragma once

#include "platform/display/DisplayObjectContainer.hpp"

#include <memory>
#include <optional>
#include <string>

namespace platform {

class Sprite;

// The root of the display list. Objects below it are "on stage".
class Stage : public DisplayObjectContainer {
  public:
    static constexpr double kDefaultFrameRate = 30.0;

    Stage(int width = 1024, int height = 768);
    ~Stage() override;

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // Changes the size and sends Event::RESIZE from the stage.
    void setStageSize(int width, int height);

    // Frames per second; the frame loop caps the rate at this value. Clamped to [0.01, 1000].
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);

    // The object that receives keyboard input (nullptr: the stage).
    std::shared_ptr<InteractiveObject> focus() const { return focus_.lock(); }
    void setFocus(const std::shared_ptr<InteractiveObject>& object) { focus_ = object; }

    const std::string& scaleMode() const { return scaleMode_; }
    void setScaleMode(std::string m) { scaleMode_ = std::move(m); }
    const std::string& align() const { return align_; }
    void setAlign(std::string a) { align_ = std::move(a); }
    const std::string& quality() const { return quality_; }
    void setQuality(std::string q) { quality_ = std::move(q); }
    // Background colour 0xRRGGBB.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = rgb & 0xFFFFFFu; }

    // The last pointer position in stage coordinates (set by the input code).
    double pointerX() const { return pointerX_; }
    double pointerY() const { return pointerY_; }
    void setPointerPosition(double x, double y);

    // Dragging of a sprite (see Sprite::startDrag).
    void beginDrag(Sprite& sprite, bool lockCenter, std::optional<Rectangle> bounds);
    void endDrag(Sprite& sprite);
    // Moves the dragged sprite, if any, for the pointer at (x, y) in stage coordinates.
    void updateDrag(double x, double y);
    std::shared_ptr<Sprite> dragTarget() const { return drag_.sprite.lock(); }

  private:
    struct Drag {
        std::weak_ptr<Sprite> sprite;
        Point offset;  // sprite position minus pointer position, in the parent's space
        std::optional<Rectangle> bounds;
    };

    int width_;
    int height_;
    double frameRate_ = kDefaultFrameRate;
    std::weak_ptr<InteractiveObject> focus_;
    std::string scaleMode_ = "noScale";
    std::string align_ = "TL";
    std::string quality_ = "high";
    std::uint32_t color_ = 0xFFFFFF;
    double pointerX_ = 0, pointerY_ = 0;
    Drag drag_;
};

}  // namespace platform

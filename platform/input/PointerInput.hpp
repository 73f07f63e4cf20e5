#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/events/MouseEvent.hpp"
#include "platform/geom/Point.hpp"
#include "platform/input/FocusManager.hpp"

namespace platform {

class DisplayObject;
class InteractiveObject;
class Stage;

// Turns pointer and key input at stage coordinates into events on the display tree.
//
// Hit testing goes by shape: the topmost visible object whose drawn content lies under the point (a fill
// of alpha 0 still counts) decides. The target is the nearest interactive object from there up:
// a container with mouseChildren false takes the hits of its children; an object with mouseEnabled
// false is never a target (its children still can be); a button hits by its hit state. With nothing
// under the pointer the stage is the target.
//
// Events: MOUSE_DOWN, MOUSE_UP, MOUSE_MOVE, MOUSE_WHEEL (delta in notches) bubble from the target;
// CLICK follows MOUSE_UP when press and release fall on the same object; RELEASE_OUTSIDE goes to the
// pressed object when the release falls elsewhere; MOUSE_OVER/MOUSE_OUT bubble from the objects the
// pointer enters and leaves, ROLL_OVER/ROLL_OUT go, without bubbling, to each object of the chain that
// the pointer enters or leaves. Key events go to the focused object, or to the stage.
class PointerInput {
  public:
    explicit PointerInput(const std::shared_ptr<Stage>& stage);

    void mouseDown(double stageX, double stageY);
    void mouseMove(double stageX, double stageY);
    void mouseUp(double stageX, double stageY);
    void wheel(double stageX, double stageY, int delta);
    // The pointer left the window: the object under it is left (MOUSE_OUT/ROLL_OUT), the stage gets
    // MOUSE_LEAVE.
    void leave();

    void keyDown(std::uint32_t keyCode, std::uint32_t charCode = 0, bool repeat = false);
    void keyUp(std::uint32_t keyCode, std::uint32_t charCode = 0);
    void setModifiers(bool ctrl, bool alt, bool shift);

    Point position() const { return position_; }
    // Whether the object under the pointer asks for the hand cursor (a button, or a sprite in button mode).
    bool wantsHandCursor() const;
    bool buttonDown() const { return buttonDown_; }
    FocusManager& focus() { return focus_; }
    // Whether an input text field has the keyboard (typed characters then come as text input).
    bool typing() const;

    // The object that a press at this stage point would reach (the stage when nothing else).
    std::shared_ptr<InteractiveObject> hitTarget(double stageX, double stageY) const;

    // Sends a copy of a pointer event from another object, as if that object had been pointed at itself:
    // the copy gets local coordinates of `target` and runs through its listeners and up from it.
    static bool redispatch(const MouseEvent& event, DisplayObject& target);

    std::shared_ptr<Stage> stage() const { return stage_.lock(); }

  private:
    void send(InteractiveObject& target, const char* type, bool bubbles, int delta = 0,
              const std::shared_ptr<InteractiveObject>& related = nullptr);
    void sendKey(const char* type, std::uint32_t keyCode, std::uint32_t charCode, bool repeat);
    void updateOver(const std::shared_ptr<InteractiveObject>& now);
    void updateButtonStates();
    void track(double stageX, double stageY);
    static std::vector<std::shared_ptr<InteractiveObject>> chainOf(
        const std::shared_ptr<InteractiveObject>& o);

    std::weak_ptr<Stage> stage_;
    Point position_;
    bool buttonDown_ = false;
    bool ctrl_ = false, alt_ = false, shift_ = false;
    std::weak_ptr<InteractiveObject> pressed_;
    std::weak_ptr<InteractiveObject> over_;
    FocusManager focus_;
};

}  // namespace platform

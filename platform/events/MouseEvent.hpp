#pragma once

#include <memory>
#include <string>

#include "platform/events/Event.hpp"

namespace platform {

class InteractiveObject;

// A pointer event. Stage coordinates are fixed when the event is made; local coordinates are those of
// the object the event was made for (PointerInput sets them, and sets them again when it re-sends the
// event from another object).
class MouseEvent : public Event {
  public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* DOUBLE_CLICK = "doubleClick";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* RELEASE_OUTSIDE = "releaseOutside";

    explicit MouseEvent(std::string type, bool bubbles = true, bool cancelable = false, double localX = 0,
                        double localY = 0, bool buttonDown = false, int delta = 0);

    double localX = 0;
    double localY = 0;
    double stageX = 0;
    double stageY = 0;
    bool buttonDown = false;
    // Wheel notches: positive away from the player (scroll up), negative toward.
    int delta = 0;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
    // For over/out and roll events: the object the pointer came from or went to.
    std::weak_ptr<InteractiveObject> relatedObject;

    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
    std::string toString() const override;
};

}  // namespace platform

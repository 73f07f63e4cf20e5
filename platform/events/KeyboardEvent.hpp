#pragma once

#include <cstdint>
#include <string>

#include "platform/events/Event.hpp"

namespace platform {

// A key press or release, sent to the object that has the focus (the stage when none has it).
class KeyboardEvent : public Event {
  public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    explicit KeyboardEvent(std::string type, bool bubbles = true, bool cancelable = false,
                           std::uint32_t charCode = 0, std::uint32_t keyCode = 0);

    // The Unicode code point the key types, 0 when it types nothing.
    std::uint32_t charCode = 0;
    // The key, in the runtime's key codes (see Keyboard).
    std::uint32_t keyCode = 0;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
    bool repeat = false;

    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
    std::string toString() const override;
};

// Key codes of the runtime.
struct Keyboard {
    static constexpr std::uint32_t BACKSPACE = 8, TAB = 9, ENTER = 13, SHIFT = 16, CONTROL = 17,
                                   ALTERNATE = 18, ESCAPE = 27, SPACE = 32, PAGE_UP = 33, PAGE_DOWN = 34,
                                   END = 35, HOME = 36, LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40,
                                   DELETE = 46, NUMBER_0 = 48, A = 65, F1 = 112, F12 = 123;
};

}  // namespace platform

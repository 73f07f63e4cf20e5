/*
 * Sets up a key event with its two codes; the modifier and repeat flags keep their false defaults
 * and toString() leaves them out.
 */
#include "platform/events/KeyboardEvent.hpp"

namespace platform {

KeyboardEvent::KeyboardEvent(std::string type, bool bubbles, bool cancelable, std::uint32_t cc,
                             std::uint32_t kc)
    : Event(std::move(type), bubbles, cancelable), charCode(cc), keyCode(kc) {}

std::string KeyboardEvent::toString() const {
    return "[KeyboardEvent type=\"" + type() + "\" charCode=" + std::to_string(charCode) +
           " keyCode=" + std::to_string(keyCode) + "]";
}

}  // namespace platform

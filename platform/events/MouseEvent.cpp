/*
 * Sets up a pointer event and formats it as text. The constructor takes local coordinates only, so
 * stageX and stageY stay 0 until other code sets them, and toString() leaves out the modifier keys
 * and relatedObject.
 */
#include "platform/events/MouseEvent.hpp"

#include <sstream>

namespace platform {

MouseEvent::MouseEvent(std::string type, bool bubbles, bool cancelable, double lx, double ly, bool down,
                       int d)
    : Event(std::move(type), bubbles, cancelable), localX(lx), localY(ly), buttonDown(down), delta(d) {}

std::string MouseEvent::toString() const {
    std::ostringstream os;
    os << "[MouseEvent type=\"" << type() << "\" bubbles=" << (bubbles() ? "true" : "false")
       << " localX=" << localX << " localY=" << localY << " stageX=" << stageX << " stageY=" << stageY
       << " buttonDown=" << (buttonDown ? "true" : "false") << " delta=" << delta << "]";
    return os.str();
}

}  // namespace platform

/*
 * Reads and moves the focus that the stage keeps. The stage is held weakly: once it is gone,
 * focus() gives null and setFocus does nothing.
 */
#include "platform/input/FocusManager.hpp"

#include "platform/display/InteractiveObject.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/FocusEvent.hpp"

namespace platform {

std::shared_ptr<InteractiveObject> FocusManager::focus() const {
    const auto stage = stage_.lock();
    if (!stage) return nullptr;
    auto f = stage->focus();
    if (f && f->stage() != stage.get()) return nullptr;
    return f;
}

void FocusManager::setFocus(const std::shared_ptr<InteractiveObject>& object) {
    const auto stage = stage_.lock();
    if (!stage) return;
    // Read through focus(), so an object that has left the stage gets no FOCUS_OUT.
    const auto old = focus();
    if (old == object) return;
    // Comes before both events, so their listeners run after the change.
    stage->setFocus(object);
    if (old) {
        FocusEvent out(FocusEvent::FOCUS_OUT);
        out.relatedObject = object;
        old->dispatchEvent(out);
    }
    if (object) {
        FocusEvent in(FocusEvent::FOCUS_IN);
        in.relatedObject = old;
        object->dispatchEvent(in);
    }
}

}  // namespace platform

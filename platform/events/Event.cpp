/*
 * Implements the parts of an event that deal with its dispatch state: owning views of the targets,
 * and copies that can be sent anew.
 */
#include "platform/events/Event.hpp"

#include "platform/events/EventDispatcher.hpp"

#include <utility>

namespace platform {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}

std::shared_ptr<EventDispatcher> Event::targetShared() const {
    return targetOwner_.lock();
}

std::shared_ptr<EventDispatcher> Event::currentTargetShared() const {
    return currentTarget_ ? currentTarget_->weak_from_this().lock() : nullptr;
}

std::shared_ptr<Event> Event::clone() const {
    // Makes a plain Event, so a subclass that did not override this would lose its payload.
    auto copy = std::make_shared<Event>(*this);
    // The copy also took over target_, which dispatchEvent reads as already sent when it is set.
    copy->resetDispatchState();
    return copy;
}

void Event::resetDispatchState() noexcept {
    stopped_ = stoppedImmediate_ = defaultPrevented_ = false;
    phase_ = EventPhase::NONE;
    target_ = currentTarget_ = nullptr;
    targetOwner_.reset();
}

std::string Event::toString() const {
    return "[Event type=\"" + type_ + "\" bubbles=" + (bubbles_ ? "true" : "false") +
           " cancelable=" + (cancelable_ ? "true" : "false") +
           " eventPhase=" + std::to_string(static_cast<int>(phase_)) + "]";
}

}  // namespace platform

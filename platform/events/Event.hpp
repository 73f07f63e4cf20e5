#pragma once

#include <memory>
#include <string>

namespace platform {

class EventDispatcher;

enum class EventPhase : int { NONE = 0, CAPTURING_PHASE = 1, AT_TARGET = 2, BUBBLING_PHASE = 3 };

// The base of every event. Typed events derive from it, add their payload fields and override
// clone(). target() and currentTarget() are set by EventDispatcher::dispatchEvent. During the
// dispatch both name live objects. Afterwards currentTarget() is null and target() is a weak
// link: it names the target while a shared owner keeps it alive and reads as null once the target
// has died (and for targets that have no shared owner), never as freed memory. A second dispatch
// of the same event object sends a clone.
class Event {
  public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* CANCEL = "cancel";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CONNECT = "connect";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* EXIT_FRAME = "exitFrame";
    static constexpr const char* FRAME_CONSTRUCTED = "frameConstructed";
    static constexpr const char* FULLSCREEN = "fullScreen";
    static constexpr const char* INIT = "init";
    static constexpr const char* MOUSE_LEAVE = "mouseLeave";
    static constexpr const char* OPEN = "open";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* RENDER = "render";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* SCROLL = "scroll";
    static constexpr const char* SELECT = "select";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";
    static constexpr const char* UNLOAD = "unload";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    virtual ~Event() = default;

    const std::string& type() const noexcept { return type_; }
    bool bubbles() const noexcept { return bubbles_; }
    bool cancelable() const noexcept { return cancelable_; }
    EventPhase eventPhase() const noexcept { return phase_; }

    // Non-owning. target() is null after the dispatch once the target has died.
    EventDispatcher* target() const noexcept {
        return phase_ != EventPhase::NONE || !targetOwner_.expired() ? target_ : nullptr;
    }
    EventDispatcher* currentTarget() const noexcept { return currentTarget_; }
    // Owning views of the same objects; empty when the object is not owned by a shared_ptr (and,
    // for the target, once it has died).
    std::shared_ptr<EventDispatcher> targetShared() const;
    std::shared_ptr<EventDispatcher> currentTargetShared() const;
    template <class T>
    T* targetAs() const {
        return dynamic_cast<T*>(target());
    }
    template <class T>
    T* currentTargetAs() const {
        return dynamic_cast<T*>(currentTarget_);
    }

    // A fresh copy of this event (same class, same payload, not yet dispatched).
    virtual std::shared_ptr<Event> clone() const;

    // Ends propagation after the listeners of the current node.
    void stopPropagation() noexcept { stopped_ = true; }
    // Ends propagation at once: no further listener is called, not even on the current node.
    void stopImmediatePropagation() noexcept { stopped_ = stoppedImmediate_ = true; }
    bool isPropagationStopped() const noexcept { return stopped_; }
    bool isImmediatePropagationStopped() const noexcept { return stoppedImmediate_; }

    // Only cancelable events can be prevented.
    void preventDefault() noexcept {
        if (cancelable_) defaultPrevented_ = true;
    }
    bool isDefaultPrevented() const noexcept { return defaultPrevented_; }

    // "[Event type="enterFrame" bubbles=false cancelable=false eventPhase=2]"
    virtual std::string toString() const;

  protected:
    // Clears the dispatch state of a copy so that it can be dispatched afresh.
    void resetDispatchState() noexcept;

    // For subclasses: `return cloneOf(*this);` in their clone().
    template <class T>
    static std::shared_ptr<Event> cloneOf(const T& self) {
        auto copy = std::make_shared<T>(self);
        copy->resetDispatchState();
        return copy;
    }

  private:
    friend class EventDispatcher;

    std::string type_;
    bool bubbles_;
    bool cancelable_;
    bool stopped_ = false;
    bool stoppedImmediate_ = false;
    bool defaultPrevented_ = false;
    EventPhase phase_ = EventPhase::NONE;
    // Set from the first dispatch on (also marks the event as sent); read only through target().
    EventDispatcher* target_ = nullptr;
    // The target's shared owner, watched: tells after the dispatch whether target_ still lives.
    std::weak_ptr<EventDispatcher> targetOwner_;
    EventDispatcher* currentTarget_ = nullptr;
};

}  // namespace platform

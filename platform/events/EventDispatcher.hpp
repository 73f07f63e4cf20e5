#pragma once

#include "platform/events/Event.hpp"
#include "platform/events/Listener.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FrameBroadcast;

// The base of everything that sends events. Owned by std::shared_ptr (enable_shared_from_this);
// objects on the stack or in members also work but have no shared owner to hand out.
//
// Dispatch rules:
// - the propagation path (capture from the root down, target, bubble up) is fixed before the
//   first listener runs;
// - each node's listener list is a snapshot: a listener added during a dispatch is not called by
//   it, one removed during it is still called;
// - higher priority first, equal priorities in the order added; a second add of the same
//   (type, listener, useCapture) is ignored;
// - an exception thrown by a listener ends that listener only: it is reported to ErrorLog and the
//   next listener runs. FatalError is never contained.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
  public:
    EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    // Throws std::invalid_argument for an empty listener handle.
    void addEventListener(std::string_view type, const Listener& listener, bool useCapture = false,
                          int priority = 0);
    void removeEventListener(std::string_view type, const Listener& listener, bool useCapture = false);
    // True when this object has a listener (capture or not) for the type.
    bool hasEventListener(std::string_view type) const;
    bool hasEventListener(std::string_view type, const Listener& listener, bool useCapture = false) const;
    // True when this object or one on its propagation path has a listener for the type.
    bool willTrigger(std::string_view type) const;
    // Removes every listener of this object.
    void removeAllEventListeners();
    std::size_t listenerCount(std::string_view type, bool useCapture = false) const;
    // Whether `listener` is the last one a dispatch of the type calls (not in capture).
    bool isLastListener(std::string_view type, const Listener& listener) const;

    // Returns false when a listener called preventDefault() on a cancelable event.
    // An event that was already dispatched is cloned and the clone is sent.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(static_cast<Event&>(event)); }
    bool dispatchEvent(const std::shared_ptr<Event>& event);

    // The next node towards the root of the propagation path (the parent in the display tree).
    virtual EventDispatcher* propagationParent() const { return nullptr; }

    // Sends the event to this object's own non-capture listeners only (AT_TARGET, no path).
    // Used for the frame broadcasts.
    void dispatchAtTarget(Event& event);

  private:
    struct Slot {
        Listener listener;
        int priority;
    };
    using SlotList = std::vector<Slot>;
    struct TypeEntry {
        std::string type;
        std::shared_ptr<SlotList> bubble;
        std::shared_ptr<SlotList> capture;
    };

    TypeEntry* findEntry(std::string_view type);
    const TypeEntry* findEntry(std::string_view type) const;
    void invokeListeners(Event& event, bool capture);
    // This object has a listener of the type in the capture or the other list.
    bool hasSlots(std::string_view type, bool capture) const;
    // A dispatch of the event from this object (whose propagation parent is `parent`) would call a listener.
    bool anyListenerOnPath(const Event& event, const EventDispatcher* parent) const;
    static void callListener(const Listener& listener, Event& event);

    std::vector<TypeEntry> entries_;
    friend class FrameBroadcast;
    friend class ClassRegistry;
    // The registered class this object was created as (owned by ClassRegistry), or nullptr.
    const std::string* className_ = nullptr;
    // Per broadcast kind, this object's slot in the frame broadcast registry (or -1).
    long broadcastSlot_[4] = {-1, -1, -1, -1};
    // The broadcast registry (of one runtime) this object is bound to while it has a slot in it.
    FrameBroadcast* broadcast_ = nullptr;
    void joinBroadcast(int kind);
    void leaveBroadcast(int kind);
    void leaveAllBroadcasts();
};

}  // namespace platform

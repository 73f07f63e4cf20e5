#pragma once

#include "platform/events/Event.hpp"
#include "platform/runtime/SlotRegistry.hpp"

#include <cstddef>
#include <string_view>

namespace platform {

class EventDispatcher;

// One runtime's registry of every dispatcher that listens for a broadcast event (ENTER_FRAME,
// EXIT_FRAME, ACTIVATE, DEACTIVATE), on the stage or not, in the order the listeners were
// registered. Its frame loop sends each broadcast to every registered object; an object destroyed
// during a broadcast is skipped, one registered during it is first called by the next broadcast.
//
// A dispatcher binds to the current runtime's registry (a runtime's stage: to its own runtime's)
// when it registers its first broadcast listener and stays bound while it has one; the runtime of
// another frame loop never reaches it.
// When the registry goes first (its runtime is destroyed), its objects are let go: they are no
// longer driven, and adding a broadcast listener later binds them to the runtime current then.
class FrameBroadcast {
  public:
    enum Kind : int { EnterFrame = 0, ExitFrame = 1, Activate = 2, Deactivate = 3, KindCount = 4 };

    // The broadcast kind of an event type, or -1.
    static int kindOf(std::string_view type) noexcept;

    FrameBroadcast();
    ~FrameBroadcast();
    FrameBroadcast(const FrameBroadcast&) = delete;
    FrameBroadcast& operator=(const FrameBroadcast&) = delete;

    // Sends a fresh event of the kind's type to every registered object.
    void broadcast(Kind kind);
    // Sends the given event (reset between receivers) to every registered object.
    void broadcast(Kind kind, Event& event);

    std::size_t listenerObjectCount(Kind kind) const;

  private:
    friend class EventDispatcher;
    struct SlotOf {
        int kind;
        long& operator()(EventDispatcher& d) const;
    };
    using Registry = SlotRegistry<EventDispatcher, SlotOf>;

    // The registry the object binds to: its stage's runtime's, else the current runtime's
    // (nullptr without one).
    static FrameBroadcast* homeOf(const EventDispatcher& object);
    void add(EventDispatcher& object, int kind);
    void remove(EventDispatcher& object, int kind);

    Registry registries_[KindCount];
};

}  // namespace platform

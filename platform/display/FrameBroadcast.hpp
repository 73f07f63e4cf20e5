#pragma once

#include "platform/events/Event.hpp"

#include <cstddef>
#include <string_view>

namespace platform {

class EventDispatcher;

// The registry of every dispatcher that listens for a broadcast event (ENTER_FRAME, EXIT_FRAME,
// ACTIVATE, DEACTIVATE), on the stage or not, in the order the listeners were registered. The
// frame loop sends each broadcast to every registered object; an object destroyed during a
// broadcast is skipped, one registered during it is first called by the next broadcast.
class FrameBroadcast {
  public:
    enum Kind : int { EnterFrame = 0, ExitFrame = 1, Activate = 2, Deactivate = 3, KindCount = 4 };

    // The broadcast kind of an event type, or -1.
    static int kindOf(std::string_view type) noexcept;

    // Sends a fresh event of the kind's type to every registered object.
    static void broadcast(Kind kind);
    // Sends the given event (reset between receivers) to every registered object.
    static void broadcast(Kind kind, Event& event);

    static std::size_t listenerObjectCount(Kind kind);

  private:
    friend class EventDispatcher;
    static void add(EventDispatcher* object, int kind);
    static void remove(EventDispatcher* object, int kind);
    static void compact(int kind);
};

}  // namespace platform

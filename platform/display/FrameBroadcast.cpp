#include "platform/display/FrameBroadcast.hpp"

#include "platform/events/EventDispatcher.hpp"

#include <vector>

namespace platform {

namespace {

const char* const kTypes[FrameBroadcast::KindCount] = {Event::ENTER_FRAME, Event::EXIT_FRAME, Event::ACTIVATE,
                                                       Event::DEACTIVATE};

struct Registry {
    std::vector<EventDispatcher*> slots;  // nullptr marks a removed entry
    std::size_t live = 0;
    int depth = 0;  // broadcasts in progress
};

// Never destroyed: dispatchers that live in statics unregister during program exit.
Registry& registry(int kind) {
    static Registry* r = new Registry[FrameBroadcast::KindCount];
    return r[kind];
}

}  // namespace

int FrameBroadcast::kindOf(std::string_view type) noexcept {
    for (int k = 0; k < KindCount; ++k) {
        if (type == kTypes[k]) return k;
    }
    return -1;
}

void FrameBroadcast::add(EventDispatcher* object, int kind) {
    if (object->broadcastSlot_[kind] >= 0) return;
    Registry& r = registry(kind);
    object->broadcastSlot_[kind] = static_cast<long>(r.slots.size());
    r.slots.push_back(object);
    ++r.live;
}

void FrameBroadcast::remove(EventDispatcher* object, int kind) {
    long slot = object->broadcastSlot_[kind];
    if (slot < 0) return;
    Registry& r = registry(kind);
    r.slots[static_cast<std::size_t>(slot)] = nullptr;
    object->broadcastSlot_[kind] = -1;
    --r.live;
    // Compact when most entries are holes, but never while a broadcast walks the list.
    if (r.depth == 0 && r.slots.size() > 64 && r.live * 2 < r.slots.size()) compact(kind);
}

void FrameBroadcast::compact(int kind) {
    Registry& r = registry(kind);
    std::size_t out = 0;
    for (EventDispatcher* d : r.slots) {
        if (!d) continue;
        d->broadcastSlot_[kind] = static_cast<long>(out);
        r.slots[out++] = d;
    }
    r.slots.resize(out);
}

void FrameBroadcast::broadcast(Kind kind) {
    Event event(kTypes[kind]);
    broadcast(kind, event);
}

void FrameBroadcast::broadcast(Kind kind, Event& event) {
    Registry& r = registry(kind);
    const std::size_t end = r.slots.size();
    ++r.depth;
    try {
        for (std::size_t i = 0; i < end; ++i) {
            EventDispatcher* d = r.slots[i];  // re-read: the vector may have grown
            if (!d) continue;
            // Keep the object alive while its listeners run, if it is shared-owned.
            std::shared_ptr<EventDispatcher> keep = d->weak_from_this().lock();
            d->dispatchAtTarget(event);
        }
    } catch (...) {
        --r.depth;
        throw;
    }
    if (--r.depth == 0 && r.live * 2 < r.slots.size()) compact(kind);
}

std::size_t FrameBroadcast::listenerObjectCount(Kind kind) {
    return registry(kind).live;
}

}  // namespace platform

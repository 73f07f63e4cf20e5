/*
 * Keeps one registry per broadcast kind and sends an event by walking the registry of its kind.
 * The kind number indexes the type names, the registries and each dispatcher's own slot array, so
 * all three must follow the order of the Kind enum. Dispatchers hold a pointer back to this
 * object, which is cleared when it is destroyed first.
 */
#include "platform/runtime/FrameBroadcast.hpp"

#include "platform/events/EventDispatcher.hpp"
#include "platform/runtime/Runtime.hpp"

#include <memory>

namespace platform {

namespace {
const char* const kTypes[FrameBroadcast::KindCount] = {Event::ENTER_FRAME, Event::EXIT_FRAME, Event::ACTIVATE,
                                                       Event::DEACTIVATE};
}  // namespace

long& FrameBroadcast::SlotOf::operator()(EventDispatcher& d) const {
    return d.broadcastSlot_[kind];
}

int FrameBroadcast::kindOf(std::string_view type) noexcept {
    for (int k = 0; k < KindCount; ++k) {
        if (type == kTypes[k]) return k;
    }
    // Not a usable index: add and remove don't check the kind, so a caller has to rule out -1
    // first.
    return -1;
}

FrameBroadcast::FrameBroadcast()
    : registries_{Registry(SlotOf{EnterFrame}), Registry(SlotOf{ExitFrame}), Registry(SlotOf{Activate}),
                  Registry(SlotOf{Deactivate})} {}

FrameBroadcast::~FrameBroadcast() {
    // Without this the surviving dispatchers would keep pointing at a destroyed registry.
    for (Registry& r : registries_) {
        r.releaseAll([](EventDispatcher& d) { d.broadcast_ = nullptr; });
    }
}

FrameBroadcast* FrameBroadcast::homeOf(const EventDispatcher& object) {
    Runtime* rt = Runtime::homeOf(object);
    return rt ? &rt->broadcasts() : nullptr;
}

void FrameBroadcast::add(EventDispatcher& object, int kind) {
    registries_[kind].add(object);
}

void FrameBroadcast::remove(EventDispatcher& object, int kind) {
    registries_[kind].remove(object);
}

void FrameBroadcast::broadcast(Kind kind) {
    Event event(kTypes[kind]);
    broadcast(kind, event);
}

void FrameBroadcast::broadcast(Kind kind, Event& event) {
    // One event object serves every receiver.
    registries_[kind].forEach([&event](EventDispatcher& d) {
        // Keep the object alive while its listeners run, if it is shared-owned.
        std::shared_ptr<EventDispatcher> keep = d.weak_from_this().lock();
        d.dispatchAtTarget(event);
    });
}

std::size_t FrameBroadcast::listenerObjectCount(Kind kind) const {
    return registries_[kind].liveCount();
}

}  // namespace platform

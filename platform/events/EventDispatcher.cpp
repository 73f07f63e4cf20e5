#include "platform/events/EventDispatcher.hpp"

#include "platform/events/ErrorLog.hpp"
#include "platform/events/FatalError.hpp"
#include "platform/runtime/FrameBroadcast.hpp"

#include <exception>
#include <iterator>
#include <stdexcept>

namespace platform {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    leaveAllBroadcasts();
}

void EventDispatcher::joinBroadcast(int kind) {
    if (broadcastSlot_[kind] >= 0) return;
    if (!broadcast_) broadcast_ = FrameBroadcast::homeOf(*this);
    if (broadcast_) broadcast_->add(*this, kind);  // without a runtime there is nothing to join
}

void EventDispatcher::leaveBroadcast(int kind) {
    if (broadcastSlot_[kind] < 0 || !broadcast_) return;
    broadcast_->remove(*this, kind);
    for (long slot : broadcastSlot_) {
        if (slot >= 0) return;
    }
    broadcast_ = nullptr;
}

void EventDispatcher::leaveAllBroadcasts() {
    for (int k = 0; k < FrameBroadcast::KindCount; ++k) leaveBroadcast(k);
}

EventDispatcher::TypeEntry* EventDispatcher::findEntry(std::string_view type) {
    for (TypeEntry& e : entries_) {
        if (e.type == type) return &e;
    }
    return nullptr;
}

const EventDispatcher::TypeEntry* EventDispatcher::findEntry(std::string_view type) const {
    for (const TypeEntry& e : entries_) {
        if (e.type == type) return &e;
    }
    return nullptr;
}

void EventDispatcher::addEventListener(std::string_view type, const Listener& listener, bool useCapture,
                                       int priority) {
    if (!listener)
        throw std::invalid_argument("addEventListener: empty listener for \"" + std::string(type) + "\"");
    TypeEntry* entry = findEntry(type);
    if (!entry) {
        entries_.push_back(TypeEntry{std::string(type), nullptr, nullptr});
        entry = &entries_.back();
    }
    std::shared_ptr<SlotList>& list = useCapture ? entry->capture : entry->bubble;
    // Any add of a frame broadcast listener binds the object to the current runtime if it is not
    // bound (it had none, there was no runtime then, or its runtime has gone).
    const int kind = useCapture ? -1 : FrameBroadcast::kindOf(type);
    if (!list) {
        list = std::make_shared<SlotList>();
    } else {
        for (const Slot& s : *list) {
            if (s.listener != listener) continue;
            if (kind >= 0) joinBroadcast(kind);
            return;  // already registered
        }
        // A dispatch walking this list holds a reference to it: copy before changing.
        if (list.use_count() > 1) list = std::make_shared<SlotList>(*list);
    }
    // After every slot of the same or higher priority.
    auto pos = list->end();
    while (pos != list->begin() && std::prev(pos)->priority < priority) --pos;
    list->insert(pos, Slot{listener, priority});
    if (kind >= 0) joinBroadcast(kind);
}

void EventDispatcher::removeEventListener(std::string_view type, const Listener& listener, bool useCapture) {
    TypeEntry* entry = findEntry(type);
    if (!entry) return;
    std::shared_ptr<SlotList>& list = useCapture ? entry->capture : entry->bubble;
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].listener != listener) continue;
        if (list.use_count() > 1) list = std::make_shared<SlotList>(*list);
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        if (!useCapture && list->empty()) {
            int kind = FrameBroadcast::kindOf(type);
            if (kind >= 0) leaveBroadcast(kind);
        }
        return;
    }
}

void EventDispatcher::removeAllEventListeners() {
    leaveAllBroadcasts();
    // Dispatches in progress keep their own references to the lists.
    entries_.clear();
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    const TypeEntry* entry = findEntry(type);
    if (!entry) return false;
    return (entry->bubble && !entry->bubble->empty()) || (entry->capture && !entry->capture->empty());
}

bool EventDispatcher::hasEventListener(std::string_view type, const Listener& listener,
                                       bool useCapture) const {
    const TypeEntry* entry = findEntry(type);
    if (!entry) return false;
    const auto& list = useCapture ? entry->capture : entry->bubble;
    if (!list) return false;
    for (const Slot& s : *list) {
        if (s.listener == listener) return true;
    }
    return false;
}

std::size_t EventDispatcher::listenerCount(std::string_view type, bool useCapture) const {
    const TypeEntry* entry = findEntry(type);
    if (!entry) return 0;
    const auto& list = useCapture ? entry->capture : entry->bubble;
    return list ? list->size() : 0;
}

bool EventDispatcher::willTrigger(std::string_view type) const {
    for (const EventDispatcher* d = this; d; d = d->propagationParent()) {
        if (d->hasEventListener(type)) return true;
    }
    return false;
}

void EventDispatcher::callListener(const Listener& listener, Event& event) {
    // The call holds its own reference: whatever the listener does (it may remove itself, or its owner
    // may drop the handle and go), its callable lives until the call returns.
    const Listener keep = listener;
    try {
        (*keep)(event);
    } catch (const FatalError&) {
        throw;
    } catch (const std::exception& e) {
        ErrorLog::report("EventDispatcher::dispatchEvent \"" + event.type() + "\"", e.what());
    } catch (...) {
        ErrorLog::report("EventDispatcher::dispatchEvent \"" + event.type() + "\"", "unknown exception");
    }
}

void EventDispatcher::invokeListeners(Event& event, bool capture) {
    const TypeEntry* entry = findEntry(event.type_);
    if (!entry) return;
    // The snapshot: adds and removes during this dispatch copy the list and leave this one alone.
    std::shared_ptr<SlotList> snapshot = capture ? entry->capture : entry->bubble;
    if (!snapshot) return;
    event.currentTarget_ = this;
    // A broadcast may call thousands of listeners, each its own allocation: the next ones' memory is
    // asked for while this one runs.
    constexpr std::size_t kAhead = 4;
    const SlotList& slots = *snapshot;
    for (std::size_t k = 0; k < slots.size(); ++k) {
        if (event.stoppedImmediate_) break;
        if (k + kAhead < slots.size()) __builtin_prefetch(slots[k + kAhead].listener.get());
        callListener(slots[k].listener, event);
    }
}

void EventDispatcher::dispatchAtTarget(Event& event) {
    event.resetDispatchState();
    event.target_ = this;
    event.targetOwner_ = weak_from_this();
    event.currentTarget_ = this;
    event.phase_ = EventPhase::AT_TARGET;
    invokeListeners(event, false);
    event.currentTarget_ = nullptr;
    event.phase_ = EventPhase::NONE;
}

bool EventDispatcher::dispatchEvent(const std::shared_ptr<Event>& event) {
    if (!event) throw std::invalid_argument("dispatchEvent: null event");
    return dispatchEvent(*event);
}

bool EventDispatcher::hasSlots(std::string_view type, bool capture) const {
    if (entries_.empty()) return false;
    const TypeEntry* entry = findEntry(type);
    if (!entry) return false;
    const auto& list = capture ? entry->capture : entry->bubble;
    return list && !list->empty();
}

bool EventDispatcher::anyListenerOnPath(const Event& event, const EventDispatcher* parent) const {
    if (hasSlots(event.type_, false)) return true;
    for (const EventDispatcher* p = parent; p; p = p->propagationParent()) {
        if (p->hasSlots(event.type_, true)) return true;
        if (event.bubbles_ && p->hasSlots(event.type_, false)) return true;
    }
    return false;
}

bool EventDispatcher::dispatchEvent(Event& event) {
    if (event.target_ != nullptr) {
        // Sent before: dispatch a fresh copy, as listeners may still hold the first one.
        std::shared_ptr<Event> copy = event.clone();
        copy->resetDispatchState();
        return dispatchEvent(*copy);
    }
    event.stopped_ = event.stoppedImmediate_ = false;
    event.target_ = this;

    EventDispatcher* parent = propagationParent();
    if (!anyListenerOnPath(event, parent)) {
        // Nobody listens: the event ends as a dispatch that called no listener leaves it.
        event.targetOwner_ = weak_from_this();
        event.phase_ = EventPhase::NONE;
        event.currentTarget_ = nullptr;
        return !event.defaultPrevented_;
    }

    // Keep the target alive for the whole dispatch; the event watches it after that.
    std::shared_ptr<EventDispatcher> keepSelf = weak_from_this().lock();
    event.targetOwner_ = keepSelf;

    if (!parent) {
        event.phase_ = EventPhase::AT_TARGET;
        invokeListeners(event, false);
    } else {
        // The path is fixed now; every node on it is kept alive until the dispatch ends.
        struct Node {
            EventDispatcher* raw;
            std::shared_ptr<EventDispatcher> keep;
        };
        std::vector<Node> path;
        path.reserve(16);
        for (EventDispatcher* p = parent; p; p = p->propagationParent()) {
            path.push_back(Node{p, p->weak_from_this().lock()});
        }
        event.phase_ = EventPhase::CAPTURING_PHASE;
        for (std::size_t i = path.size(); i-- > 0;) {
            if (event.stopped_) break;
            path[i].raw->invokeListeners(event, true);
        }
        if (!event.stopped_) {
            event.phase_ = EventPhase::AT_TARGET;
            invokeListeners(event, false);
        }
        if (event.bubbles_) {
            event.phase_ = EventPhase::BUBBLING_PHASE;
            for (std::size_t i = 0; i < path.size(); ++i) {
                if (event.stopped_) break;
                path[i].raw->invokeListeners(event, false);
            }
        }
    }
    event.phase_ = EventPhase::NONE;
    event.currentTarget_ = nullptr;
    return !event.defaultPrevented_;
}

}  // namespace platform

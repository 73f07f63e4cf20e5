#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

// Objects in the order they registered, each remembering its own index (read and written through
// SlotOf, -1 when not registered). Removing leaves a hole that walks skip, so an object may leave
// (or die) while a walk is in progress; one registered during a walk is first visited by the next.
// Holes are squeezed out when no walk is running. The registry owns nothing.
template <class T, class SlotOf>
class SlotRegistry {
  public:
    explicit SlotRegistry(SlotOf slotOf = SlotOf{}) : slotOf_(slotOf) {}
    SlotRegistry(const SlotRegistry&) = delete;
    SlotRegistry& operator=(const SlotRegistry&) = delete;

    bool add(T& object) {
        long& slot = slotOf_(object);
        if (slot >= 0) return false;
        slot = static_cast<long>(slots_.size());
        slots_.push_back(&object);
        ++live_;
        return true;
    }

    bool remove(T& object) {
        long& slot = slotOf_(object);
        if (slot < 0) return false;
        slots_[static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        --live_;
        if (depth_ == 0 && slots_.size() > 64 && live_ * 2 < slots_.size()) compact();
        return true;
    }

    // Calls fn(object) for every object registered when the walk starts and still registered
    // when its turn comes. fn may add and remove objects, and may throw.
    template <class Fn>
    void forEach(Fn&& fn) {
        forEach(
            std::forward<Fn>(fn), [](const T&) {}, 0);
    }

    // The same walk, calling touch(object) first for the object `ahead` slots on: a walk that reads
    // a little of each of many objects asks for the next ones' memory while it works on this one.
    template <class Fn, class Touch>
    void forEach(Fn&& fn, Touch&& touch, std::size_t ahead) {
        struct Depth {
            SlotRegistry& r;
            explicit Depth(SlotRegistry& reg) : r(reg) { ++r.depth_; }
            ~Depth() {
                if (--r.depth_ == 0 && r.live_ * 2 < r.slots_.size()) r.compact();
            }
        } depth(*this);
        const std::size_t end = slots_.size();
        for (std::size_t i = 0; i < end; ++i) {
            if (ahead > 0 && i + ahead < slots_.size())
                if (const T* next = slots_[i + ahead]) touch(*next);
            T* object = slots_[i];  // re-read: the vector may have grown
            if (object) fn(*object);
        }
    }

    // Forgets every object, calling release(object) on each after its index was cleared.
    template <class Fn>
    void releaseAll(Fn&& release) {
        std::vector<T*> slots;
        slots.swap(slots_);
        live_ = 0;
        for (T* object : slots) {
            if (!object) continue;
            slotOf_(*object) = -1;
            release(*object);
        }
    }

    std::size_t liveCount() const { return live_; }

  private:
    void compact() {
        std::size_t out = 0;
        for (T* object : slots_) {
            if (!object) continue;
            slotOf_(*object) = static_cast<long>(out);
            slots_[out++] = object;
        }
        slots_.resize(out);
    }

    SlotOf slotOf_;
    std::vector<T*> slots_;  // nullptr marks a hole
    std::size_t live_ = 0;
    int depth_ = 0;  // walks in progress
};

}  // namespace platform

#pragma once

#include <memory>

namespace tools {

// A link to an object owned elsewhere (the sprite's level, layer or map): it does not keep the object
// alive and reads as empty once the object is gone. `get` follows the link without taking a share of the
// ownership, so the hot paths of a big crowd do no atomic count changes; its pointer serves the call at
// hand on the battle's thread, until something in that call may let the object go. `lock` shares the
// ownership for anything longer.
template <class T>
class WeakLink {
  public:
    WeakLink() = default;
    WeakLink(const std::weak_ptr<T>& link) { *this = link; }  // NOLINT(google-explicit-constructor)

    WeakLink& operator=(const std::weak_ptr<T>& link) {
        auto held = link.lock();
        weak_ = held;
        raw_ = held.get();
        return *this;
    }

    T* get() const { return weak_.expired() ? nullptr : raw_; }
    std::shared_ptr<T> lock() const { return weak_.lock(); }
    void reset() {
        weak_.reset();
        raw_ = nullptr;
    }

  private:
    std::weak_ptr<T> weak_;
    T* raw_ = nullptr;
};

}  // namespace tools

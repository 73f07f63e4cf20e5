/*
 * Keeps up to four shared state objects, each tied to the button through host_ rather than
 * parent_. The setters go through setState, which lets go of the old object before adopting the
 * new one and passes on stage changes. Bounds and local hits follow currentState, whereas
 * hitTestPointer uses the hit area whatever the pointer state.
 */
#include "platform/display/SimpleButton.hpp"

#include "platform/display/DisplayObjectContainer.hpp"

#include <vector>

namespace platform {

SimpleButton::SimpleButton() = default;

SimpleButton::SimpleButton(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over,
                           std::shared_ptr<DisplayObject> down, std::shared_ptr<DisplayObject> hitTest) {
    setUpState(std::move(up));
    setOverState(std::move(over));
    setDownState(std::move(down));
    setHitTestState(std::move(hitTest));
}

SimpleButton::~SimpleButton() {
    for (auto* s : {&up_, &over_, &down_, &hit_}) {
        // A state object may outlive the button through another shared_ptr, so its back pointer is
        // cleared, unless another host has taken it.
        if (*s && (*s)->host_ == this) (*s)->host_ = nullptr;
    }
}

// The slot being replaced must already be empty, or the loop would find the object there and keep
// it hosted.
void SimpleButton::release(const std::shared_ptr<DisplayObject>& s) {
    if (!s || s->host_ != this) return;
    for (auto* other : {&up_, &over_, &down_, &hit_}) {
        if (other->get() == s.get()) return;  // still used by another state
    }
    if (s->onStage_) notifyStageChange(*s, false);
    s->host_ = nullptr;
}

void SimpleButton::setState(std::shared_ptr<DisplayObject>& slot, std::shared_ptr<DisplayObject> s) {
    std::shared_ptr<DisplayObject> old = std::move(slot);
    slot = nullptr;
    release(old);
    if (s) {
        if (s->parent_) s->parent_->removeChild(s.get());
        s->host_ = this;
    }
    slot = std::move(s);
    if (slot && stage()) notifyStageChange(*slot, true);
}

DisplayObject* SimpleButton::currentState() const {
    const std::shared_ptr<DisplayObject>* wanted = &up_;
    if (enabled_) {
        if (pointerState_ == ButtonState::Over) wanted = &over_;
        // With the pointer down and no down state, over is tried first, then up if over is unset
        // too.
        if (pointerState_ == ButtonState::Down) wanted = down_ ? &down_ : &over_;
    }
    if (*wanted) return wanted->get();
    return up_.get();
}

bool SimpleButton::hitTestPointer(const Point& global) const {
    const DisplayObject* area = hit_ ? hit_.get() : up_.get();
    return area && area->hitTestPoint(global.x, global.y, true);
}

void SimpleButton::collectBounds(const Matrix& toSpace, bool withStroke, Rectangle& acc) const {
    if (DisplayObject* s = currentState())
        s->collectBounds(Matrix::multiply(s->matrix(), toSpace), withStroke, acc);
}

bool SimpleButton::hitTestLocal(const Point& local, bool shapeFlag) const {
    DisplayObject* s = currentState();
    // A state scaled to zero has no inverse matrix, so it counts as missed.
    return s && s->matrix().determinant() != 0.0 &&
           s->hitTestLocal(s->matrix().inverted().transformPoint(local), shapeFlag);
}

// One object may fill several slots; it is visited once, and the local shared_ptr copies keep it
// alive if fn changes a slot.
void SimpleButton::forEachChild(const std::function<void(DisplayObject&)>& fn) const {
    std::vector<std::shared_ptr<DisplayObject>> seen;
    for (const auto* s : {&up_, &over_, &down_, &hit_}) {
        if (!*s) continue;
        bool dup = false;
        for (auto& p : seen) dup = dup || p == *s;
        if (!dup) seen.push_back(*s);
    }
    for (auto& s : seen) fn(*s);
}

}  // namespace platform

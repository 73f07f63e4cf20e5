/*
 * Turns raw pointer and key input into events on display objects. A pointer call records its
 * position with track, finds the target under it, and for moves, presses and releases lets
 * updateOver send the out and over events before its own event. The stage, the object under the
 * pointer and the pressed one are held weakly, so the input does not keep removed objects alive.
 * Events carry the position, button and modifiers as they stand when sent, so these must be set
 * first. Keys go to the focused object or, without one, to the stage.
 */
#include "platform/input/PointerInput.hpp"

#include <algorithm>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/InteractiveObject.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/text/TextField.hpp"

namespace platform {

PointerInput::PointerInput(const std::shared_ptr<Stage>& stage) : stage_(stage), focus_(stage) {}

std::shared_ptr<InteractiveObject> PointerInput::hitTarget(double stageX, double stageY) const {
    const auto stage = stage_.lock();
    if (!stage) return nullptr;
    return stage->pointerTargetAt(Point(stageX, stageY));
}

// The values hold for all later mouse and key events until the next call.
void PointerInput::setModifiers(bool ctrl, bool alt, bool shift) {
    ctrl_ = ctrl;
    alt_ = alt;
    shift_ = shift;
}

void PointerInput::track(double stageX, double stageY) {
    position_ = Point(stageX, stageY);
    if (const auto stage = stage_.lock()) stage->setPointerPosition(stageX, stageY);
}

void PointerInput::send(InteractiveObject& target, const char* type, bool bubbles, int delta,
                        const std::shared_ptr<InteractiveObject>& related) {
    MouseEvent e(type, bubbles);
    e.stageX = position_.x;
    e.stageY = position_.y;
    // Local coordinates are worked out from position_, so track must have run for this input
    // before.
    const Point local = target.globalToLocal(position_);
    e.localX = local.x;
    e.localY = local.y;
    e.buttonDown = buttonDown_;
    e.delta = delta;
    e.ctrlKey = ctrl_;
    e.altKey = alt_;
    e.shiftKey = shift_;
    e.relatedObject = related;
    target.dispatchEvent(e);
}

std::vector<std::shared_ptr<InteractiveObject>> PointerInput::chainOf(
    const std::shared_ptr<InteractiveObject>& o) {
    std::vector<std::shared_ptr<InteractiveObject>> chain;  // the object first, then its ancestors
    DisplayObject* node = o.get();
    while (node) {
        if (auto* io = dynamic_cast<InteractiveObject*>(node)) {
            if (auto shared = std::static_pointer_cast<InteractiveObject>(io->sharedFromThis()))
                chain.push_back(shared);
        }
        // An ancestor that is not interactive is left out, but the walk goes on above it.
        node = node->parent();
    }
    return chain;
}

void PointerInput::updateOver(const std::shared_ptr<InteractiveObject>& now) {
    const auto before = over_.lock();
    if (before == now) return;
    // Set before the events go out, so a listener that causes another pointer update compares with
    // the new object.
    over_ = now;
    // Both chains are built before the first event. Listeners that move or remove objects then
    // change neither who is told nor whether those objects are still alive. Going from one child
    // to its sibling, the old child gets ROLL_OUT and the new one ROLL_OVER; their parent is in
    // both chains and gets neither.
    const auto oldChain = before ? chainOf(before) : std::vector<std::shared_ptr<InteractiveObject>>{};
    const auto newChain = now ? chainOf(now) : std::vector<std::shared_ptr<InteractiveObject>>{};
    const auto inChain = [](const auto& chain, const std::shared_ptr<InteractiveObject>& o) {
        return std::find(chain.begin(), chain.end(), o) != chain.end();
    };
    if (before) {
        send(*before, MouseEvent::MOUSE_OUT, true, 0, now);
        for (const auto& o : oldChain)  // innermost first
            if (!inChain(newChain, o)) send(*o, MouseEvent::ROLL_OUT, false, 0, now);
    }
    if (now) {
        for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)  // outermost first
            if (!inChain(oldChain, *it)) send(**it, MouseEvent::ROLL_OVER, false, 0, before);
        send(*now, MouseEvent::MOUSE_OVER, true, 0, before);
    }
}

void PointerInput::updateButtonStates() {
    const auto over = over_.lock();
    const auto pressed = pressed_.lock();
    const auto stage = stage_.lock();
    if (!stage) return;
    // Every button on the stage: the one under the pointer shows over (down while it is the pressed one).
    std::function<void(DisplayObject&)> visit = [&](DisplayObject& o) {
        if (auto* b = dynamic_cast<SimpleButton*>(&o)) {
            ButtonState s = ButtonState::Up;
            const bool isOver = over && over.get() == b;
            // While the mouse button is held, only the button the press began on can show down: it
            // goes up when the pointer leaves it and down again on return. Other buttons stay up
            // and show no over state.
            if (isOver && pressed && pressed.get() == b && buttonDown_)
                s = ButtonState::Down;
            else if (isOver && !buttonDown_)
                s = ButtonState::Over;
            if (b->pointerState() != s) b->setPointerState(s);
            // The search ends at a button, so what lies inside one is not visited.
            return;
        }
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
            for (const auto& child : c->children()) visit(*child);
    };
    visit(*stage);
}

bool PointerInput::typing() const {
    auto* tf = dynamic_cast<TextField*>(focus_.focus().get());
    return tf && tf->type() == TextFieldType::INPUT;
}

bool PointerInput::wantsHandCursor() const {
    for (DisplayObject* o = over_.lock().get(); o; o = o->parent()) {
        // The nearest button or sprite in button mode decides alone: a disabled button gives no
        // hand, even inside a sprite that would.
        if (auto* b = dynamic_cast<SimpleButton*>(o)) return b->useHandCursor() && b->enabled();
        if (auto* sp = dynamic_cast<Sprite*>(o))
            if (sp->buttonMode()) return sp->useHandCursor();
    }
    return false;
}

void PointerInput::mouseMove(double stageX, double stageY) {
    track(stageX, stageY);
    const auto stage = stage_.lock();
    if (!stage) return;
    // Comes before the target is looked up, so the hit test sees the display list as the drag has
    // left it.
    stage->updateDrag(stageX, stageY);
    const auto target = hitTarget(stageX, stageY);
    updateOver(target);
    if (target) send(*target, MouseEvent::MOUSE_MOVE, true);
    updateButtonStates();
}

void PointerInput::mouseDown(double stageX, double stageY) {
    track(stageX, stageY);
    const auto target = hitTarget(stageX, stageY);
    updateOver(target);
    // Set after updateOver, so the out and over events of this press still report the button as
    // up, while MOUSE_DOWN reports it as down.
    buttonDown_ = true;
    pressed_ = target;
    updateButtonStates();
    // A press on an input field gives it the keyboard; a press elsewhere takes it from a field.
    if (auto* tf = dynamic_cast<TextField*>(target.get()); tf && tf->type() == TextFieldType::INPUT)
        focus_.setFocus(target);
    else if (dynamic_cast<TextField*>(focus_.focus().get()))
        focus_.setFocus(nullptr);
    if (target) send(*target, MouseEvent::MOUSE_DOWN, true);
}

void PointerInput::mouseUp(double stageX, double stageY) {
    track(stageX, stageY);
    const auto target = hitTarget(stageX, stageY);
    updateOver(target);
    // Kept in a local pointer, because pressed_ is cleared before the events: the object stays
    // alive for CLICK or RELEASE_OUTSIDE even if a MOUSE_UP listener removes it.
    const auto pressed = pressed_.lock();
    const bool wasDown = buttonDown_;
    buttonDown_ = false;
    pressed_.reset();
    updateButtonStates();
    if (target) send(*target, MouseEvent::MOUSE_UP, true);
    // A release without a press before it gives MOUSE_UP but no CLICK.
    if (!wasDown) return;
    // CLICK needs press and release on the same object. Pressed on one and released on another,
    // the second gets MOUSE_UP and the first RELEASE_OUTSIDE; a press that hit nothing gives
    // neither CLICK nor RELEASE_OUTSIDE.
    if (pressed && target && pressed == target) {
        send(*target, MouseEvent::CLICK, true);
    } else if (pressed) {
        send(*pressed, MouseEvent::RELEASE_OUTSIDE, false);
    }
}

void PointerInput::wheel(double stageX, double stageY, int delta) {
    track(stageX, stageY);
    // A zero delta sends nothing, but the position has been recorded.
    if (delta == 0) return;
    if (const auto target = hitTarget(stageX, stageY)) send(*target, MouseEvent::MOUSE_WHEEL, true, delta);
}

// The press is kept: if the pointer comes back and is released on the pressed object, that still
// counts as a click.
void PointerInput::leave() {
    updateOver(nullptr);
    updateButtonStates();
    if (const auto stage = stage_.lock()) {
        Event e(Event::MOUSE_LEAVE);
        stage->dispatchEvent(e);
    }
}

void PointerInput::keyDown(std::uint32_t keyCode, std::uint32_t charCode, bool repeat) {
    sendKey(KeyboardEvent::KEY_DOWN, keyCode, charCode, repeat);
}

void PointerInput::keyUp(std::uint32_t keyCode, std::uint32_t charCode) {
    sendKey(KeyboardEvent::KEY_UP, keyCode, charCode, false);
}

void PointerInput::sendKey(const char* type, std::uint32_t keyCode, std::uint32_t charCode, bool repeat) {
    const auto stage = stage_.lock();
    if (!stage) return;
    KeyboardEvent e(type, true, false, charCode, keyCode);
    e.ctrlKey = ctrl_;
    e.altKey = alt_;
    e.shiftKey = shift_;
    e.repeat = repeat;
    const auto f = focus_.focus();
    if (f)
        f->dispatchEvent(e);
    else
        stage->dispatchEvent(e);
}

bool PointerInput::redispatch(const MouseEvent& event, DisplayObject& target) {
    // Works on a clone, because the event given is const and belongs to its own dispatch. localX
    // and localY are worked out anew, since the old ones are relative to the earlier target.
    auto copy = std::static_pointer_cast<MouseEvent>(event.clone());
    const Point local = target.globalToLocal(Point(event.stageX, event.stageY));
    copy->localX = local.x;
    copy->localY = local.y;
    return target.dispatchEvent(std::static_pointer_cast<Event>(copy));
}

}  // namespace platform

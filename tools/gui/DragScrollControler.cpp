/*
 * Turns pointer, wheel and frame events into positions of the target. A press only stores two
 * start points; the frame handler does the moving, during a drag from those points and afterwards,
 * with inertia, from the speed of the last drag frame. Movement ends in clampPosition(), which
 * keeps the target between minPos and maxPos and cancels speed into a limit. maxPos shows the left
 * and top of the content, minPos its right and bottom. activate() needs the tuning fields first,
 * and updateLimits() has to follow a later change of content or margins.
 */
#include "tools/gui/DragScrollControler.hpp"

#include <cmath>

#include "tools/ListenerMgr.hpp"
#include "utils/Rounding.hpp"

namespace tools::gui {

using platform::MouseEvent;
using platform::Point;
using platform::Rectangle;
using utils::Rounding;

// pressTarget is initialised from the member target, which works because target is declared before
// it.
DragScrollControler::DragScrollControler(std::shared_ptr<platform::DisplayObjectContainer> target_,
                                         std::shared_ptr<platform::DisplayObject> mask_,
                                         std::shared_ptr<platform::DisplayObject> bg_,
                                         std::optional<std::string> listenerGroup_, bool activateNow,
                                         bool inertia_)
    : target(std::move(target_)),
      mask(std::move(mask_)),
      bg(std::move(bg_)),
      listenerGroup(std::move(listenerGroup_)),
      pressTarget(target),
      inertia(inertia_) {
    // The handlers reach the controller through `this`: every subscription is taken off in deactivate(),
    // which the destructor calls, and a handler still queued in a running dispatch checks `alive` first.
    // While a handler runs it holds the controller (when a shared owner has it), so that a callback that
    // destroys the controller's owner, and with it the controller, returns into a live object.
    const auto alive = alive_;
    pressListener_ = platform::makeListenerFor<MouseEvent>([this, alive](MouseEvent& e) {
        if (!*alive) return;
        const auto keep = weak_from_this().lock();
        onPress(e);
    });
    releaseListener_ = platform::makeListenerFor<MouseEvent>([this, alive](MouseEvent& e) {
        if (!*alive) return;
        const auto keep = weak_from_this().lock();
        onRelease(e);
    });
    frameListener_ = platform::makeListener([this, alive](platform::Event&) {
        if (!*alive) return;
        const auto keep = weak_from_this().lock();
        onEnterFrame();
    });
    wheelListener_ = platform::makeListenerFor<MouseEvent>([this, alive](MouseEvent& e) {
        if (!*alive) return;
        const auto keep = weak_from_this().lock();
        onWheel(e);
    });
    initListener_ = platform::makeListener([this, alive](platform::Event&) {
        if (!*alive) return;
        const auto keep = weak_from_this().lock();
        initScrollFrame();
    });
    // At this point margins have their defaults and wheelStep and the indicators are empty, and an
    // override of activate() in a derived class is not reached. Pass false and activate later when
    // any of these matter.
    if (activateNow) activate();
}

DragScrollControler::~DragScrollControler() {
    *alive_ = false;
    // deactivate() leaves the entry animation running, so its frame handler is removed separately
    // below.
    deactivate();
    if (auto t = initSubscribed_.lock())
        ListenerMgr::gI().removeListener(t, platform::Event::ENTER_FRAME, initListener_, INIT_SCROLL_GROUP);
}

std::string DragScrollControler::tag() const {
    return listenerGroup.value_or(std::string());
}

// A background that is a direct child of the target is taken out while measuring, so that its size
// does not widen the scroll range. It goes back as the lowest child, behind the content.
Rectangle DragScrollControler::measureTarget() const {
    if (!target) return Rectangle();
    if (bg && bg->parent() == target.get()) {
        const int index = target->getChildIndex(bg);
        target->removeChild(bg);
        const Rectangle bounds = target->getBounds(target.get());
        target->addChildAt(bg, 0);
        (void)index;
        return bounds;
    }
    return target->getBounds(target.get());
}

// Gives stage coordinates, or the zero point without a stage. The drag code checks for the stage
// first, as a zero point would look like a real pointer position.
Point DragScrollControler::pointer() const {
    const platform::Stage* stage = target ? target->stage() : nullptr;
    return stage ? Point(stage->pointerX(), stage->pointerY()) : Point();
}

// Requires a target; callers check it.
void DragScrollControler::setPosition(double x, double y) {
    target->setX(x);
    target->setY(y);
}

void DragScrollControler::setPointerEnabled(platform::DisplayObjectContainer* object, bool on) {
    if (!object) return;
    object->setMouseEnabled(on);
    object->setMouseChildren(on);
}

void DragScrollControler::activate(bool resetPosition) {
    if (!target) return;
    // Existing limits are kept, so activating again does not pick up new margins or content.
    if (!minPos || !maxPos) computeLimits(measureTarget());
    for (auto* indicator : {indicatorUp.get(), indicatorDown.get()}) {
        if (!indicator) continue;
        setPointerEnabled(indicator, false);
        indicator->setVisible(false);
    }
    // maxPos is the start of the content, its left and top edge.
    if (resetPosition && maxPos) setPosition(maxPos->x, maxPos->y);
    clampPosition(false);
    // Drops the subscriptions of an earlier activate(), so that calling it twice does not leave
    // handlers on a former press target.
    deactivate();
    auto& lm = ListenerMgr::gI();
    const std::string group = tag();
    if (pressTarget) {
        lm.addListener(pressTarget, MouseEvent::MOUSE_DOWN, pressListener_, group);
        pressSubscribed_ = pressTarget;
    }
    if (platform::Stage* stage = target->stage()) {
        auto shared = std::static_pointer_cast<platform::Stage>(stage->sharedFromThis());
        stage_ = shared;
        // Release is heard on the stage because the pointer may have left the target by then. It
        // therefore also arrives for presses that began elsewhere.
        lm.addListener(shared, MouseEvent::MOUSE_UP, releaseListener_, group);
        // wheelStep has to be set before activation, or the wheel is not subscribed.
        if (wheelStep) lm.addListener(shared, MouseEvent::MOUSE_WHEEL, wheelListener_, group);
    }
    lm.addListener(target, platform::Event::ENTER_FRAME, frameListener_, group);
    frameSubscribed_ = target;
}

// The target and press target are public and may have been replaced since activation, so handlers
// are removed both from the objects remembered at subscription and from the current ones. The
// remembered stage serves when the target has already left it.
void DragScrollControler::deactivate() {
    if (target && target->stage())
        stage_ = std::static_pointer_cast<platform::Stage>(target->stage()->sharedFromThis());
    auto& lm = ListenerMgr::gI();
    const std::string group = tag();
    if (auto p = pressSubscribed_.lock()) lm.removeListener(p, MouseEvent::MOUSE_DOWN, pressListener_, group);
    if (pressTarget) lm.removeListener(pressTarget, MouseEvent::MOUSE_DOWN, pressListener_, group);
    pressSubscribed_.reset();
    if (auto s = stage_.lock()) {
        lm.removeListener(s, MouseEvent::MOUSE_UP, releaseListener_, group);
        lm.removeListener(s, MouseEvent::MOUSE_WHEEL, wheelListener_, group);
    }
    if (auto f = frameSubscribed_.lock())
        lm.removeListener(f, platform::Event::ENTER_FRAME, frameListener_, group);
    if (target) lm.removeListener(target, platform::Event::ENTER_FRAME, frameListener_, group);
    frameSubscribed_.reset();
}

// With recompute false only missing limits are filled in. Clamping with true lets a drag in
// progress go on from the corrected position.
void DragScrollControler::updateLimits(bool recompute, std::optional<Rectangle> bounds, double viewWidth,
                                       double viewHeight) {
    const Rectangle b = bounds ? *bounds : measureTarget();
    computeLimits(b, recompute, viewWidth, viewHeight);
    clampPosition(true);
}

void DragScrollControler::computeLimits(const Rectangle& bounds, bool force, double viewWidth,
                                        double viewHeight) {
    // -1 stands for the size of the mask, or 0 without one.
    if (viewWidth == -1) viewWidth = mask ? std::trunc(mask->width()) : 0;
    if (viewHeight == -1) viewHeight = mask ? std::trunc(mask->height()) : 0;
    const double sx = target ? target->scaleX() : 1;
    const double sy = target ? target->scaleY() : 1;
    const bool minRan = !minPos || force;
    const bool maxRan = !maxPos || force;
    // Horizontally, content from 0 to 1000 at scale 1, margins of 50 and a view 400 wide give
    // minPos.x = -1000 - 50 + 400 = -650 and maxPos.x = 0 + 50 = 50.
    if (minRan)
        minPos = Point(Rounding::round(-bounds.right() * sx - marginRight + viewWidth),
                       Rounding::round((-bounds.bottom() - marginBottom) * sy + viewHeight));
    if (maxRan)
        maxPos = Point(Rounding::round(-bounds.left() * sx + marginLeft),
                       Rounding::round((-bounds.top() + marginTop) * sy));
    if (target) {
        // The position at the time of the calculation is added, so a forced recalculation after
        // scrolling gives shifted limits.
        if (offsetWithCurrentX) {
            if (minRan) minPos->x += target->x();
            if (maxRan) maxPos->x += target->x();
        }
        if (offsetWithCurrentY) {
            if (minRan) minPos->y += target->y();
            if (maxRan) maxPos->y += target->y();
        }
    }
    if (minRan) onMinPosChanged();
    if (maxRan) onMaxPosChanged();
    // Limits that cross are not locked yet; clampPosition() does that, so it has to follow this
    // method.
    lockX = minPos->x == maxPos->x;
    lockY = minPos->y == maxPos->y;
}

void DragScrollControler::onPress(MouseEvent&) {
    if (target && target->stage()) startScrolling();
}

// Both start points stay fixed while the drag moves freely. Each frame works from them instead of
// adding small steps, so rounding errors do not build up.
void DragScrollControler::startScrolling() {
    if (!target || !target->stage()) return;
    mousePointStart = pointer();
    scrollPointStart = Point(target->x(), target->y());
}

void DragScrollControler::onRelease(MouseEvent& event) {
    // The callback runs before the drag ends and can still read hasDragged, which the frame
    // handler clears on its first frame without a press.
    if (onReleaseCallBack) onReleaseCallBack(event);
    stopScrolling();
}

void DragScrollControler::stopScrolling() {
    mousePointStart.reset();
}

double DragScrollControler::getX() const {
    return target ? target->x() : 0;
}
double DragScrollControler::getY() const {
    return target ? target->y() : 0;
}
platform::DisplayObjectContainer* DragScrollControler::parent() const {
    return target ? target->parent() : nullptr;
}

void DragScrollControler::scrollToRatio(double rx, double ry) {
    if (!target || !minPos || !maxPos) return;
    if (!lockX) target->setX(Rounding::round(minPos->x + (maxPos->x - minPos->x) * rx));
    if (!lockY) target->setY(Rounding::round(minPos->y + (maxPos->y - minPos->y) * ry));
    clampPosition(false);
}

void DragScrollControler::moveTo(double x, double y) {
    if (!target) return;
    setPosition(x, y);
    clampPosition(false);
}

void DragScrollControler::moveBy(double dx, double dy) {
    if (!target) return;
    setPosition(target->x() + dx, target->y() + dy);
    clampPosition(false);
}

void DragScrollControler::clampPosition(bool adjustPress) {
    if (!target || !minPos || !maxPos) return;
    const auto axis = [&](double& mn, double& mx, double pos, double& pressStart, double& spd, bool& lock,
                          void (platform::DisplayObject::*set)(double)) {
        // The content fits the view, so the axis is centred and locked. Content 100 wide with
        // margins of 50 in a view of 300 gives limits 150 and 50; both become 100, leaving 100 on
        // each side. The collapsed limits stay until they are recomputed.
        if (mn >= mx) {
            const double mid = Rounding::round((mn + mx) / 2);
            mn = mx = mid;
            (target.get()->*set)(mid);
            lock = true;
        } else if (pos < mn) {
            // Moves the press point by the overshoot, so that turning back moves the content at
            // once. Press at 300 with the target at -600 and a limit of -650: at pointer 230 the
            // target would be at -670, so the press point becomes 280. At pointer 235 the target
            // is then at -600 + 235 - 280 = -645.
            if (adjustPress && mousePointStart) pressStart += pos - mn;
            (target.get()->*set)(mn);
            if (spd < 0) spd = 0;
        } else if (pos > mx) {
            if (adjustPress && mousePointStart) pressStart += pos - mx;
            (target.get()->*set)(mx);
            if (spd > 0) spd = 0;
        }
    };
    double dummy = 0;
    axis(minPos->x, maxPos->x, target->x(), mousePointStart ? mousePointStart->x : dummy, speed.x, lockX,
         &platform::DisplayObject::setX);
    axis(minPos->y, maxPos->y, target->y(), mousePointStart ? mousePointStart->y : dummy, speed.y, lockY,
         &platform::DisplayObject::setY);
    if (bg) {
        // The background is shifted against the scroll by a tenth. As a child of an unscaled
        // target at -200 it sits at 20, so it has moved only 180 on screen.
        bg->setX(Rounding::round(-target->x() * 0.1));
        bg->setY(Rounding::round(-target->y() * 0.1));
    }
}

void DragScrollControler::onEnterFrame() {
    if (!target) return;
    if (mousePointStart) {
        if (!target->stage()) return;
        // Shared storage, valid only until the speed is taken below in the same call.
        previous_.x = target->x();
        previous_.y = target->y();
        const Point p = pointer();
        const double nx = Rounding::round(scrollPointStart.x + p.x - mousePointStart->x);
        const double ny = Rounding::round(scrollPointStart.y + p.y - mousePointStart->y);
        if ((nx != target->x() && !lockX) || (ny != target->y() && !lockY)) {
            movedInDrag = true;
            setPosition(nx, ny);
            // Tiny movements set movedInDrag but leave hasDragged false: with the threshold of 2,
            // an offset of 2 still counts as a tap and 3 as a drag.
            if (std::fabs(p.x - mousePointStart->x) > dragThreshold ||
                std::fabs(p.y - mousePointStart->y) > dragThreshold)
                hasDragged = true;
            clampPosition(true);
        }
        // Measured after clamping, so content held at a limit has no speed to glide with on
        // release.
        speed.x = target->x() - previous_.x;
        speed.y = target->y() - previous_.y;
        atRest = false;
    } else {
        movedInDrag = false;
        hasDragged = false;
        if (inertia) {
            if (!atRest) {
                setPosition(target->x() + speed.x, target->y() + speed.y);
                // Friction takes a share and deceleration a fixed amount: 10 becomes 9.8, then
                // 9.3. The fixed part brings the glide to an end, and a speed no greater than it
                // becomes 0 instead of changing sign.
                for (double* s : {&speed.x, &speed.y}) {
                    if (*s == 0) continue;
                    *s *= friction;
                    if (std::fabs(*s) > deceleration)
                        *s -= *s > 0 ? deceleration : -deceleration;
                    else
                        *s = 0;
                }
                // Rest needs both axes to be slow, so a slow axis keeps moving while the other
                // still glides.
                if (std::fabs(speed.x) < 0.7 && std::fabs(speed.y) < 0.7) {
                    speed = Point();
                    atRest = true;
                }
                clampPosition(false);
            }
        } else if (speed.x == 0 && speed.y == 0) {
            atRest = true;
        }
    }
    if (indicatorUp) {
        if (indicatorUp->visible()) {
            // The indicator stays while the content moves up and fades once it stops or turns.
            if (speed.y >= 0) fadeIndicator(*indicatorUp);
        } else if (speed.y < 0) {
            indicatorUp->setAlpha(1);
            indicatorUp->setVisible(true);
        }
    }
    if (indicatorDown) {
        if (indicatorDown->visible()) {
            if (speed.y <= 0) fadeIndicator(*indicatorDown);
        } else if (speed.y > 0) {
            indicatorDown->setAlpha(1);
            indicatorDown->setVisible(true);
        }
    }
}

void DragScrollControler::fadeIndicator(platform::Sprite& indicator) {
    // From full alpha this takes about 17 frames; hiding it at the end lets the frame handler show
    // it again at full alpha.
    const double a = indicator.alpha() - 0.06;
    indicator.setAlpha(a > 0 ? a : 0);
    if (a <= 0) indicator.setVisible(false);
}

void DragScrollControler::onWheel(MouseEvent& event) {
    if (event.delta == 0 || !wheelStep || !target) return;
    // Only the direction of the wheel counts, not the size of delta.
    const double notch = event.delta > 0 ? 1 : -1;
    if (!inertia) {
        speed = Point(wheelStep->x * notch, wheelStep->y * notch);
        setPosition(Rounding::round(target->x() + speed.x), Rounding::round(target->y() + speed.y));
        clampPosition(false);
    } else {
        // Notches add up, and the frame handler does the moving. Clearing atRest below is what
        // makes it use this speed.
        speed.x += wheelStep->x * notch;
        speed.y += wheelStep->y * notch;
    }
    atRest = false;
}

// The current position becomes the goal and the target jumps to minPos, so the limits must exist
// for anything to be seen. Pointer input is off meanwhile, so a press cannot start a drag against
// the animation.
void DragScrollControler::startInitScroll(bool enableMouseAtEnd) {
    if (!target) return;
    initGoal_ = Point(target->x(), target->y());
    initEnableMouse_ = enableMouseAtEnd;
    setPointerEnabled(target.get(), false);
    setPointerEnabled(pressTarget.get(), false);
    if (minPos) setPosition(minPos->x, minPos->y);
    ListenerMgr::gI().addListenerReplace(target, platform::Event::ENTER_FRAME, initListener_,
                                         INIT_SCROLL_GROUP);
    initSubscribed_ = target;
}

void DragScrollControler::initScrollFrame() {
    const auto stopSelf = [this] {
        if (auto t = initSubscribed_.lock())
            ListenerMgr::gI().removeListener(t, platform::Event::ENTER_FRAME, initListener_,
                                             INIT_SCROLL_GROUP);
        initSubscribed_.reset();
    };
    if (!target || !target->stage()) {
        stopSelf();
        return;
    }
    // Steps only increase the position and stop at the goal; a target already past the goal is set
    // to it at once.
    const double x =
        target->x() + initScrollSpeed < initGoal_.x ? target->x() + initScrollSpeed : initGoal_.x;
    const double y =
        target->y() + initScrollSpeed < initGoal_.y ? target->y() + initScrollSpeed : initGoal_.y;
    setPosition(x, y);
    if (std::fabs(x - initGoal_.x) <= 2 && std::fabs(y - initGoal_.y) <= 2) {
        setPosition(Rounding::round(initGoal_.x), Rounding::round(initGoal_.y));
        // The default argument also moves the target to maxPos when that is set.
        activate();
        if (initEnableMouse_) {
            setPointerEnabled(target.get(), true);
            setPointerEnabled(pressTarget.get(), true);
        }
        // Unsubscribing comes before the event, so a handler that starts a new entry animation
        // keeps its new subscription.
        stopSelf();
        platform::Event end(ON_STARTSCROLL_END);
        dispatchEvent(end);
        return;
    }
    // Steps shrink from 100 to 93 and then 86.49, down to the minimum speed. The value is kept
    // after the animation, so another run begins with the reduced speed unless it is set again.
    initScrollSpeed *= initScrollDecay;
    if (initScrollSpeed < initScrollMinSpeed) initScrollSpeed = initScrollMinSpeed;
}

void DragScrollControler::destroy() {
    onReleaseCallBack = nullptr;
    // Must run while the target is still held, as it finds the stage through it. With the target
    // gone the other methods do nothing, and a running entry animation unsubscribes itself at its
    // next frame.
    deactivate();
    stage_.reset();
    target.reset();
    pressTarget.reset();
    mask.reset();
    bg.reset();
}

}  // namespace tools::gui

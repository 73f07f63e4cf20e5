/*
 * Lays an invisible shade over the screen and puts drawn areas, the holes, on it as child sprites
 * that pass their mouse events on to chosen targets. A hole's name carries its number, which is
 * also its index in `forwardTargets_` and `pointers_`; forwardMouseEvent() reads it back to find
 * the target. One listener serves all the holes, registered under a group of this spotlight's own.
 * destroy() removes the attached objects and that group before the shade itself.
 */
#include "tools/gui/TutorialSpotlight.hpp"

#include <cmath>
#include <cstdlib>

#include "platform/display/InteractiveObject.hpp"
#include "platform/input/PointerInput.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "utils/Rounding.hpp"
#include "utils/UtilsObject.hpp"

namespace tools::gui {

using platform::MouseEvent;
using utils::Rounding;

TutorialSpotlight::TutorialSpotlight(const platform::DisplayObject& below,
                                     std::optional<platform::Rectangle> rect)
    : ModalShade(below, 0, 0, rect) {
    setName(utils::UtilsObject::uniqueId("spotlight"));
    // The unique name makes the group unique, so destroying it leaves the listeners of other
    // spotlights alone.
    group_ = std::string(GROUP_PREFIX) + name();
    // Taken off with the group in destroy(), which the destructor makes sure of.
    const auto alive = alive_;
    // The flag is tested before `this` is touched, so a call that arrives after destruction does
    // nothing.
    forward_ = platform::makeListenerFor<MouseEvent>([this, alive](MouseEvent& e) {
        if (*alive) forwardMouseEvent(e);
    });
}

TutorialSpotlight::~TutorialSpotlight() {
    *alive_ = false;
    ListenerMgr::gI().destroyGroup(group_);
}

std::shared_ptr<TutorialSpotlight> TutorialSpotlight::create(
    const std::shared_ptr<platform::DisplayObject>& below, bool onTop, bool swapWithBelow,
    std::optional<platform::Rectangle> rect) {
    if (!below || !below->parent())
        throw std::invalid_argument("TutorialSpotlight: the object needs a parent");
    auto spot = std::make_shared<TutorialSpotlight>(*below, rect);
    spot->insertUnder(below);
    platform::DisplayObjectContainer* parent = below->parent();
    // The spotlight starts just under the object. `onTop` lifts it above all siblings and takes
    // precedence; a swap lifts it only above the object, so with the spotlight at 3 and the object
    // at 4 they change places.
    if (onTop)
        parent->setChildIndex(spot.get(), parent->numChildren() - 1);
    else if (swapWithBelow)
        parent->swapChildren(spot.get(), below.get());
    return spot;
}

// Objects handed over here are destroyed together with the spotlight.
void TutorialSpotlight::attach(const std::shared_ptr<platform::DisplayObject>& object) {
    if (object) attached_.push_back(object);
}

std::shared_ptr<platform::Sprite> TutorialSpotlight::addHole(
    const std::shared_ptr<platform::DisplayObject>& object, std::uint32_t colour, double alpha, bool circle,
    const PointerFactory& pointerClass,
    const std::shared_ptr<platform::DisplayObjectContainer>& pointerParent, double growWidth,
    double growHeight, const std::shared_ptr<platform::DisplayObject>& forwardTo, double pointerDX,
    double pointerDY) {
    // Taken once, in the spotlight's coordinates because the hole becomes its child; the hole does
    // not follow the object if that moves later.
    const platform::Rectangle r = object->getBounds(this);
    return makeHole(r, forwardTo ? forwardTo : object, colour, alpha, circle, pointerClass, pointerParent,
                    growWidth, growHeight, pointerDX, pointerDY);
}

// `rect` is in the spotlight's own coordinates. With a null `forwardTo` the hole takes mouse
// events and passes them to nobody.
std::shared_ptr<platform::Sprite> TutorialSpotlight::addHoleRect(
    const platform::Rectangle& rect, const std::shared_ptr<platform::DisplayObject>& forwardTo,
    std::uint32_t colour, double alpha, bool circle, const PointerFactory& pointerClass,
    const std::shared_ptr<platform::DisplayObjectContainer>& pointerParent, double growWidth,
    double growHeight, double pointerDX, double pointerDY) {
    return makeHole(rect, forwardTo, colour, alpha, circle, pointerClass, pointerParent, growWidth,
                    growHeight, pointerDX, pointerDY);
}

std::shared_ptr<platform::Sprite> TutorialSpotlight::makeHole(
    const platform::Rectangle& r, const std::shared_ptr<platform::DisplayObject>& forwardTo,
    std::uint32_t colour, double alpha, bool circle, const PointerFactory& pointerClass,
    const std::shared_ptr<platform::DisplayObjectContainer>& pointerParent, double gw, double gh, double pdx,
    double pdy) {
    auto hole = std::make_shared<platform::Sprite>();
    auto& g = hole->graphics();
    g.beginFill(colour, alpha);
    std::shared_ptr<platform::DisplayObject> pointer;
    if (circle) {
        // A circle is sized by the width alone. For x 100 to 160, y 40 to 80 and gw 10, the centre
        // is 130, 60 and the radius 35.
        const double cx = std::trunc((r.left() + r.right()) / 2);
        const double cy = std::trunc((r.top() + r.bottom()) / 2);
        const double radius = std::trunc((r.width + gw) / 2);
        g.drawCircle(cx, cy, radius);
        if (pointerClass) {
            pointer = pointerClass();
            // Offset of the point at 45 degrees on the circle: 35 / 1.414 is cut to 24, which puts
            // the pointer at 106, 36, on the upper left of the rim, before pdx and pdy.
            const double d = std::trunc(radius / std::sqrt(2.0));
            if (pointer) {
                pointer->setX(cx - d + pdx);
                pointer->setY(cy - d + pdy);
            }
        }
    } else {
        g.drawRect(r.left() - gw / 2, r.top() - gh / 2, r.width + gw / 2, r.height + gh / 2);
        if (pointerClass) {
            pointer = pointerClass();
            if (pointer) {
                // For a rectangle the pointer sits at the top left corner of the drawn area, on
                // whole pixels.
                pointer->setX(Rounding::round(r.left() - gw / 2 + pdx));
                pointer->setY(Rounding::round(r.top() - gh / 2 + pdy));
            }
        }
    }
    g.endFill();
    // Must come before the pointer is placed, since localToGlobal() below needs the hole's chain
    // of parents.
    addChild(hole);
    if (pointer) {
        // The pointer lies over the hole, so it must not catch the mouse events meant for it.
        if (auto* io = dynamic_cast<platform::InteractiveObject*>(pointer.get())) io->setMouseEnabled(false);
        if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(pointer.get()))
            c->setMouseChildren(false);
        hole->addChild(pointer);
        if (pointerParent) {
            // Converts the position through global coordinates, so the pointer keeps its place on
            // screen under the other parent.
            const platform::Point global = hole->localToGlobal(platform::Point(pointer->x(), pointer->y()));
            const platform::Point there = pointerParent->globalToLocal(global);
            pointerParent->addChild(pointer);
            pointer->setX(Rounding::round(there.x));
            pointer->setY(Rounding::round(there.y));
            // No longer a child of the hole, the pointer would outlive the spotlight unless
            // destroy() knew of it.
            attached_.push_back(pointer);
        }
    }
    // Pushed even when null: `pointers_`, `forwardTargets_` and `holes_` must advance together, or
    // the number in a hole's name would select the wrong entry.
    pointers_.push_back(pointer);
    hole->setName("mc" + std::to_string(holes_++));
    forwardTargets_.push_back(forwardTo);
    auto& lm = ListenerMgr::gI();
    for (const char* type : {MouseEvent::CLICK, MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP})
        lm.addListener(hole, type, forward_, group_);
    return hole;
}

// Returns null for a number out of range, a hole without a pointer, or a pointer that no longer
// exists.
std::shared_ptr<platform::DisplayObject> TutorialSpotlight::pointerOf(int hole) const {
    if (hole < 0 || hole >= static_cast<int>(pointers_.size())) return nullptr;
    return pointers_[static_cast<std::size_t>(hole)].lock();
}

void TutorialSpotlight::forwardMouseEvent(MouseEvent& event) {
    // The current target is the hole the listener sits on, even if the event began in one of its
    // children.
    const auto* hole = dynamic_cast<const platform::DisplayObject*>(event.currentTarget());
    if (!hole) return;
    const std::string& n = hole->name();
    if (n.size() < 3 || n.compare(0, 2, "mc") != 0) return;
    char* end = nullptr;
    // "mc12" gives index 12. A name with trailing characters or an unknown number is ignored, so
    // holes must keep the names makeHole() gave them.
    const long index = std::strtol(n.c_str() + 2, &end, 10);
    if (*end != '\0' || index < 0 || index >= static_cast<long>(forwardTargets_.size())) return;
    // A target that has gone in the meantime can't be locked, and the event is dropped.
    if (auto target = forwardTargets_[static_cast<std::size_t>(index)].lock())
        platform::PointerInput::redispatch(event, *target);
}

void TutorialSpotlight::destroy() {
    for (const auto& o : attached_) Tools::destroyDO(o);
    attached_.clear();
    ListenerMgr::gI().destroyGroup(group_);
    // `holes_` keeps its count while the lists are emptied, so no hole may be added after this.
    forwardTargets_.clear();
    pointers_.clear();
    ModalShade::destroy();
}

}  // namespace tools::gui

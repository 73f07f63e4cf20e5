/*
 * Keeps an ordered list of shared children and the back links parent_, host_ and childIndex_ that
 * must agree with it. Adding and removing send events midway, and listeners may change the tree,
 * so the code checks parent_ and looks places up again after a dispatch. Reordering sends no
 * events and lets stored places drift, which placeOf corrects on lookup. Bounds, hit tests and the
 * pointer search walk the same list, the pointer search from the last child to the first because
 * later children lie in front.
 */
#include "platform/display/DisplayObjectContainer.hpp"

#include "platform/display/Graphics.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/display/Stage.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children may outlive the container through other owners, so their raw back pointers are
    // cleared. No events are sent here.
    for (auto& c : children_) {
        if (c->parent_ == this) {
            c->parent_ = nullptr;
            c->host_ = nullptr;
            c->childIndex_ = -1;
        }
    }
}

// Covers the half-open range [from, to).
void DisplayObjectContainer::renumberChildren(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) children_[i]->childIndex_ = static_cast<int>(i);
}

void DisplayObjectContainer::addChildImpl(const std::shared_ptr<DisplayObject>& child, int index) {
    if (!child) throw std::invalid_argument("addChild: null child");
    if (child->isStage_) throw std::invalid_argument("addChild: the stage cannot be a child");
    // A cycle would make every loop that climbs host_ endless. This check and the others come
    // before the first change, so a throw leaves the tree as it was.
    for (const DisplayObject* p = this; p; p = p->host_) {
        if (p == child.get())
            throw std::invalid_argument(
                "addChild: an object cannot be added to itself or to its own descendant");
    }
    if (index < 0 || index > numChildren()) {
        throw std::out_of_range("addChildAt: index " + std::to_string(index) + " out of range");
    }
    // On insertion an index equal to the child count means the end, but a child already in the
    // list can go no further than the last place: among 3 children, index 3 becomes 2. No ADDED
    // event is sent for such a move.
    if (child->parent_ == this) {
        // Already here: only the position changes.
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return;
    }
    std::shared_ptr<DisplayObject> keep = child;
    if (child->parent_) {
        child->parent_->removeChild(child.get());
        // Listeners of the removal may have shortened this list since the index was checked.
        index = std::min(index, numChildren());
        if (child->parent_) return;  // a listener put it somewhere else
    }
    children_.insert(children_.begin() + index, child);
    renumberChildren(static_cast<std::size_t>(index), children_.size());
    restampChildren();
    // The links are set before the dispatch, so an ADDED listener already sees the new parent and
    // the event can propagate through it.
    child->parent_ = this;
    child->host_ = this;
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    // An ADDED listener may have taken the child away again; stage events are sent only if it is
    // still here.
    if (child->parent_ == this && stage()) notifyStageChange(*child, true);
}

// The index must be valid; callers check it. Both events go out while the child is still linked,
// so listeners can read its parent and stage, and the unlinking comes last.
std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildImpl(int index) {
    std::shared_ptr<DisplayObject> child = children_[static_cast<std::size_t>(index)];
    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    // A REMOVED listener may have taken the child away already, or moved it into another
    // container: its stage state then belongs to that move.
    if (child->parent_ != this) return child;
    if (child->onStage_) notifyStageChange(*child, false);
    // Listeners may have changed the list: look the child up again.
    const int at = placeOf(*child);
    // A result of -1 means a listener has already taken the child out. Its links may by then
    // belong to another container, so they are left alone.
    if (at >= 0) {
        const auto from = static_cast<std::size_t>(at);
        children_.erase(children_.begin() + at);
        renumberChildren(from, children_.size());
        restampChildren();
        child->parent_ = nullptr;
        child->host_ = nullptr;
        child->childIndex_ = -1;
    }
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child) {
    // Throws for null or for another container's child, before any event is sent.
    int index = getChildIndex(child);
    return removeChildImpl(index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        throw std::out_of_range("removeChildAt: index " + std::to_string(index) + " out of range");
    }
    return removeChildImpl(index);
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
    // Without this, clearing an empty container would compute an end of -1 and throw.
    if (children_.empty() && beginIndex == 0) return;
    // endIndex is inclusive and INT_MAX stands for the last child. Of 5 children, the range 1 to 3
    // removes three and leaves the first and the last.
    if (endIndex == INT_MAX) endIndex = numChildren() - 1;
    if (beginIndex < 0 || endIndex < beginIndex || endIndex >= numChildren()) {
        throw std::out_of_range("removeChildren: range out of bounds");
    }
    // Take the victims first: listeners of REMOVED may change the list.
    ChildList victims(children_.begin() + beginIndex, children_.begin() + endIndex + 1);
    for (auto& c : victims) {
        // A listener of an earlier victim may have removed or moved this one. The index is looked
        // up afresh below, since each removal shifts the rest.
        if (c->parent_ != this) continue;
        removeChildImpl(getChildIndex(c.get()));
    }
}

// Returns a reference to the list's own slot, so a caller about to change the list needs a copy.
const std::shared_ptr<DisplayObject>& DisplayObjectContainer::getChildAt(int index) const {
    settleChildren();
    if (index < 0 || index >= numChildren()) {
        throw std::out_of_range("getChildAt: index " + std::to_string(index) + " out of range");
    }
    return children_[static_cast<std::size_t>(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
    settleChildren();
    // With duplicate names the first in list order wins.
    for (const auto& c : children_) {
        if (c->name() == name) return c;
    }
    return nullptr;
}

// Searches outward from the stored place. Moving A to the end of A B C D gives B C D A, with B
// still storing 1: place 1 holds C, then 2 holds D, then 0 holds B. A child that is absent costs a
// scan of the whole list and gives -1.
int DisplayObjectContainer::placeOf(const DisplayObject& child) const {
    const int n = numChildren();
    if (n == 0) return -1;
    const int stored = std::clamp(child.childIndex_, 0, n - 1);
    const auto* list = children_.data();
    if (list[stored].get() == &child) return stored;
    // Passed by others since its place was written: it has drifted by a few places at most.
    for (int d = 1; stored - d >= 0 || stored + d < n; ++d) {
        for (const int at : {stored + d, stored - d}) {
            if (at >= 0 && at < n && list[at].get() == &child) {
                // Storing the place makes the next lookup immediate.
                child.childIndex_ = at;
                return at;
            }
        }
    }
    return -1;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    settleChildren();
    // The parent_ test spares a full scan for objects that belong elsewhere.
    if (child && child->parent_ == this) {
        const int at = placeOf(*child);
        if (at >= 0) return at;
    }
    throw std::invalid_argument("the object is not a child of this container");
}

// Confirms a remembered index without searching, and on success refreshes the stored place.
bool DisplayObjectContainer::holdsChildAt(const DisplayObject* child, int index) const {
    settleChildren();
    if (!child || index < 0 || index >= numChildren()) return false;
    if (children_[static_cast<std::size_t>(index)].get() != child) return false;
    child->childIndex_ = index;
    return true;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (index < 0 || index >= numChildren()) {
        throw std::out_of_range("setChildIndex: index " + std::to_string(index) + " out of range");
    }
    if (from == index) return;
    // The children between the two places shift by one toward the old place.
    const auto f = children_.begin() + from, t = children_.begin() + index;
    // Moving 0 to 2 in A B C D gives B C A D; moving 3 to 1 gives A D B C.
    if (from < index)
        std::rotate(f, f + 1, t + 1);
    else
        std::rotate(t, f, f + 1);
    // Only the moved child's place is written: the ones it passed are found near their old places
    // (placeOf), so a move in a crowd does not touch every child it passes.
    child->childIndex_ = index;
    restampChildren();
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    // Both lookups finish before the swap, so an object that is not a child throws with nothing
    // changed.
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || a >= numChildren() || b < 0 || b >= numChildren()) {
        throw std::out_of_range("swapChildrenAt: index out of range");
    }
    std::swap(children_[static_cast<std::size_t>(a)], children_[static_cast<std::size_t>(b)]);
    children_[static_cast<std::size_t>(a)]->childIndex_ = a;
    children_[static_cast<std::size_t>(b)]->childIndex_ = b;
    restampChildren();
}

// from[k] is the current index, counted from the start of the whole list, of the child that lands
// at first + k. For A B C D with first = 1 and from = {3, 1, 2} the result is A D B C.
void DisplayObjectContainer::permuteChildren(int first, const std::vector<int>& from) {
    settleChildren();
    const int size = static_cast<int>(from.size());
    // Subtracting instead of adding first and size keeps a large first from overflowing.
    if (first < 0 || size > numChildren() - first)
        throw std::invalid_argument("permuteChildren: range out of bounds");
    // Each index of the range must appear exactly once. A repeated one would move the same slot
    // twice and leave a null child, so the whole order is checked before anything moves.
    std::vector<bool> named(from.size(), false);
    for (const int at : from) {
        if (at < first || at >= first + size || named[static_cast<std::size_t>(at - first)])
            throw std::invalid_argument("permuteChildren: not an order of the range");
        named[static_cast<std::size_t>(at - first)] = true;
    }
    ChildList moved;
    moved.reserve(from.size());
    // Leaves null slots in children_ until the loop below refills them. The space was reserved
    // beforehand, so no allocation can fail in between.
    for (const int at : from) moved.push_back(std::move(children_[static_cast<std::size_t>(at)]));
    for (int k = 0; k < size; ++k) {
        auto& slot = children_[static_cast<std::size_t>(first + k)];
        slot = std::move(moved[static_cast<std::size_t>(k)]);
        if (from[static_cast<std::size_t>(k)] != first + k) slot->childIndex_ = first + k;
    }
    restampChildren();
}

// An object contains itself, and null gives false. The climb uses host_, so a button's states
// count as inside the button's ancestors.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* p = object; p; p = p->host_) {
        if (p == this) return true;
    }
    return false;
}

void DisplayObjectContainer::collectBounds(const Matrix& toSpace, bool withStroke, Rectangle& acc) const {
    settleChildren();
    if (const Graphics* g = graphicsOrNull(); g && !g->empty())
        acc = acc.unionWith(g->boundsUnder(toSpace, withStroke));
    for (const auto& c : children_) {
        // The child's own matrix applies first, then toSpace. visible() is not consulted, so
        // hidden children add to the bounds.
        c->collectBounds(Matrix::multiply(c->matrix(), toSpace), withStroke, acc);
    }
}

bool DisplayObjectContainer::hitTestLocal(const Point& local, bool shapeFlag) const {
    settleChildren();
    if (const Graphics* g = graphicsOrNull(); g && !g->empty()) {
        if (shapeFlag ? g->hitTest(local.x, local.y) : g->bounds(true).contains(local.x, local.y))
            return true;
    }
    for (const auto& c : children_) {
        const Matrix& m = c->matrix();
        if (m.determinant() == 0.0) continue;  // squashed flat: nothing to hit
        // The point is carried down one level at a time through the inverse of each child's
        // matrix.
        if (c->hitTestLocal(m.inverted().transformPoint(local), shapeFlag)) return true;
    }
    return false;
}

void DisplayObjectContainer::forEachChild(const std::function<void(DisplayObject&)>& fn) const {
    // The copy lets fn add or remove children and keeps them alive during the visit.
    ChildList copy = children();
    for (auto& c : copy) fn(*c);
}

// Lists a container before its descendants and siblings in list order, so objects further in front
// come later. Hidden children are skipped with everything below them, and this container itself is
// not tested.
std::vector<std::shared_ptr<DisplayObject>> DisplayObjectContainer::getObjectsUnderPoint(
    const Point& global) const {
    std::vector<std::shared_ptr<DisplayObject>> out;
    std::function<void(const DisplayObject&)> walk = [&](const DisplayObject& o) {
        auto* cont = dynamic_cast<const DisplayObjectContainer*>(&o);
        if (cont) {
            const Graphics* g = cont->graphicsOrNull();
            if (g && !g->empty() && o.hitTestPoint(global.x, global.y, true)) {
                // A container's own drawing counts as the container itself.
                out.push_back(std::const_pointer_cast<DisplayObject>(o.sharedFromThis()));
            }
            for (const auto& c : cont->children()) {
                if (c->visible()) walk(*c);
            }
        } else if (o.hitTestPoint(global.x, global.y, true)) {
            out.push_back(std::const_pointer_cast<DisplayObject>(o.sharedFromThis()));
        }
    };
    for (const auto& c : children()) {
        if (c->visible()) walk(*c);
    }
    return out;
}

namespace {

// True when the object's mask or scrollRect hides the global point.
bool clipsOut(const DisplayObject& o, const Point& global) {
    if (const auto& m = o.mask(); m && !m->hitTestPoint(global.x, global.y, true)) return true;
    if (const auto& r = o.scrollRect()) {
        Point local = o.globalToLocal(global);
        // The visible window starts at the object's own origin, whatever r->x is. With x = 10 and
        // width 100, local x 5 is tested as 15 against 10 to 110 and is inside, while local x 105
        // becomes 115 and is clipped.
        if (!Rectangle(r->x, r->y, r->width, r->height).contains(local.x + r->x, local.y + r->y)) return true;
    }
    return false;
}

// The cast is unchecked, so pass only objects known to be interactive.
std::shared_ptr<InteractiveObject> asInteractive(DisplayObject& o) {
    return std::static_pointer_cast<InteractiveObject>(o.sharedFromThis());
}

bool ownDrawingHit(const DisplayObjectContainer& c, const Point& global) {
    const Graphics* g = c.graphicsOrNull();
    if (!g || g->empty()) return false;
    Point local = c.globalToLocal(global);
    return g->hitTest(local.x, local.y);
}

// The pointer target inside `cont` (its own drawing and non-interactive children count as the
// container itself when it is mouse-enabled; a disabled one is transparent, but its interactive
// children still take hits).
std::shared_ptr<InteractiveObject> findTargetIn(DisplayObjectContainer& cont, const Point& global);

std::shared_ptr<InteractiveObject> findTarget(DisplayObject& o, const Point& global) {
    // Hiding or clipping an object takes its whole subtree out of the search. A null result lets
    // the caller try what lies behind.
    if (!o.visible() || clipsOut(o, global)) return nullptr;
    if (auto* button = dynamic_cast<SimpleButton*>(&o)) {
        return button->mouseEnabled() && button->hitTestPointer(global) ? asInteractive(o) : nullptr;
    }
    if (auto* cont = dynamic_cast<DisplayObjectContainer*>(&o)) return findTargetIn(*cont, global);
    if (auto* io = dynamic_cast<InteractiveObject*>(&o)) {
        return io->mouseEnabled() && o.hitTestPoint(global.x, global.y, true) ? asInteractive(o) : nullptr;
    }
    return nullptr;
}

std::shared_ptr<InteractiveObject> findTargetIn(DisplayObjectContainer& cont, const Point& global) {
    // With mouseChildren off the subtree acts as one target: a hit on any descendant's shape
    // yields the container, or nothing when it is disabled.
    if (!cont.mouseChildren()) {
        return cont.mouseEnabled() && cont.hitTestPoint(global.x, global.y, true) ? asInteractive(cont)
                                                                                  : nullptr;
    }
    const auto kids = cont.children();  // listeners are not called here, but stay safe
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        DisplayObject& child = **it;
        if (dynamic_cast<InteractiveObject*>(&child)) {
            if (auto t = findTarget(child, global)) return t;
        } else if (cont.mouseEnabled() && child.visible() && !clipsOut(child, global) &&
                   child.hitTestPoint(global.x, global.y, true)) {
            return asInteractive(cont);
        }
    }
    // The container's own drawing lies behind its children, so it is tried last.
    if (cont.mouseEnabled() && ownDrawingHit(cont, global)) return asInteractive(cont);
    return nullptr;
}

}  // namespace

std::shared_ptr<InteractiveObject> DisplayObjectContainer::pointerTargetAt(const Point& global) {
    // Starts inside this container: its own visibility, mask and scrollRect are not checked.
    auto t = findTargetIn(*this, global);
    // The stage takes the pointer where nothing else does.
    if (!t && isStage_) t = asInteractive(*this);
    return t;
}

}  // namespace platform

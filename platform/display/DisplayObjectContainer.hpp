#pragma once

#include "platform/display/InteractiveObject.hpp"

#include <climits>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class InteractiveObject;

// A display object with an ordered list of children (index 0 is drawn first, at the back).
// Adding a child that has a parent moves it. ADDED (bubbling) and REMOVED go to the child;
// ADDED_TO_STAGE / REMOVED_FROM_STAGE to the child and all its descendants when the subtree joins
// or leaves the stage. Index errors throw std::out_of_range, wrong arguments
// std::invalid_argument.
class DisplayObjectContainer : public InteractiveObject {
  public:
    using ChildList = std::vector<std::shared_ptr<DisplayObject>>;

    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    template <class T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        addChildImpl(child, numChildren());
        return child;
    }
    template <class T>
    std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, int index) {
        addChildImpl(child, index);
        return child;
    }
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child) {
        return removeChild(child.get());
    }
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    // Removes the children with indexes in [beginIndex, endIndex] (inclusive, as the
    // usual display API: the default removes all).
    void removeChildren(int beginIndex = 0, int endIndex = INT_MAX);

    DisplayObjectContainer* asContainer() override { return this; }
    const DisplayObjectContainer* asContainer() const override { return this; }

    int numChildren() const {
        settleChildren();
        return static_cast<int>(children_.size());
    }
    const std::shared_ptr<DisplayObject>& getChildAt(int index) const;
    // The first child with that name, or nullptr.
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    template <class T>
    std::shared_ptr<T> getChildByNameAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // Each child knows its place: constant time, however many children.
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const std::shared_ptr<DisplayObject>& child) const {
        return getChildIndex(child.get());
    }
    // Whether the child is at that place; one found there keeps it as its known place, so the next
    // look-up of it starts there (for a caller that tracks places itself).
    bool holdsChildAt(const DisplayObject* child, int index) const;
    // Only the children between the old and the new place shift.
    void setChildIndex(const DisplayObject* child, int index);
    void setChildIndex(const std::shared_ptr<DisplayObject>& child, int index) {
        setChildIndex(child.get(), index);
    }
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    void swapChildren(const std::shared_ptr<DisplayObject>& a, const std::shared_ptr<DisplayObject>& b) {
        swapChildren(a.get(), b.get());
    }
    void swapChildrenAt(int a, int b);
    // Gives the places [first, first + from.size()) a new order of the same children: place first + k
    // takes the child that stood at place from[k], each place of the range named once (else
    // std::invalid_argument and nothing moves). The children stay in the container: no events.
    void permuteChildren(int first, const std::vector<int>& from);
    // True for this container itself and for every object below it.
    bool contains(const DisplayObject* object) const;
    bool contains(const std::shared_ptr<DisplayObject>& object) const { return contains(object.get()); }

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool on) { mouseChildren_ = on; }
    bool tabChildren() const { return tabChildren_; }
    void setTabChildren(bool on) { tabChildren_ = on; }

    const ChildList& children() const {
        settleChildren();
        return children_;
    }
    // Changes whenever a child is added, removed, moved or renamed; never the same for two containers
    // or two states of one container in a run. What is cached from the child list keys on it.
    std::uint64_t childrenStamp() const { return childrenStamp_; }

    // Every visible leaf object (one without children of its own) whose shape holds the global
    // point, back to front.
    std::vector<std::shared_ptr<DisplayObject>> getObjectsUnderPoint(const Point& global) const;

    // The object that pointer events at the global point go to: the topmost visible,
    // mouse-enabled interactive object hit there (a container that does not let the pointer
    // reach its children takes the hit itself; masks and scrollRects clip), or nullptr.
    std::shared_ptr<InteractiveObject> pointerTargetAt(const Point& global);

    void collectBounds(const Matrix& toSpace, bool withStroke, Rectangle& acc) const override;
    bool hitTestLocal(const Point& local, bool shapeFlag) const override;
    void forEachChild(const std::function<void(DisplayObject&)>& fn) const override;

    // For a container that puts off work on its subtree until it is looked at: after this, the next
    // read of the child list (drawing, hit tests, bounds, lookups, places) first runs
    // applyPendingChildren. Every change of the list reads it first.
    void markChildrenPending() const { childrenPending_ = true; }

  protected:
    void addChildImpl(const std::shared_ptr<DisplayObject>& child, int index);
    virtual void applyPendingChildren() const {}
    void settleChildren() const {
        if (!childrenPending_) return;
        childrenPending_ = false;
        applyPendingChildren();
    }
    std::shared_ptr<DisplayObject> removeChildImpl(int index);

  private:
    friend class DisplayObject;
    void restampChildren() { childrenStamp_ = nextSerialNumber(); }
    // The places of the children in [from, to) written back to them.
    void renumberChildren(std::size_t from, std::size_t to);
    // The place of a child of this container: its stored place when that still holds it, else the
    // nearest place outward from there that does (stored again); -1 when the list does not hold it.
    int placeOf(const DisplayObject& child) const;

    ChildList children_;
    std::uint64_t childrenStamp_ = nextSerialNumber();
    mutable bool childrenPending_ = false;
    bool mouseChildren_ = true;
    bool tabChildren_ = true;
};

}  // namespace platform

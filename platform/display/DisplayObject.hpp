#pragma once

#include "platform/display/BitmapFilter.hpp"
#include "platform/display/SerialNumber.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "platform/geom/Matrix.hpp"
#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class DisplayObjectContainer;
class Graphics;
class MovieClip;
class SimpleButton;
class Stage;

// The base of everything in the display tree. Owned by std::shared_ptr; parent() and stage() are
// non-owning and cleared when the object leaves the tree.
class DisplayObject : public EventDispatcher {
  public:
    DisplayObject();
    ~DisplayObject() override;

    // The owning pointer to this object (empty when it is not shared-owned).
    std::shared_ptr<DisplayObject> sharedFromThis();
    std::shared_ptr<const DisplayObject> sharedFromThis() const;

    // This object as a container, without a cast (nullptr when it holds no children).
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }
    // This object as a clip with a timeline, without a cast (nullptr for any other kind).
    virtual MovieClip* asMovieClip() { return nullptr; }
    // This object as a button, without a cast (nullptr for any other kind).
    virtual SimpleButton* asButton() { return nullptr; }

    // Unique for the run, unlike the address.
    std::uint64_t serial() const { return serial_; }

    const std::string& name() const { return name_; }
    // Renaming a child gives its parent's child list a new stamp (lookups by name cached on it go stale).
    void setName(std::string name);

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    double scaleX() const {
        decompose();
        return scaleX_;
    }
    double scaleY() const {
        decompose();
        return scaleY_;
    }
    void setScaleX(double v);
    void setScaleY(double v);
    // Degrees, kept in (-180, 180].
    double rotation() const {
        decompose();
        return rotation_;
    }
    void setRotation(double degrees);
    // Size of the bounds in the parent's space; setting them scales the object.
    double width() const;
    double height() const;
    virtual void setWidth(double v);
    virtual void setHeight(double v);
    double alpha() const { return colorTransform_.alphaMultiplier; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);

    // The local transform (position, scale, rotation, skew).
    const Matrix& matrix() const;
    void setMatrix(const Matrix& m);
    // This object's transform combined with all its ancestors' (to the root's space).
    Matrix concatenatedMatrix() const;
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct);
    ColorTransform concatenatedColorTransform() const;

    // Filters are copied on read and on write: changing the returned list changes nothing.
    FilterList filters() const { return filters_; }
    void setFilters(FilterList filters);
    // The stored list, for the renderer (no copy).
    const FilterList& filtersRef() const { return filters_; }

    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> mask) { mask_ = std::move(mask); }
    bool cacheAsBitmap() const { return cacheAsBitmap_; }
    void setCacheAsBitmap(bool on) { cacheAsBitmap_ = on; }
    const std::string& blendMode() const { return blendMode_; }
    void setBlendMode(std::string mode) { blendMode_ = std::move(mode); }
    const std::optional<Rectangle>& scrollRect() const { return scrollRect_; }
    void setScrollRect(std::optional<Rectangle> r) { scrollRect_ = r; }

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage when this object is on the display list, else nullptr.
    Stage* stage() const;
    // On stage: the ancestor that is a direct child of the stage (the stage for itself);
    // off stage: the topmost ancestor.
    DisplayObject* root() const;
    // The object that places this one: the parent container, or the button of a button state.
    DisplayObject* host() const { return host_; }

    // Bounds of this object's content in the space of targetSpace (nullptr: this object's own
    // space). getBounds includes line thickness, getRect does not.
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    Rectangle getRect(const DisplayObject* targetSpace) const;
    Point localToGlobal(const Point& local) const;
    Point globalToLocal(const Point& global) const;
    // x, y in stage (global) coordinates. shapeFlag false: inside the bounds; true: on the drawn
    // shape of this object or of a descendant.
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;
    // The pointer position in this object's space (from the stage's pointer position).
    double mouseX() const;
    double mouseY() const;

    // --- for the tree, the renderer and the input code ---
    EventDispatcher* propagationParent() const override;
    // Adds to `acc` the bounds of this object's content under `toSpace` (a matrix from this
    // object's local space).
    virtual void collectBounds(const Matrix& toSpace, bool withStroke, Rectangle& acc) const;
    // Hit test at a point in local space.
    virtual bool hitTestLocal(const Point& local, bool shapeFlag) const;
    // Visits the objects this one places (children, button states).
    virtual void forEachChild(const std::function<void(DisplayObject&)>& fn) const;
    // The vector drawing of this object, if it has one.
    virtual const Graphics* graphicsOrNull() const { return nullptr; }
    bool isStage() const { return isStage_; }
    bool isOnStage() const { return stage() != nullptr; }
    // True once code changed the transform, colour or visibility: the timeline of the parent clip
    // then leaves those alone.
    bool transformTouchedByCode() const { return touchedByCode_; }
    // Asks the memory for what a move reads and writes (position, matrix, flags, parent), for a caller
    // about to move many objects in turn.
    void prefetchPlacement() const {
        const auto* first = reinterpret_cast<const char*>(&touchedByCode_);
        const auto* last = reinterpret_cast<const char*>(&matrix_ + 1) - 1;
        for (const char* p = first; p <= last; p += 64) __builtin_prefetch(p);
        __builtin_prefetch(last);
    }

  protected:
    // Sends ADDED_TO_STAGE / REMOVED_FROM_STAGE to `top` and every object below it.
    static void notifyStageChange(DisplayObject& top, bool added);
    bool isStage_ = false;

  private:
    // What a move of the object reads and writes, together in its first lines (a crowd of moving
    // sprites goes from one clip to the next, and each line a move touches is a fetch from memory).
    bool touchedByCode_ = false;
    mutable bool matrixDirty_ = false;
    bool visible_ = true;
    bool cacheAsBitmap_ = false;
    bool onStage_ = false;  // stage events already sent
    const std::uint64_t serial_ = nextSerialNumber();
    DisplayObjectContainer* parent_ = nullptr;
    double x_ = 0, y_ = 0;
    mutable Matrix matrix_;
    DisplayObject* host_ = nullptr;
    friend class DisplayObjectContainer;
    friend class SimpleButton;
    friend class MovieClip;
    friend class Stage;

    void touch() { touchedByCode_ = true; }
    void rebuildMatrix() const;
    // Used by timelines: sets the placement without marking it as changed by code. Inline: a playing clip
    // places every child of every frame, and most of them stand where the last frame put them.
    void applyPlacement(const Matrix& m, const ColorTransform& ct, const FilterList& filters, bool visible) {
        // Untouched by code, the position, scales and rotation were worked out from matrix_ by the last
        // placement (or are the defaults of the identity): the same matrix, bit for bit, gives them again.
        if (touchedByCode_ || matrixDirty_ || !sameBits(matrix_, m)) setMatrixInternal(m);
        colorTransform_ = ct;
        if (!(filters_.empty() && filters.empty()) && !(filters_ == filters)) filters_ = filters;
        visible_ = visible;
    }
    static bool sameBits(const Matrix& l, const Matrix& r) {
        const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
        return bits(l.a) == bits(r.a) && bits(l.b) == bits(r.b) && bits(l.c) == bits(r.c) &&
               bits(l.d) == bits(r.d) && bits(l.tx) == bits(r.tx) && bits(l.ty) == bits(r.ty);
    }
    void setMatrixInternal(const Matrix& m);
    // Works out the scales, rotation and skew of matrix_ when a placement left them to be worked out.
    void decompose() const {
        if (decompositionPending_) decomposeMatrix();
    }
    void decomposeMatrix() const;

    std::string name_;
    // Read through decompose(): a timeline moving a child every frame sets only its matrix, and the values
    // are worked out from it the first time they are asked for.
    mutable double scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    mutable double skew_ = 0;  // radians between the x-axis skew and the rotation (0 without skew)
    mutable bool decompositionPending_ = false;  // matrix_ is not dirty and the four above are stale
    ColorTransform colorTransform_;
    FilterList filters_;
    std::shared_ptr<DisplayObject> mask_;
    std::optional<Rectangle> scrollRect_;
    std::string blendMode_ = "normal";
    // Its place in parent_'s child list, or near it: a change of order writes only the moved child's
    // place, so a child passed by it may be off by the moves since; the container looks outward from
    // it (and stores the place found) when it does not hold the child.
    mutable int childIndex_ = -1;
};

}  // namespace platform

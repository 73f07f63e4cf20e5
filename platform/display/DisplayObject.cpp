/*
 * Holds an object's placement in two forms, a matrix and the separate position, scales, rotation
 * and skew, and converts between them only when the other form is asked for. A new matrix leaves
 * the parts pending, while a new scale or rotation settles pending parts first and then marks the
 * matrix dirty, so the two flags are not set together. Global-space queries climb host_ and
 * combine matrices, and the size, bounds and hit-test methods rest on the virtual collectBounds
 * and hitTestLocal. Stage events for a subtree are sent from here too, with onStage_ recording
 * which objects have been told.
 */
#include "platform/display/DisplayObject.hpp"

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Stage.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

// Rotation in degrees to (-180, 180].
double normalizeDegrees(double deg) {
    if (!std::isfinite(deg)) return 0.0;
    // fmod keeps the sign and leaves r between -360 and 360, so one correction is enough: 270
    // becomes -90, and -180 becomes 180.
    double r = std::fmod(deg, 360.0);
    if (r > 180.0) r -= 360.0;
    if (r <= -180.0) r += 360.0;
    return r;
}

// Used on the difference of two atan2 results, which can be up to a full turn apart.
double normalizeRadians(double rad) {
    double r = std::fmod(rad, 2 * std::numbers::pi);
    if (r > std::numbers::pi) r -= 2 * std::numbers::pi;
    if (r <= -std::numbers::pi) r += 2 * std::numbers::pi;
    return r;
}

// Exact values for quarter turns so that 90-degree rotations give clean matrices.
void cosSinDegrees(double deg, double& c, double& s) {
    double q = deg / 90.0;
    // The library cosine of pi/2 is a tiny non-zero number, hence the table. For -90, q is -1, k
    // becomes 3 after the wrap, and the result is c = 0, s = -1.
    if (q == std::floor(q)) {
        long k = static_cast<long>(q) % 4;
        if (k < 0) k += 4;
        static const double kc[4] = {1, 0, -1, 0}, ks[4] = {0, 1, 0, -1};
        c = kc[k];
        s = ks[k];
        return;
    }
    c = std::cos(deg * kDegToRad);
    s = std::sin(deg * kDegToRad);
}

}  // namespace

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() = default;

std::shared_ptr<DisplayObject> DisplayObject::sharedFromThis() {
    // lock() gives an empty pointer where shared_from_this() would throw.
    auto w = weak_from_this().lock();
    return std::static_pointer_cast<DisplayObject>(w);
}

std::shared_ptr<const DisplayObject> DisplayObject::sharedFromThis() const {
    auto w = weak_from_this().lock();
    return std::static_pointer_cast<const DisplayObject>(w);
}

// Non-finite values are ignored by the transform setters: one NaN would poison every position
// computed from the object.
void DisplayObject::setX(double v) {
    if (!std::isfinite(v)) return;
    touch();
    // The translation does not depend on scale or rotation, so a clean matrix is patched in place
    // and a pending decomposition stays valid. A dirty matrix picks up x_ when it is rebuilt.
    if (!matrixDirty_) matrix_.tx = v;
    x_ = v;
}

void DisplayObject::setY(double v) {
    if (!std::isfinite(v)) return;
    touch();
    if (!matrixDirty_) matrix_.ty = v;
    y_ = v;
}

void DisplayObject::setScaleX(double v) {
    if (!std::isfinite(v)) return;
    touch();
    // Must come before the write: a decomposition still pending would later overwrite the new
    // scale, and the rebuild needs the other parts to be current.
    decompose();
    scaleX_ = v;
    matrixDirty_ = true;
}

void DisplayObject::setScaleY(double v) {
    if (!std::isfinite(v)) return;
    touch();
    decompose();
    scaleY_ = v;
    matrixDirty_ = true;
}

void DisplayObject::setRotation(double degrees) {
    if (!std::isfinite(degrees)) return;
    touch();
    decompose();
    rotation_ = normalizeDegrees(degrees);
    matrixDirty_ = true;
}

void DisplayObject::setAlpha(double v) {
    // Only NaN is refused; values outside 0 to 1 are stored as given.
    if (std::isnan(v)) return;
    touch();
    colorTransform_.alphaMultiplier = v;
}

void DisplayObject::setVisible(bool v) {
    touch();
    visible_ = v;
}

// The x axis (a, b) comes from the rotation alone and the y axis (c, d) from rotation plus skew.
// With scales 2 and 3, rotation 90 and no skew, the linear part is a = 0, b = 2, c = -3, d = 0.
void DisplayObject::rebuildMatrix() const {
    decompose();
    double cy, sy;  // the y-axis skew is the rotation
    cosSinDegrees(rotation_, cy, sy);
    double cx = cy, sx = sy;
    if (skew_ != 0.0) {
        double skx = rotation_ * kDegToRad + skew_;
        cx = std::cos(skx);
        sx = std::sin(skx);
    }
    matrix_ = Matrix(scaleX_ * cy, scaleX_ * sy, -scaleY_ * sx, scaleY_ * cx, x_, y_);
    matrixDirty_ = false;
}

const Matrix& DisplayObject::matrix() const {
    if (matrixDirty_) rebuildMatrix();
    return matrix_;
}

// Does not call touch(), so timelines can place an object without claiming it for code. x_ and y_
// are copied at once because their getters do not go through decompose().
void DisplayObject::setMatrixInternal(const Matrix& m) {
    matrix_ = m;
    matrixDirty_ = false;
    x_ = m.tx;
    y_ = m.ty;
    decompositionPending_ = true;
}

void DisplayObject::decomposeMatrix() const {
    // Only the linear part is read: setX and setY may have moved matrix_ since it was set.
    const Matrix& m = matrix_;
    decompositionPending_ = false;
    // Scales come out non-negative, so a mirror shows up as rotation and skew: a = -1, d = 1 gives
    // scales of 1, rotation 180 and a skew of pi, which rebuilds to the same flip.
    scaleX_ = std::sqrt(m.a * m.a + m.b * m.b);
    scaleY_ = std::sqrt(m.c * m.c + m.d * m.d);
    double skewY = (m.a == 0 && m.b == 0) ? 0.0 : std::atan2(m.b, m.a);
    // A zero y axis has no direction, so it borrows that of the x axis and the skew becomes 0.
    double skewX = (m.c == 0 && m.d == 0) ? skewY : std::atan2(-m.c, m.d);
    rotation_ = normalizeDegrees(skewY / kDegToRad);
    skew_ = normalizeRadians(skewX - skewY);
    // Rounding noise would otherwise keep rebuildMatrix off its exact quarter-turn path and
    // setWidth off its direct one.
    if (std::abs(skew_) < 1e-12) skew_ = 0.0;
}

void DisplayObject::setMatrix(const Matrix& m) {
    if (!std::isfinite(m.a) || !std::isfinite(m.b) || !std::isfinite(m.c) || !std::isfinite(m.d) ||
        !std::isfinite(m.tx) || !std::isfinite(m.ty)) {
        return;
    }
    touch();
    setMatrixInternal(m);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    // Goes from the inside out, and along host_ rather than parent_, so that a button's state also
    // gets the button's transform.
    for (const DisplayObject* p = host_; p; p = p->host_) m.concat(p->matrix());
    return m;
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
    touch();
    colorTransform_ = ct;
}

ColorTransform DisplayObject::concatenatedColorTransform() const {
    ColorTransform ct = colorTransform_;
    for (const DisplayObject* p = host_; p; p = p->host_) ct.concat(p->colorTransform_);
    return ct;
}

void DisplayObject::setFilters(FilterList filters) {
    touch();
    filters_ = std::move(filters);
}

void DisplayObject::setName(std::string name) {
    name_ = std::move(name);
    if (parent_) parent_->restampChildren();
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->host_) o = o->host_;
    return o->isStage_ ? static_cast<Stage*>(const_cast<DisplayObject*>(o)) : nullptr;
}

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->host_ && !o->host_->isStage_) o = o->host_;
    return const_cast<DisplayObject*>(o);
}

EventDispatcher* DisplayObject::propagationParent() const {
    return host_;
}

// Without an override an object has no extent: width and height are 0, and setting them does
// nothing.
void DisplayObject::collectBounds(const Matrix&, bool, Rectangle&) const {}

bool DisplayObject::hitTestLocal(const Point&, bool) const {
    return false;
}

void DisplayObject::forEachChild(const std::function<void(DisplayObject&)>&) const {}

double DisplayObject::width() const {
    Rectangle acc;
    collectBounds(matrix(), true, acc);
    return acc.width;
}

double DisplayObject::height() const {
    Rectangle acc;
    collectBounds(matrix(), true, acc);
    return acc.height;
}

void DisplayObject::setWidth(double v) {
    Rectangle local;
    collectBounds(Matrix(), true, local);
    if (local.width <= 0) return;
    decompose();
    // Without rotation or skew the scale follows from the local width, which works even from a
    // scale of 0 and keeps a mirror: local width 50, scaleX -1 and v = 100 give scaleX -2.
    if (rotation_ == 0 && skew_ == 0) {
        setScaleX((scaleX_ < 0 ? -v : v) / local.width);
    } else {
        // Here both scales contribute to the width, so scaleX is multiplied by the ratio of wanted
        // to current width.
        double current = width();
        if (current > 0) setScaleX(scaleX_ * v / current);
    }
}

void DisplayObject::setHeight(double v) {
    Rectangle local;
    collectBounds(Matrix(), true, local);
    if (local.height <= 0) return;
    decompose();
    if (rotation_ == 0 && skew_ == 0) {
        setScaleY((scaleY_ < 0 ? -v : v) / local.height);
    } else {
        double current = height();
        if (current > 0) setScaleY(scaleY_ * v / current);
    }
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    Matrix m;
    if (targetSpace && targetSpace != this) {
        m = concatenatedMatrix();
        // Goes up to global space, then down into the target's space through its inverse.
        m.concat(targetSpace->concatenatedMatrix().inverted());
    }
    Rectangle acc;
    collectBounds(m, true, acc);
    return acc;
}

Rectangle DisplayObject::getRect(const DisplayObject* targetSpace) const {
    Matrix m;
    if (targetSpace && targetSpace != this) {
        m = concatenatedMatrix();
        m.concat(targetSpace->concatenatedMatrix().inverted());
    }
    Rectangle acc;
    collectBounds(m, false, acc);
    return acc;
}

Point DisplayObject::localToGlobal(const Point& local) const {
    return concatenatedMatrix().transformPoint(local);
}

Point DisplayObject::globalToLocal(const Point& global) const {
    return concatenatedMatrix().inverted().transformPoint(global);
}

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
    if (!shapeFlag) {
        Rectangle acc;
        // The box is aligned to the global axes, so a rotated object also answers in the empty
        // corners around it.
        collectBounds(concatenatedMatrix(), true, acc);
        return acc.contains(x, y);
    }
    Matrix m = concatenatedMatrix();
    if (m.determinant() == 0.0) return false;  // squashed flat: nothing to hit
    return hitTestLocal(m.inverted().transformPoint({x, y}), true);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    Rectangle a, b;
    collectBounds(concatenatedMatrix(), true, a);
    other.collectBounds(other.concatenatedMatrix(), true, b);
    return a.intersects(b);
}

double DisplayObject::mouseX() const {
    Stage* s = stage();
    return s ? globalToLocal({s->pointerX(), s->pointerY()}).x : 0.0;
}

double DisplayObject::mouseY() const {
    Stage* s = stage();
    return s ? globalToLocal({s->pointerX(), s->pointerY()}).y : 0.0;
}

namespace {

// Calls fn on the object and everything below it, each object before its children.
template <class Fn>
void forTree(DisplayObject& o, const Fn& fn) {
    fn(o);
    if (const DisplayObjectContainer* c = o.asContainer()) {
        for (const auto& child : c->children()) forTree(*child, fn);
    } else {
        o.forEachChild([&](DisplayObject& child) { forTree(child, fn); });  // a button's states
    }
}

}  // namespace

void DisplayObject::notifyStageChange(DisplayObject& top, bool added) {
    const std::string_view type = added ? Event::ADDED_TO_STAGE : Event::REMOVED_FROM_STAGE;
    bool heard = false;
    // An ancestor's listener counts as well, since host_ is the path events propagate along.
    for (const DisplayObject* o = top.host_; o && !heard; o = o->host_) heard = o->hasEventListener(type);
    forTree(top, [&](DisplayObject& o) { heard = heard || o.hasEventListener(type); });
    if (!heard) {
        // Nobody listens to these events here: only the flags change (no listener runs meanwhile).
        forTree(top, [added](DisplayObject& o) {
            if (added) {
                if (!o.onStage_ && o.stage()) o.onStage_ = true;
            } else {
                o.onStage_ = false;
            }
        });
        return;
    }
    struct Node {
        DisplayObject* raw;
        // Keeps a shared-owned object alive while listeners of earlier entries run, so raw stays
        // usable.
        std::shared_ptr<EventDispatcher> keep;
    };
    std::vector<Node> list;
    // Nothing runs until the list is complete.
    forTree(top, [&list](DisplayObject& o) { list.push_back(Node{&o, o.weak_from_this().lock()}); });
    for (Node& n : list) {
        DisplayObject* o = n.raw;
        if (added) {
            // Tested again for each entry, because an earlier listener may have detached the
            // object or had it notified already. The flag is set before the dispatch so that a
            // nested call does not send the event twice.
            if (!o->onStage_ && o->stage()) {
                o->onStage_ = true;
                Event e(Event::ADDED_TO_STAGE);
                o->dispatchEvent(e);
            }
        } else if (o->onStage_) {
            o->onStage_ = false;
            Event e(Event::REMOVED_FROM_STAGE);
            o->dispatchEvent(e);
        }
    }
}

}  // namespace platform

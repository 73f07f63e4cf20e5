/*
 * Holds the map sprites of one battle in a depth-sorted container and answers whether a position,
 * with its bounds, lies on the screen. The layer registers itself in the running battle when
 * constructed, init then adds the depth manager, and destroy undoes both. The screen tests and the
 * shifts share the same side pairs, so a shift is 0 exactly when the matching test passes.
 */
#include "brast/lvld/sprites/SpritesLayer.hpp"

#include "brast/lvld/Battle.hpp"
#include "tools/Tools.hpp"
#include "tools/system/ScreenInfo.hpp"

#include <stdexcept>

namespace brast::lvld::sprites {

SpritesLayer::SpritesLayer()
    : battle_(Battle::running() ? Battle::running()->weakFromThis() : std::weak_ptr<Battle>()) {
    if (auto b = battle_.lock()) {
        // A throw here leaves the other layer registered: the destructor does not run for an
        // object whose constructor failed.
        if (b->spritesLayer != nullptr) throw std::logic_error("singleton");
        b->spritesLayer = this;
    }
    setMouseEnabled(false);
}

SpritesLayer::~SpritesLayer() {
    if (auto b = battle_.lock(); b && b->spritesLayer == this) b->spritesLayer = nullptr;
}

SpritesLayer* SpritesLayer::getCurrent() {
    Battle* b = Battle::running();
    return b ? b->spritesLayer : nullptr;
}

void SpritesLayer::init() {
    depthMgr_ = std::make_unique<tools::lvld::IncrementalDepthMgr>(*this);
    depthMgr_->putOffMoves();
}

void SpritesLayer::applyPendingChildren() const {
    if (depthMgr_) depthMgr_->settle();
}

void SpritesLayer::setChildrenInteractive(bool on) {
    setMouseChildren(on);
}

// The layer's own x turns px into a screen position. With x() = -150, px = 100, a = -20 and b = 20
// the span is -70 to -30: off screen at margin 0, just on it at margin 30.
bool SpritesLayer::isOnScreenX(double px, double a, double b, double margin) const {
    const double v = px + x();
    return v + b >= -margin && v + a <= tools::system::ScreenInfo::screenSizeInLayout().x + margin;
}

bool SpritesLayer::isOnScreenY(double py, double a, double b, double margin) const {
    const double v = py + y();
    return v + b >= -margin && v + a <= tools::system::ScreenInfo::screenSizeInLayout().y + margin;
}

namespace {
// The (a, b) pairs of each axis: the bounds' sides, swapped when the whole bounds must be inside.
struct Sides {
    double ax = 0, bx = 0, ay = 0, by = 0;
};
// Without bounds all sides stay 0, so the position is tested as a single point.
Sides sidesOf(const std::optional<platform::Rectangle>& bounds, bool whole) {
    Sides s;
    if (!bounds) return s;
    const double left = bounds->x, right = bounds->x + bounds->width;
    const double top = bounds->y, bottom = bounds->y + bounds->height;
    if (whole)
        s = {right, left, bottom, top};
    else
        s = {left, right, top, bottom};
    return s;
}
}  // namespace

bool SpritesLayer::isOnScreen(const platform::Point& p, const std::optional<platform::Rectangle>& bounds,
                              double margin, bool whole) const {
    const Sides s = sidesOf(bounds, whole);
    return isOnScreenX(p.x, s.ax, s.bx, margin) && isOnScreenY(p.y, s.ay, s.by, margin);
}

// On an 800 wide screen with margin 0, a = -20 and b = 20, v = 850 gives -30 and v = -50 gives 30.
// With swapped sides and bounds too large for the screen both tests fail, and the last line lines
// up the left or top side.
double SpritesLayer::shift(double v, double a, double b, double margin, double screen) {
    const bool first = v + b >= -margin;
    const bool second = v + a <= screen + margin;
    if (first && second) return 0;
    if (first) return -(v + a - (screen + margin));
    return -(v + b + margin);
}

double SpritesLayer::offScreenShiftX(double px, double a, double b, double margin) const {
    return shift(px + x(), a, b, margin, tools::system::ScreenInfo::screenSizeInLayout().x);
}

double SpritesLayer::offScreenShiftY(double py, double a, double b, double margin) const {
    return shift(py + y(), a, b, margin, tools::system::ScreenInfo::screenSizeInLayout().y);
}

platform::Point SpritesLayer::offScreenShift(const platform::Point& p,
                                             const std::optional<platform::Rectangle>& bounds, double margin,
                                             bool whole) const {
    const Sides s = sidesOf(bounds, whole);
    return {offScreenShiftX(p.x, s.ax, s.bx, margin), offScreenShiftY(p.y, s.ay, s.by, margin)};
}

void SpritesLayer::destroy() {
    const auto b = battle_.lock();
    if (!b || b->spritesLayer != this) throw std::logic_error("singleton");
    // Cleared before the teardown, so the destructor later finds nothing of its own to unregister
    // and a new layer can be made.
    b->spritesLayer = nullptr;
    if (depthMgr_) depthMgr_->destroy();
    depthMgr_.reset();
    tools::Tools::destroyDO(sharedFromThis());
}

}  // namespace brast::lvld::sprites

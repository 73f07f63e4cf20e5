/*
 * Holds the stage size, frame rate, pointer position and a single drag. beginDrag measures from
 * the stored pointer position, so setPointerPosition has to come first; later movement arrives
 * through updateDrag, which does not store the position it is given.
 */
#include "platform/display/Stage.hpp"

#include "platform/display/Sprite.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

Stage::Stage(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    isStage_ = true;
    onStage_ = true;
    setName("stage");
}

Stage::~Stage() {
    // Children outlive the stage only as off-stage objects.
    std::function<void(DisplayObject&)> clear = [&](DisplayObject& o) {
        o.onStage_ = false;
        o.forEachChild(clear);
    };
    forEachChild(clear);
}

void Stage::setStageSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Compared after clamping, so going from width 0 to -5 sends no RESIZE.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    Event e(Event::RESIZE);
    dispatchEvent(e);
}

void Stage::setFrameRate(double fps) {
    if (!std::isfinite(fps)) return;
    frameRate_ = std::clamp(fps, 0.01, 1000.0);
}

void Stage::setPointerPosition(double x, double y) {
    pointerX_ = x;
    pointerY_ = y;
}

void Stage::beginDrag(Sprite& sprite, bool lockCenter, std::optional<Rectangle> bounds) {
    auto shared = std::dynamic_pointer_cast<Sprite>(sprite.sharedFromThis());
    if (!shared) return;
    drag_.sprite = shared;
    drag_.bounds = bounds;
    Point pointer{pointerX_, pointerY_};
    if (auto* p = sprite.parent()) pointer = p->globalToLocal(pointer);
    // The offset is in the parent's space: a sprite at x 50 grabbed at 60 gets -10, and moving the
    // pointer to 75 puts it at 65.
    drag_.offset = lockCenter ? Point{} : Point{sprite.x() - pointer.x, sprite.y() - pointer.y};
    updateDrag(pointerX_, pointerY_);
}

void Stage::endDrag(Sprite& sprite) {
    // A sprite that is not the one being dragged cannot end the drag.
    if (drag_.sprite.lock().get() == &sprite) drag_ = Drag{};
}

void Stage::updateDrag(double x, double y) {
    auto sprite = drag_.sprite.lock();
    if (!sprite) return;
    Point pointer{x, y};
    if (auto* p = sprite->parent()) pointer = p->globalToLocal(pointer);
    double nx = pointer.x + drag_.offset.x, ny = pointer.y + drag_.offset.y;
    if (drag_.bounds) {
        const Rectangle& b = *drag_.bounds;
        // std::clamp needs low <= high, so the edges are ordered first in case the rectangle has a
        // negative size.
        nx = std::clamp(nx, std::min(b.left(), b.right()), std::max(b.left(), b.right()));
        ny = std::clamp(ny, std::min(b.top(), b.bottom()), std::max(b.top(), b.bottom()));
    }
    sprite->setX(nx);
    sprite->setY(ny);
}

}  // namespace platform

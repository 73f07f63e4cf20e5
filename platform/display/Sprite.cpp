/*
 * Forwards dragging to the stage, which holds the drag state; for a sprite off the stage both
 * calls do nothing.
 */
#include "platform/display/Sprite.hpp"

#include "platform/display/Stage.hpp"

namespace platform {

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

void Sprite::startDrag(bool lockCenter, std::optional<Rectangle> bounds) {
    if (Stage* s = stage()) s->beginDrag(*this, lockCenter, bounds);
}

void Sprite::stopDrag() {
    if (Stage* s = stage()) s->endDrag(*this);
}

}  // namespace platform

/*
 * Keeps one aim marker reachable through two statics: the constructor sets the plain pointer
 * current_, and init adds the owning held_. Between init and destroy, showIn and takeOff only move
 * the clip in and out of a layer; the marker itself stays alive.
 */
#include "brast/lvld/sprites/ballista/BaseShootTarget.hpp"

#include "brast/lvld/AMapContainer.hpp"

#include <stdexcept>

namespace brast::lvld::sprites::ballista {

BaseShootTarget::BaseShootTarget(std::string contentClassString, int startCaseX, int startCaseY,
                                 const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : ASprite(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {
    // A fake marker takes the single place too. Throwing before the assignment leaves the first
    // marker registered.
    if (current_) throw std::logic_error("singleton");
    current_ = this;
    offsetInCase_ = 0.5;
}

BaseShootTarget::~BaseShootTarget() {
    // An old marker can outlive its destroy while a newer one is registered; the comparison keeps
    // the newer one in place.
    if (current_ == this) current_ = nullptr;
}

std::shared_ptr<BaseShootTarget> BaseShootTarget::getCurrentShared() {
    return current_ ? std::static_pointer_cast<BaseShootTarget>(current_->shared_from_this()) : nullptr;
}

void BaseShootTarget::resetAll() {
    // Moved to a local, the marker is released only on return, when both statics are already
    // empty.
    auto held = std::move(held_);
    current_ = nullptr;
}

void BaseShootTarget::init() {
    // Nothing is sorted into the sprites layer: the clip is taken off the display until aiming starts.
    container.reset();
    ASprite::init();
    takeOff();
    if (!fake()) held_ = std::static_pointer_cast<BaseShootTarget>(shared_from_this());
}

void BaseShootTarget::setCell(int column, int row, bool /*reposition*/) {
    if (!displayClip()) return;
    // With the offset of 0.5, column 3 gives 3.5 cell widths, the middle of that cell.
    displayClip()->setX((column + offsetInCase_) * AMapContainer::cellWidth);
    displayClip()->setY((row + offsetInCase_) * AMapContainer::cellHeight);
}

void BaseShootTarget::showIn(const std::shared_ptr<platform::DisplayObjectContainer>& layer) {
    if (displayClip() && layer && displayClip()->parent() != layer.get()) layer->addChild(displayClip());
}

void BaseShootTarget::takeOff() {
    if (!displayClip()) return;
    if (auto* parent = displayClip()->parent()) parent->removeChild(displayClip().get());
}

bool BaseShootTarget::isShown() const {
    return displayClip() && displayClip()->parent() != nullptr;
}

void BaseShootTarget::destroy(DestroyReason reason) {
    if (destroyReason) return;
    // held_ may be the last owner, so this reference keeps the object alive through
    // ASprite::destroy.
    auto keep = shared_from_this();
    if (current_ == this) current_ = nullptr;
    if (held_.get() == this) held_.reset();
    ASprite::destroy(reason);
}

}  // namespace brast::lvld::sprites::ballista

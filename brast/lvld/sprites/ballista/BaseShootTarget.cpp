#include "brast/lvld/sprites/ballista/BaseShootTarget.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/Battle.hpp"

#include <stdexcept>

namespace brast::lvld::sprites::ballista {

namespace {

// The battle's marker; it lives until it is destroyed (the level's clean-up) or the battle ends.
struct Marker {
    BaseShootTarget* current = nullptr;
    std::shared_ptr<BaseShootTarget> held;
};

Marker* markerOf(const std::weak_ptr<rules::BattleParts>& battle) {
    auto b = battle.lock();
    return b ? &b->part<Marker>() : nullptr;
}

}  // namespace

BaseShootTarget::BaseShootTarget(std::string contentClassString, int startCaseX, int startCaseY,
                                 const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : ASprite(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {
    if (Battle* b = Battle::running()) {
        auto& marker = b->part<Marker>();
        if (marker.current) throw std::logic_error("singleton");
        marker.current = this;
        battle_ = b->weakFromThis();
    }
    offsetInCase_ = 0.5;
}

BaseShootTarget::~BaseShootTarget() {
    if (auto* m = markerOf(battle_); m && m->current == this) m->current = nullptr;
}

BaseShootTarget* BaseShootTarget::getCurrent() {
    const auto* m = Battle::runningPart<Marker>();
    return m ? m->current : nullptr;
}

std::shared_ptr<BaseShootTarget> BaseShootTarget::getCurrentShared() {
    auto* current = getCurrent();
    return current ? std::static_pointer_cast<BaseShootTarget>(current->shared_from_this()) : nullptr;
}

void BaseShootTarget::resetAll() {
    auto* m = Battle::runningPart<Marker>();
    if (!m) return;
    auto held = std::move(m->held);
    m->current = nullptr;
}

void BaseShootTarget::init() {
    // Nothing is sorted into the sprites layer: the clip is taken off the display until aiming starts.
    container.reset();
    ASprite::init();
    takeOff();
    if (auto* m = markerOf(battle_); m && !fake())
        m->held = std::static_pointer_cast<BaseShootTarget>(shared_from_this());
}

void BaseShootTarget::setCell(int column, int row, bool /*reposition*/) {
    if (!displayClip()) return;
    displayClip()->setX((column + offsetInCase_) * AMapContainer::layout().cellWidth);
    displayClip()->setY((row + offsetInCase_) * AMapContainer::layout().cellHeight);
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
    auto keep = shared_from_this();
    if (auto* m = markerOf(battle_)) {
        if (m->current == this) m->current = nullptr;
        if (m->held.get() == this) m->held.reset();
    }
    ASprite::destroy(reason);
}

}  // namespace brast::lvld::sprites::ballista

/*
 * Runs the life of a short clip by counting a clock's events. init places the clip and subscribes
 * it to the current level, and toReplayMode moves the same count over to a replay's events. The
 * first event past the duration calls destroyEffect, which drops the subscriptions, the clip's
 * hold on itself and its place on the display.
 */
#include "brast/lvld/sprites/effects/AGfxEffect.hpp"

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/sprites/ASprite.hpp"
#include "brast/lvld/sprites/SpritesLayer.hpp"
#include "tools/events/LvlDEvent.hpp"

#include <stdexcept>

namespace brast::lvld::sprites::effects {

AGfxEffect::~AGfxEffect() = default;

void AGfxEffect::subscribeClock() {
    // Dropping the old subscriptions first keeps a clip that is started again from listening to
    // two sources.
    unsubscribeAll();
    auto* clock = ALvlD::getCurrent();
    if (!clock) return;
    if (!onTick_) onTick_ = platform::bindListener(this, &AGfxEffect::onTick);
    clock->addEventListener(tools::events::LvlDEvent::DO_ACTION, onTick_);
    // The level's clean-up ends an effect still showing, so that none outlives its map.
    if (!onCleared_) onCleared_ = platform::bindListener(this, &AGfxEffect::destroyEffect);
    clock->addEventListener(tools::events::LvlDEvent::DESTROY_ASPRITES, onCleared_);
    source_ = std::static_pointer_cast<platform::EventDispatcher>(clock->shared_from_this());
    // With this self-reference the clip needs no outside owner; destroyEffect gives it up.
    self_ = std::static_pointer_cast<AGfxEffect>(sharedFromThis());
}

void AGfxEffect::unsubscribeAll() {
    if (auto s = source_.lock(); s && onTick_) {
        // The held source may be the level or a replay, so the tick listener is removed under both
        // event names.
        s->removeEventListener(tools::events::LvlDEvent::DO_ACTION, onTick_);
        s->removeEventListener(ASprite::REPLAY_ACTION, onTick_);
        if (onCleared_) s->removeEventListener(tools::events::LvlDEvent::DESTROY_ASPRITES, onCleared_);
    }
    source_.reset();
}

void AGfxEffect::init(double atX, double atY) {
    ticksShown = 0;
    setX(atX);
    setY(atY);
    subscribeClock();
}

void AGfxEffect::toReplayMode(const std::shared_ptr<platform::EventDispatcher>& replay) {
    if (auto* layer = SpritesLayer::getCurrent()) layer->addChild(sharedFromThis());
    unsubscribeAll();
    if (replay) {
        if (!onTick_) onTick_ = platform::bindListener(this, &AGfxEffect::onTick);
        replay->addEventListener(ASprite::REPLAY_ACTION, onTick_);
        source_ = replay;
        self_ = std::static_pointer_cast<AGfxEffect>(sharedFromThis());
    }
}

void AGfxEffect::showAt(ASprite& /*sprite*/) {
    throw std::logic_error("override this");
}

void AGfxEffect::onTick(platform::Event& /*event*/) {
    ++ticksShown;
    // With a duration of 10, ticks 1 to 10 keep the clip and the 11th ends it.
    if (ticksShown > duration) destroyEffect();
}

void AGfxEffect::destroyEffect() {
    if (destroyed_) return;
    destroyed_ = true;
    // Moved to a local, so that the object lasts until the method returns even if the parent held
    // the only other reference.
    auto keep = std::move(self_);
    unsubscribeAll();
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace brast::lvld::sprites::effects

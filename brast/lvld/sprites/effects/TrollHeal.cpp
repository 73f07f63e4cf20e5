/*
 * Hangs a healing animation on a monster's clip and pays out a total in equal steps while it
 * plays. The duration comes from the art, so setTotalHeal must run after onArtReady.
 */
#include "brast/lvld/sprites/effects/TrollHeal.hpp"

#include "brast/lvld/sprites/monsters/AMonster.hpp"

namespace brast::lvld::sprites::effects {

void TrollHeal::onArtReady() {
    auto* body = dynamic_cast<platform::MovieClip*>(getChildByName("mcContent").get());
    duration = body ? body->totalFrames() : totalFrames();
}

void TrollHeal::showAt(ASprite& monster) {
    auto* m = dynamic_cast<monsters::AMonster*>(&monster);
    auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(monster.content());
    if (!m || !box) {
        destroyEffect();
        return;
    }
    ticksShown = 0;
    // The target is held weakly, so the effect does not keep the monster alive.
    target_ = std::static_pointer_cast<monsters::AMonster>(m->shared_from_this());
    setX(0);
    setY(0);
    box->addChild(sharedFromThis());
    subscribeClock();
}

void TrollHeal::setTotalHeal(double total) {
    // A total of 100 over 40 ticks gives 100 * 2 / 40 = 5 per step. Without a duration nothing is
    // healed.
    healPerStep_ = duration > 0 ? total * HEAL_EVERY / duration : 0;
}

void TrollHeal::onTick(platform::Event& event) {
    auto target = target_.lock();
    if (!target || target->isDead() || !target->content() || target->destroyReason) {
        destroyEffect();
        return;
    }
    AGfxEffect::onTick(event);
    // Fetched again because the base tick may end the effect, and destroyEffect empties target_.
    target = target_.lock();
    if (target && ticksShown % HEAL_EVERY == 0) target->heal(healPerStep_);
}

void TrollHeal::destroyEffect() {
    target_.reset();
    AGfxEffect::destroyEffect();
}

}  // namespace brast::lvld::sprites::effects

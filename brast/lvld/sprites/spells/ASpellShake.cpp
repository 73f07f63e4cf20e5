/*
 * Gathers the shake points and the view container when the spell starts, and returns the container
 * to (0, 0) when the spell leaves its default state or is destroyed. The container is held weakly,
 * so putBack does nothing once it is gone or if init never ran.
 */
#include "brast/lvld/sprites/spells/ASpellShake.hpp"

#include "brast/rules/MathGdrValues.hpp"
#include "platform/display/MovieClip.hpp"

namespace brast::lvld::sprites::spells {

std::vector<std::pair<int, int>> ASpellShake::shakeList() const {
    return rules::MathGdrValues::shakeOffsets();
}

std::shared_ptr<platform::DisplayObject> ASpellShake::shakeTarget() const {
    // An override wins over the shot layer's parent; with neither, the result is null.
    if (auto t = shakeTargetOverride.lock()) return t;
    if (auto layer = shoots::AShoot::battleState().shotLayer.lock())
        if (auto* parent = layer->parent()) return parent->sharedFromThis();
    return nullptr;
}

void ASpellShake::init() {
    shakePoints = shakeList();
    shakeTarget_ = shakeTarget();
    ASpell::init();
}

void ASpellShake::stateDefault() {
    ASpell::stateDefault();
    // destroy has already put the view back in this case.
    if (destroyReason) return;
    // The base step may have switched to another state function.
    if (!isStateFunction(&ASprite::stateDefault)) {
        putBack();
        return;
    }
    if (noShake) return;
    auto* anim = dynamic_cast<platform::MovieClip*>(animClip().get());
    auto target = shakeTarget_.lock();
    if (!anim || !target) return;
    const int k = anim->currentFrame() - frameDamage;
    if (k > 0 && k < static_cast<int>(shakePoints.size())) {
        target->setX(shakePoints[k].first);
        target->setY(shakePoints[k].second);
    }
}

void ASpellShake::putBack() {
    if (auto target = shakeTarget_.lock()) {
        target->setX(0);
        target->setY(0);
    }
}

void ASpellShake::destroy(DestroyReason reason) {
    if (destroyReason) return;
    putBack();
    ASpell::destroy(reason);
}

}  // namespace brast::lvld::sprites::spells

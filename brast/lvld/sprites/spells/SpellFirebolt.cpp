/*
 * Sets up a placed area spell by filling fields inherited from its base classes, then answers hit
 * by damaging the area and playing the impact sound. The damage is computed once in the
 * constructor, so a later change of the gain factor doesn't reach a spell already made.
 */
#include "brast/lvld/sprites/spells/SpellFirebolt.hpp"

#include "brast/lvld/sprites/effects/BattleSound.hpp"
#include "brast/rules/MathGdrValues.hpp"

namespace brast::lvld::sprites::spells {

SpellFirebolt::SpellFirebolt(double startX, double startY, double targetX, double targetY,
                             const std::shared_ptr<ASprite>& aimed,
                             const std::shared_ptr<lvld::APlayer>& shotOwner, bool fake, double startRotation)
    : ASpellShake("SpellFirebolt1", startX, startY, targetX, targetY, aimed, shotOwner, fake, startRotation) {
    // The factor that stands when the spell is made.
    damage = BASE_DAMAGE * rules::MathGdrValues::fireboltDmgGainFactor();
    damageType = DAMAGE_MAGIC;
    frameDamage = FRAME_DAMAGE;
    areaRadius = RADIUS;
    aimAtPosition = true;
    needsPlacement_ = true;
    castSound_ = "_SpellFirebolt";
}

void SpellFirebolt::hit() {
    hitArea();
    effects::BattleSound::play("_SpellFirebolt_impacts");
}

std::shared_ptr<ASprite> SpellFirebolt::createClone(bool fake, int /*column*/, int /*row*/) const {
    // The caller's fake flag alone decides whether the copy is a ghost.
    return cloneAtClip<SpellFirebolt>(fake);
}

}  // namespace brast::lvld::sprites::spells

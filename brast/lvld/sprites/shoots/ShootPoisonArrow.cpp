/*
 * Configures a poison arrow and puts two separate effects on the monster it hits: damage over time
 * and a slow. afterHitOne adds them on top of the arrow's direct damage.
 */
#include "brast/lvld/sprites/shoots/ShootPoisonArrow.hpp"

#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/effects/ArcherPoisonEffect_Dot.hpp"
#include "brast/lvld/sprites/effects/ArcherPoisonEffect_Slow.hpp"
#include "brast/lvld/sprites/effects/MonsterEffects.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"

namespace brast::lvld::sprites::shoots {

ShootPoisonArrow::ShootPoisonArrow(double startX, double startY, double targetX, double targetY,
                                   const std::shared_ptr<ASprite>& aimed,
                                   const std::shared_ptr<lvld::APlayer>& shotOwner, bool fake,
                                   double startRotation)
    : AShootHoming("ArrowPoison1", startX, startY, targetX, targetY, aimed, shotOwner, fake, startRotation) {
    damage = 3;
    damageType = DAMAGE_POISON;
    speed = 22;
    turnRate = 15;
    rotateToMove = true;
    // With the flag already set, AShootMoving::stateDefault moves the shot on its first tick
    // instead of waiting one.
    startedMoving = true;
}

void ShootPoisonArrow::afterHitOne(ASprite& victim) {
    auto* monster = dynamic_cast<monsters::AMonster*>(&victim);
    // Other kinds of victim, or monsters without an effects object, are left unpoisoned.
    if (!monster || !monster->effects()) return;
    auto* fx = monster->effects();
    fx->put(fx->archerPoisonEffect_Dot,
            std::make_shared<effects::ArcherPoisonEffect_Dot>(damageMultiplier * poisonFactor, shooter()));
    fx->put(fx->archerPoisonEffect_Slow, std::make_shared<effects::ArcherPoisonEffect_Slow>());
}

}  // namespace brast::lvld::sprites::shoots

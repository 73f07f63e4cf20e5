/*
 * Freezes every living monster through a static helper, freezeAll, which other spells can call
 * with their own length. The spell itself carries no damage and no target point: hit just passes
 * FREEZE_TICKS to that helper.
 */
#include "brast/lvld/sprites/spells/SpellFreeze.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/sprites/effects/FreezeEffect.hpp"
#include "brast/lvld/sprites/effects/MonsterEffects.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "brast/rules/MathGdrValues.hpp"

namespace brast::lvld::sprites::spells {

// The four coordinates are ignored and the base gets the negated map offsets for both start and
// target, so callers may pass zeros.
SpellFreeze::SpellFreeze(double /*startX*/, double /*startY*/, double /*targetX*/, double /*targetY*/,
                         const std::shared_ptr<ASprite>& aimed,
                         const std::shared_ptr<lvld::APlayer>& shotOwner, bool fake, double startRotation)
    : ASpellShake("SpellFreeze1", -AMapContainer::mapOffsetX, -AMapContainer::mapOffsetY,
                  -AMapContainer::mapOffsetX, -AMapContainer::mapOffsetY, aimed, shotOwner, fake,
                  startRotation) {
    damage = 0;
    frameDamage = FRAME_DAMAGE;
    aimAtPosition = true;
    needsPlacement_ = false;
    castSound_ = "_SpellFreeze";
}

std::vector<std::pair<int, int>> SpellFreeze::shakeList() const {
    return rules::MathGdrValues::freezeShakeOffsets();
}

void SpellFreeze::freezeAll(int ticks) {
    // The list is copied first: nothing a freeze does may make the loop skip a monster.
    std::vector<std::shared_ptr<monsters::AMonster>> living;
    // Locking drops monsters that no longer exist, and the shared pointers keep the others alive
    // until the loop below ends.
    for (const auto& w : monsters::AMonster::monsters())
        if (auto m = w.lock()) living.push_back(m);
    for (const auto& m : living) {
        // Monsters without an effects holder, or already marked for destruction, are left alone.
        if (!m->effects() || m->destroyReason) continue;
        m->effects()->put(m->effects()->freezeEffect, std::make_shared<effects::FreezeEffect>(ticks));
    }
}

void SpellFreeze::hit() {
    freezeAll(FREEZE_TICKS);
}

std::shared_ptr<ASprite> SpellFreeze::createClone(bool fake, int /*column*/, int /*row*/) const {
    // The copy is a ghost only if this spell is one too, so cloning a real spell never yields a
    // ghost.
    return ASprite::make<SpellFreeze>(0, 0, 0, 0, nullptr, shotOwner(), fake && this->fake(), startRot);
}

}  // namespace brast::lvld::sprites::spells

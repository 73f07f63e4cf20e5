/*
 * Freezes all monsters as soon as it is set up, then damages each of them in hit. The static
 * current_ points to the latest real bomb without owning it, so both destroy and the destructor
 * clear it.
 */
#include "brast/lvld/sprites/spells/SpellMegaBomb.hpp"

#include "brast/lvld/sprites/effects/BattleSound.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "brast/lvld/sprites/spells/SpellFreeze.hpp"
#include "brast/rules/MathGdrValues.hpp"

namespace brast::lvld::sprites::spells {

SpellMegaBomb::SpellMegaBomb(double startX, double startY, double targetX, double targetY,
                             const std::shared_ptr<ASprite>& aimed,
                             const std::shared_ptr<lvld::APlayer>& shotOwner, bool fake, double startRotation)
    : ASpellShake("ChestItemMegaBomb", startX, startY, targetX, targetY, aimed, shotOwner, fake,
                  startRotation) {
    // With a gain factor of 1 this gives 35 * 8 = 280.
    damage = BASE_DAMAGE * rules::MathGdrValues::megaBombDmgGainFactor() * FIREBOLT_MULTIPLE;
    damageType = DAMAGE_POISON;
    frameDamage = FRAME_DAMAGE;
    aimAtPosition = true;
    needsPlacement_ = false;
    castSound_ = "_SpellBomb";
    // Ghosts never register, so gI doesn't report a bomb that is only being dragged.
    if (!fake) current_ = this;
}

SpellMegaBomb::~SpellMegaBomb() {
    // The comparison matters when a newer bomb has taken the slot: the end of the older one must
    // not clear it.
    if (current_ == this) current_ = nullptr;
}

void SpellMegaBomb::init() {
    ASpellShake::init();
    // The base init may already have destroyed the spell, in which case nothing is frozen.
    if (!fake() && !destroyReason) SpellFreeze::freezeAll(FREEZE_TICKS);
}

void SpellMegaBomb::hit() {
    auto& list = monsters::AMonster::monsters();
    for (int k = 0; k < static_cast<int>(list.size()); ++k) {
        auto m = list[static_cast<std::size_t>(k)].lock();
        if (!m) continue;
        hitOne(*m);
        // A monster that died left the list: the loop steps back so that none is skipped.
        const bool stillHere =
            k < static_cast<int>(list.size()) && list[static_cast<std::size_t>(k)].lock() == m;
        // If B dies in the list A, B, C at k = 1, C slides to index 1; k drops to 0 and the loop's
        // increment brings it back to C.
        if (!stillHere) --k;
    }
    effects::BattleSound::play("_SpellBomb_impacts");
}

void SpellMegaBomb::destroy(DestroyReason reason) {
    if (current_ == this) current_ = nullptr;
    ASpellShake::destroy(reason);
}

std::shared_ptr<ASprite> SpellMegaBomb::createClone(bool fake, int /*column*/, int /*row*/) const {
    return cloneAtClip<SpellMegaBomb>(fake);
}

}  // namespace brast::lvld::sprites::spells

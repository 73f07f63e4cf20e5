/*
 * Enrages the towers around the cast point and ends in the same call. init on a real spell scales
 * the radius, plays the sound and calls launch directly, so castFromGhost returns a spell that is
 * already destroyed. A ghost takes the ordinary ASpell path and enrages nothing.
 */
#include "brast/lvld/sprites/spells/SpellBerserk.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/sprites/towers/ATower.hpp"
#include "utils/Rounding.hpp"

namespace brast::lvld::sprites::spells {

SpellBerserk::SpellBerserk(double startX, double startY, double targetX, double targetY,
                           const std::shared_ptr<ASprite>& aimed,
                           const std::shared_ptr<lvld::APlayer>& shotOwner, bool fake, double startRotation)
    : ASpell("SpellBerserk1", startX, startY, targetX, targetY, aimed, shotOwner, fake, startRotation) {
    damage = 0;
    frameDamage = -1;
    areaRadius = RADIUS;
    aimAtPosition = true;
    needsPlacement_ = true;
    castSound_ = "_SpellBerserk";
}

void SpellBerserk::init() {
    if (fake()) {
        // The ghost shows its clip like every spell.
        ASpell::init();
        return;
    }
    // Only the real spell scales its radius here; ASpell::init is skipped, which is why the sound
    // is started separately.
    areaRadius = utils::Rounding::roundInt(areaRadius * AMapContainer::lengthScale);
    initSounds();
    launch(nullptr);
}

void SpellBerserk::launch(const std::shared_ptr<ABuilding>& /*byShooter*/) {
    if (fake() || destroyReason) return;
    // No clip: the centre is the target point (the ghost clip's position) and its cell.
    updateCenterIJ();
    const auto cells = getCellsInRangePix(areaRadius);
    // Owning pointers keep the towers alive while the loop calls into them.
    std::vector<std::shared_ptr<ASprite>> towers;
    for (ASprite* t : findTowersInRangePix(cells, areaRadius, "com.quorl.brast.lvld.sprites::ATower"))
        towers.push_back(std::static_pointer_cast<ASprite>(t->shared_from_this()));
    for (const auto& t : towers) {
        if (auto* tower = dynamic_cast<towers::ATower*>(t.get())) {
            tower->startEnrageExternal(durationFrames, true);
            ++enragedCount;
        }
    }
    destroy(DestroyReason::Died);
}

std::shared_ptr<ASprite> SpellBerserk::createClone(bool fake, int /*column*/, int /*row*/) const {
    // Column and row are ignored in favour of the clip's position. cloneAtClip also requires this
    // spell to be fake, so a real one cannot produce a ghost.
    return cloneAtClip<SpellBerserk>(fake);
}

}  // namespace brast::lvld::sprites::spells

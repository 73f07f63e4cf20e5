/*
 * Adds a periodic area heal to a boss that also freezes towers. setUpForWave fixes the heal amount
 * and the tick the period counts from, so it must run before doAction can keep the right rhythm.
 * On each due tick doAction calls healAround, which scans the sub-cell grid for other monsters.
 */
#include "brast/lvld/sprites/monsters/Monster_BossTroll.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/MapSubCell.hpp"
#include "brast/lvld/sprites/monsters/MonstersClasses.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "utils/Rounding.hpp"

#include <algorithm>

namespace brast::lvld::sprites::monsters {

Monster_BossTroll::Monster_BossTroll(const std::string& /*content*/, int column, int row,
                                     const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : AMonsterBossFreezer(*MonstersClasses::valuesOfClass("BossTroll"), column, row, owner, fake) {
    freezeRadius = 3;
    functionFreezeName = "launchFrozenTroll";
}

void Monster_BossTroll::setUpForWave(int level, double lifeMultiplier, int levelType, double speedScale) {
    AMonsterBossFreezer::setUpForWave(level, lifeMultiplier, levelType, speedScale);
    healAmount = utils::Rounding::round(HEAL_BASE * rules::MathGdrValues::monsterHpCoeff(level_sub()));
    syncFrStart = tickCount();
}

void Monster_BossTroll::doAction() {
    AMonsterBossFreezer::doAction();
    // A boss set up at tick 100 heals at ticks 310 and 520. The test follows the base action,
    // which may have killed or removed it.
    if (!dead && content() && (tickCount() - syncFrStart) % HEAL_PERIOD == 0) healAround();
}

void Monster_BossTroll::healAround() {
    auto map = mapContainer();
    if (!map || subI() < 0) return;
    const auto& subs = map->subCells();
    // The window is a square clipped to the grid, with exclusive upper bounds: from sub-cell
    // column 20 it covers columns 11 to 28.
    const int i0 = std::max(0, subI() - HEAL_RADIUS), i1 = std::min(subI() + HEAL_RADIUS, subs.columns());
    const int j0 = std::max(0, subJ() - HEAL_RADIUS), j1 = std::min(subJ() + HEAL_RADIUS, subs.rows());
    // Targets are collected before any is healed, so the callbacks cannot disturb the scan, and
    // the shared pointers keep each monster alive until its turn.
    std::vector<std::shared_ptr<AMonster>> healed;
    for (int i = i0; i < i1; ++i)
        for (int j = j0; j < j1; ++j) {
            auto* m = dynamic_cast<AMonster*>(subs[i][j]->getOccupant());
            if (m && m != this && !m->isDead())
                healed.push_back(std::static_pointer_cast<AMonster>(m->shared_from_this()));
        }
    for (const auto& m : healed) {
        const double total = m->lifeAmount(HEAL_FRACTION, healAmount);
        if (showHeal)
            showHeal(*m, total);
        else
            m->heal(total);
    }
}

}  // namespace brast::lvld::sprites::monsters

/*
 * Counts the waypoints a boss reaches and lays an egg at its cell on every sixth, handing the egg
 * the speed scale kept from the wave's set-up.
 */
#include "brast/lvld/sprites/monsters/Monster_BossSpider.hpp"

#include "brast/lvld/sprites/monsters/InvokedSpiderEgg.hpp"
#include "brast/lvld/sprites/monsters/MonstersClasses.hpp"

namespace brast::lvld::sprites::monsters {

Monster_BossSpider::Monster_BossSpider(const std::string& /*content*/, int column, int row,
                                       const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : AMonsterBoss(*MonstersClasses::valuesOfClass("BossSpider"), column, row, owner, fake) {}

void Monster_BossSpider::setUpForWave(int level, double lifeMultiplier, int levelType, double speedScale) {
    speedInitFactor = speedScale;
    AMonsterBoss::setUpForWave(level, lifeMultiplier, levelType, speedScale);
}

void Monster_BossSpider::onTargetReached() {
    // Keeps the object alive through the base call, which may remove the sprite. The step is
    // counted even then, but an egg needs a living boss still on the map: steps 6, 12 and 18
    // qualify.
    const auto keep = shared_from_this();
    AMonsterBoss::onTargetReached();
    ++stepCount;
    if (content() && !dead && stepCount % EGG_EVERY == 0 && eggSubCellInside(0, 0))
        layEgg(ASprite::make<InvokedSpiderEgg>(cellI(), cellJ()), speedInitFactor);
}

}  // namespace brast::lvld::sprites::monsters

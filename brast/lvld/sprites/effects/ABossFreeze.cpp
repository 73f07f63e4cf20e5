/*
 * Puts boss ice on a tower as a named child of the tower's clip and finds it again by that name,
 * so no separate record of frozen towers is kept here.
 */
#include "brast/lvld/sprites/effects/ABossFreeze.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/sprites/ACellSprite.hpp"
#include "brast/lvld/sprites/effects/SkeletonFreeze.hpp"
#include "brast/lvld/sprites/effects/TrollFreeze.hpp"

namespace brast::lvld::sprites::effects {

std::shared_ptr<platform::DisplayObject> ABossFreeze::freezeTower(ASprite& tower, bool troll) {
    auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(tower.content());
    if (!box) return nullptr;
    // Ice already worn stays whatever its kind: asking for troll ice on a tower with skeleton ice
    // returns the skeleton ice.
    if (auto worn = box->getChildByName(BOSS_FREEZE_NAME)) return worn;
    std::shared_ptr<ABossFreeze> ice;
    if (troll)
        ice = create<TrollFreeze>();
    else
        ice = create<SkeletonFreeze>();
    if (!ice) return nullptr;
    ice->showAt(tower);
    // showAt gives up without adding the ice when the tower has no container, so a missing parent
    // means failure.
    return ice->parent() ? ice : nullptr;
}

void ABossFreeze::thawTower(ASprite& tower) {
    auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(tower.content());
    if (!box) return;
    if (auto* ice = dynamic_cast<ABossFreeze*>(box->getChildByName(BOSS_FREEZE_NAME).get()))
        ice->destroyEffect();
}

void ABossFreeze::showAt(ASprite& tower) {
    auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(tower.content());
    if (!box) {
        destroyEffect();
        return;
    }
    auto* cellSprite = dynamic_cast<ACellSprite*>(&tower);
    scaleToUnit(cellSprite ? cellSprite->effectScale : 1);
    setX(AMapContainer::layout().halfCellWidth);
    setY(AMapContainer::layout().halfCellHeight);
    box->addChild(sharedFromThis());
    // Both the check for worn ice and thawTower depend on this name.
    setName(BOSS_FREEZE_NAME);
}

}  // namespace brast::lvld::sprites::effects

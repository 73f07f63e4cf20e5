/*
 * Puts the two ice parts straight into the sprite's own content, so that they move with it.
 */
#include "brast/lvld/sprites/effects/GfxFreezeEffect.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/sprites/ACellSprite.hpp"

namespace brast::lvld::sprites::effects {

void GfxFreezeEffect::showAt(ASprite& sprite) {
    auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(sprite.content());
    // Checked before anything is changed: without a container or with a part missing, no ice is
    // shown.
    if (!box || !front_ || !back_) return;
    auto* cellSprite = dynamic_cast<ACellSprite*>(&sprite);
    scaleToUnit(cellSprite ? cellSprite->effectScale : 1);
    if (cellSprite && cellSprite->isFlyingMonster())
        for (const auto& part : {front_, back_}) part->setY(part->y() - AMapContainer::layout().cellHeight);
    // Index 0 lies beneath the content's other children, while addChild below places the front
    // part above them.
    box->addChildAt(back_, 0);
    box->addChild(front_);
}

}  // namespace brast::lvld::sprites::effects

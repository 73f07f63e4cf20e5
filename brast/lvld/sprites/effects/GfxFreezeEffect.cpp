#include "brast/lvld/sprites/effects/GfxFreezeEffect.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/sprites/ACellSprite.hpp"

namespace brast::lvld::sprites::effects {

void GfxFreezeEffect::onArtReady() {
    front_ = getChildByName("mcFront");
    back_ = getChildByName("mcBack");
}

void GfxFreezeEffect::showAt(ASprite& sprite) {
    auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(sprite.content());
    if (!box || !front_ || !back_) return;
    auto* cellSprite = dynamic_cast<ACellSprite*>(&sprite);
    const double scale = 0.8 * (cellSprite ? cellSprite->effectScale : 1);
    const bool flyer = cellSprite && cellSprite->isFlyingMonster();
    for (const auto& part : {front_, back_}) {
        part->setScaleX(part->scaleX() * scale);
        part->setScaleY(part->scaleY() * scale);
        if (flyer) part->setY(part->y() - AMapContainer::cellHeight);
    }
    box->addChildAt(back_, 0);
    box->addChild(front_);
}

void GfxFreezeEffect::destroyEffect() {
    removeFromParent(front_);
    removeFromParent(back_);
    front_.reset();
    back_.reset();
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace brast::lvld::sprites::effects

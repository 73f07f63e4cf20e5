/*
 * Fills the holder mcIcon with the picture of a fake unit. bindArt has to find the holder first,
 * since setContent and destroyContent do nothing visible without it. setUnit then turns the
 * sprite's content class into a clip and passes it to setContent, which swaps it for the old one.
 */
#include "brast/gui/AGUIUnitIcon.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/lvld/sprites/ASprite.hpp"
#include "brast/lvld/sprites/gfx/MCWithDirections.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "tools/Assert.hpp"
#include "tools/Tools.hpp"

namespace brast::gui {

AGUIUnitIcon::AGUIUnitIcon() = default;
AGUIUnitIcon::~AGUIUnitIcon() = default;

void AGUIUnitIcon::bindArt() {
    icon_ = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcIcon");
    if (icon_) tools::Tools::disableMouseTree(*icon_);
}

void AGUIUnitIcon::setUnit(const std::shared_ptr<lvld::sprites::ASprite>& sprite) {
    unit_ = sprite;
    // Null forgets the unit but leaves the clip in the holder.
    if (!sprite) return;
    if (!sprite->fake()) tools::Assert::raise("AGUIUnitIcon::setUnit should be fake", 2);
    if (auto* game = game::AGameContent::getCurrent(); game && game->shootContainer())
        sprite->container = game->shootContainer();
    auto& lib = platform::AssetLibrary::gI();
    const std::string& art = sprite->getContentClassString();
    // An art name the library lacks also keeps the previous clip.
    if (lib.hasSymbol(art)) setContent(lib.create(art));
}

void AGUIUnitIcon::setContent(const std::shared_ptr<platform::DisplayObject>& clip) {
    // Runs before the null test, so a null clip empties the holder.
    destroyContent();
    if (!clip || !icon_) return;
    icon_->addChild(clip);
    if (auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(clip)) {
        if (auto hp = box->getChildByName("mcHp")) box->removeChild(hp.get());
        if (auto* unitClip = dynamic_cast<lvld::sprites::gfx::MCWithDirections*>(clip.get());
            unitClip && unitClip->hasAction("attack"))
            unitClip->init("attack");
        for (const char* part : {"mcCenter", "mcUpgrade"})
            if (auto c = box->getChildByName(part)) tools::Tools::destroyDO(c);
    }
}

void AGUIUnitIcon::destroyContent() {
    if (!icon_) return;
    // Must precede the removal: once detached, the clips can't be reached from the holder.
    tools::Tools::stopTree(*icon_);
    icon_->removeChildren();
}

void AGUIUnitIcon::destroy() {
    destroyContent();
    unit_.reset();
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace brast::gui

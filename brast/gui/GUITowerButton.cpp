/*
 * Stands for one kind of building on sale. setUnit records the class name of the sprite, and
 * price() looks that name up at level 0 for canUse, refreshPrice and place. dropAllowed asks the
 * held unit about its cell, and place puts up a copy of that unit and charges the player for it.
 * Until a unit is set there is no price, so canUse refuses and place does nothing.
 */
#include "brast/gui/GUITowerButton.hpp"

#include "brast/game/GameLinks.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/sprites/ACellSprite.hpp"
#include "brast/lvld/sprites/ASprite.hpp"
#include "brast/lvld/sprites/walls/AWall.hpp"
#include "brast/rules/Cost.hpp"
#include "brast/rules/TowerPrice.hpp"
#include "brast/rules/TowerPriceTable.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/text/TextField.hpp"
#include "tools/Tools.hpp"

namespace brast::gui {

GUITowerButton::GUITowerButton() {
    GUITools::populate(*this, SYMBOL);
    bindButtonArt();
    cost_ = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcCost");
    if (cost_) tools::Tools::disableMouseTree(*cost_);
}

GUITowerButton::~GUITowerButton() = default;

// The class name is stored before the base call, so price() already answers for the new sprite
// while that call runs. A null sprite clears the name.
void GUITowerButton::setUnit(const std::shared_ptr<lvld::sprites::ASprite>& sprite) {
    buildingClass_ = sprite ? sprite->className() : std::string();
    AGUITowerSpellButton::setUnit(sprite);
}

rules::TowerPrice* GUITowerButton::price() const {
    if (buildingClass_.empty()) return nullptr;
    // A linked price source wins over the current table. The table is asked with hasPrice first,
    // so an unknown kind gives null here instead of reaching getPrice.
    if (links.priceFor) return links.priceFor(buildingClass_, 0);
    auto* table = rules::TowerPriceTable::getCurrent();
    if (!table || !table->hasPrice(buildingClass_, 0)) return nullptr;
    return &table->getPrice(buildingClass_, 0);
}

std::string GUITowerButton::priceText() const {
    auto field = GUITools::txt(GUITools::child(*this, "mcCost.mcValue"));
    return field ? field->text() : std::string();
}

bool GUITowerButton::isWall() const {
    return dynamic_cast<const lvld::sprites::walls::AWall*>(unit_.get()) != nullptr;
}

bool GUITowerButton::canUse(const lvld::APlayer& player) {
    if (mapLocked) return false;
    const auto* p = price();
    if (!p || !player.canPayCost(p->cost())) return false;
    // A guided map may keep a kind out of the player's hands.
    const auto& tutorial = game::GameLinks::get().tutorial;
    // Without a tutorial, being able to pay is enough at this point.
    return !tutorial || tutorial->isUpgradeAllowed(buildingClass_, 0);
}

void GUITowerButton::refreshPrice() {
    auto* p = price();
    if (!p) return;
    if (const auto player = currentPlayer()) p->refresh(*player);
    if (auto field = GUITools::txt(GUITools::child(*this, "mcCost.mcValue")))
        field->setText(std::to_string(p->cost().wood()));
}

bool GUITowerButton::dropAllowed() {
    return unit_ && unit_->canBuildHere();
}

void GUITowerButton::place(const std::shared_ptr<lvld::APlayer>& player) {
    auto* p = price();
    if (!p || !unit_ || !player) return;
    // 1. The price shown is what the player pays, though it rises once the building stands.
    const rules::Cost paid = p->cost().clone();
    // 2.
    auto real = unit_->clone(false);
    // A failed clone ends the build before anything is charged.
    if (!real) return;
    real->init();
    // 3.
    refreshPrice();
    // 4.
    player->changeResourcesCost(paid, "def");
    // 5.
    if (auto* wall = dynamic_cast<lvld::sprites::ACellSprite*>(real.get());
        wall && isWall() && links.wallBuilt)
        links.wallBuilt(wall->cellI(), wall->cellJ());
}

void GUITowerButton::decorateGhost() {
    if (!isWall() || !unit_) return;
    auto clip = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(unit_->displayClip());
    auto& lib = platform::AssetLibrary::gI();
    // The name check keeps a second overlay off a clip that already carries one.
    if (!clip || clip->getChildByName("GUIWallGhost") || !lib.hasSymbol(WALL_GHOST_SYMBOL)) return;
    auto overlay = lib.create(WALL_GHOST_SYMBOL);
    overlay->setName("GUIWallGhost");
    overlay->setAlpha(WALL_GHOST_ALPHA);
    tools::Tools::disableMouseTree(*overlay);
    clip->addChild(overlay);
}

}  // namespace brast::gui

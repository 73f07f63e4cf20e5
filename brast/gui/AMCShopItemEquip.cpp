/*
 * Sells one piece of equipment and then puts a fresh one in its place. The item on offer lives in
 * the shop entry, not in this object, so offered() looks it up anew each time. give() keeps in
 * bought_ the very item it put in the bag, because takeBack() has to destroy that one and
 * afterPurchase() reads its slot kind, level and quality for the next offer. Both clear bought_
 * once they are done with it.
 */
#include "brast/gui/AMCShopItemEquip.hpp"

#include "brast/equip/AEquipItem.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/gui/BuyOutOfShopMgr.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "brast/gui/ShopMgr.hpp"
#include "brast/gui/ShopPurchaseInfoAlt.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/text/TextField.hpp"

namespace brast::gui {

void AMCShopItemEquip::init(std::shared_ptr<ShopPurchaseInfo> entry, ShopMgr* shop) {
    AMCShopItemAxable::init(std::move(entry), shop);
    showOffer();
}

// Null when the entry is missing or is of another kind, so callers test the result first.
std::shared_ptr<equip::AEquipItem> AMCShopItemEquip::offered() const {
    auto alt = std::dynamic_pointer_cast<ShopPurchaseInfoAlt>(entry_);
    return alt ? alt->item : nullptr;
}

std::string AMCShopItemEquip::summaryText() const {
    auto item = offered();
    if (!item) return {};
    std::string text;
    // One line per stat that is present, with the newline only between lines; no stats give an
    // empty text.
    for (const auto* stat : item->equipStats().statList())
        if (stat->isPresent()) text += (text.empty() ? "" : "\n") + stat->text();
    return text;
}

void AMCShopItemEquip::showOffer() {
    auto item = offered();
    if (!item) return;
    setText("mcItem.mcName", item->displayName());
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcItem.mcName")))
        tf->setTextColor(item->qualityColour());
    setText("mcItem.mcQuality", item->qualityText() + "  " + std::to_string(item->itemLvl()));
    setText("mcItem.mcStats", summaryText(), false);
    // Frames count from 1 while slot kinds are used from 0, so kind 0 shows frame 1.
    if (auto icon = GUITools::childAs<platform::MovieClip>(*this, "mcIcon"))
        icon->gotoAndStop(static_cast<int>(item->slotKind()) + 1);
}

bool AMCShopItemEquip::canBuy() {
    if (!AMCShopItemAxable::canBuy()) return false;
    auto* buyer = player();
    auto* equipment = buyer ? buyer->equipment() : nullptr;
    auto item = offered();
    if (!equipment || !item) return false;
    if (!equipment->hasRoom()) {
        // No place in the bag: told here (the equipment's own messages reach no popup), nothing bought.
        auto popup = PopupYesNo::create();
        // The buttons go before init(), which then sets up a plain notice with no callback.
        popup->destroyYesNo();
        popup->init(i18n::I18n::tr(equip::EquipMgr::BAG_FULL_KEY), nullptr, nullptr,
                    i18n::I18n::tr(equip::EquipMgr::WARNING_KEY));
        return false;
    }
    return true;
}

bool AMCShopItemEquip::clickIsDrag() const {
    return shop_ && shop_->listDragged(BuyOutOfShopMgr::TAB_EQUIP);
}

void AMCShopItemEquip::give(game::HumanPlayer& player) {
    bought_ = offered();
    if (auto* equipment = player.equipment(); equipment && bought_) equipment->addItem(bought_, true, false);
}

void AMCShopItemEquip::takeBack(game::HumanPlayer& player) {
    if (auto* equipment = player.equipment(); equipment && bought_) equipment->destroyItem(*bought_, false);
    bought_.reset();
}

void AMCShopItemEquip::afterPurchase() {
    auto alt = std::dynamic_pointer_cast<ShopPurchaseInfoAlt>(entry_);
    if (!alt || !bought_ || !shop_) return;
    // Built from bought_, so the replacement must be made before bought_ is cleared, and stored in
    // the entry before showOffer() reads it back.
    auto next = equip::AEquipItem::make(bought_->slotKind(), bought_->itemLvl());
    next->create(bought_->itemLvl(), bought_->itemQuality(), shop_->random(), true, false,
                 shop_->chosenStats());
    alt->item = std::move(next);
    bought_.reset();
    showOffer();
}

}  // namespace brast::gui

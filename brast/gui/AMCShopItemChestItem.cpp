/*
 * Sells a quantity of one consumable for axes. init picks the kind from the entry's subType, and
 * give and takeBack add and subtract the same quantity, so an undone purchase leaves the count as
 * it was.
 */
#include "brast/gui/AMCShopItemChestItem.hpp"

#include "brast/game/HumanPlayer.hpp"
#include "brast/gui/BuyOutOfShopMgr.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/ShopMgr.hpp"
#include "brast/gui/ShopPurchaseInfo.hpp"
#include "db/ASlotRow.hpp"
#include "platform/display/MovieClip.hpp"

namespace brast::gui {

void AMCShopItemChestItem::init(std::shared_ptr<ShopPurchaseInfo> entry, ShopMgr* shop) {
    AMCShopItemAxable::init(std::move(entry), shop);
    if (!entry_) return;
    const auto& names = db::ASlotRow::CONSUMABLES;
    // Clamped to the list's ends: -1 becomes 0, the first name. Frames count from 1, so index 0
    // shows frame 1.
    const auto k =
        static_cast<std::size_t>(std::clamp(entry_->subType, 0, static_cast<int>(names.size()) - 1));
    kind_ = names[k];
    if (auto icon = GUITools::childAs<platform::MovieClip>(*this, "mcIcon"))
        icon->gotoAndStop(static_cast<int>(k) + 1);
    setText("mcBtn.mcQtyTxt", "x" + std::to_string(entry_->qty));
}

// Without a shop there is no list to drag, so the click counts.
bool AMCShopItemChestItem::clickIsDrag() const {
    return shop_ && shop_->listDragged(BuyOutOfShopMgr::TAB_CHEST_ITEMS);
}

void AMCShopItemChestItem::give(game::HumanPlayer& player) {
    player.addCItem(kind_, entry_->qty);
}

void AMCShopItemChestItem::takeBack(game::HumanPlayer& player) {
    player.addCItem(kind_, -entry_->qty);
}

}  // namespace brast::gui

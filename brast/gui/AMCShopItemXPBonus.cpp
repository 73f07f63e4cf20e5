/*
 * Sells XP bonuses of one category: the entry's subType picks the category for both the picture
 * and the stock, and takeBack() adds the negated quantity, so 3 given become 3 removed.
 */
#include "brast/gui/AMCShopItemXPBonus.hpp"

#include "brast/game/HumanPlayer.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/ShopPurchaseInfo.hpp"
#include "brast/gui/XPBonus.hpp"

namespace brast::gui {

void AMCShopItemXPBonus::init(std::shared_ptr<ShopPurchaseInfo> entry, ShopMgr* shop) {
    AMCShopItemAxable::init(std::move(entry), shop);
    // Without an entry there is no category or quantity to show.
    if (!entry_) return;
    if (auto bonus = GUITools::childAs<XPBonus>(*this, "mcBonus")) bonus->init(entry_->subType, false);
    setText("mcQtyTxt", "x" + std::to_string(entry_->qty));
}

void AMCShopItemXPBonus::give(game::HumanPlayer& player) {
    player.addXpBonus(entry_->subType, entry_->qty);
}

void AMCShopItemXPBonus::takeBack(game::HumanPlayer& player) {
    player.addXpBonus(entry_->subType, -entry_->qty);
}

}  // namespace brast::gui

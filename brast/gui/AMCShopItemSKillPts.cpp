/*
 * Sells skill points: give() adds the entry's quantity to the unspent points and takeBack() adds
 * the same number negated.
 */
#include "brast/gui/AMCShopItemSKillPts.hpp"

#include "brast/game/HumanPlayer.hpp"
#include "brast/gui/ShopPurchaseInfo.hpp"
#include "brast/rules/PlayerSkills.hpp"

namespace brast::gui {

void AMCShopItemSKillPts::init(std::shared_ptr<ShopPurchaseInfo> entry, ShopMgr* shop) {
    AMCShopItemAxable::init(std::move(entry), shop);
    // Reads entry_, as the parameter was moved away above.
    if (entry_) setText("mcCount.mcLabel", std::to_string(entry_->qty));
}

void AMCShopItemSKillPts::give(game::HumanPlayer& player) {
    if (auto* skills = player.skills()) skills->addPoints(entry_->qty, false);
}

void AMCShopItemSKillPts::takeBack(game::HumanPlayer& player) {
    if (auto* skills = player.skills()) skills->addPoints(-entry_->qty, false);
}

}  // namespace brast::gui

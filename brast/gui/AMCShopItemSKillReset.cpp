/*
 * Sells a skill reset that can be undone: give() copies the skill data before resetting, and
 * takeBack() writes that copy back.
 */
#include "brast/gui/AMCShopItemSKillReset.hpp"

#include "brast/game/HumanPlayer.hpp"
#include "brast/rules/PlayerSkills.hpp"
#include "i18n/I18n.hpp"

namespace brast::gui {

void AMCShopItemSKillReset::init(std::shared_ptr<ShopPurchaseInfo> entry, ShopMgr* shop) {
    AMCShopItemAxable::init(std::move(entry), shop);
    setText("mcTitle.mcLabel", i18n::I18n::tr("_SHOP_SKILLRESET_TITLE"));
    setText("mcDesc", i18n::I18n::tr("_SHOP_SKILLRESET_DESC"), false);
}

void AMCShopItemSKillReset::give(game::HumanPlayer& player) {
    // Must come before the reset, which changes the data; without skills the copy is a default
    // one.
    before_ = player.skills() ? player.skills()->data() : db::SlotSkills();
    // Saved below with the axes, in the same transaction.
    player.resetSkills(true, false);
}

void AMCShopItemSKillReset::takeBack(game::HumanPlayer& player) {
    if (auto* skills = player.skills()) skills->slotData() = before_;
}

}  // namespace brast::gui

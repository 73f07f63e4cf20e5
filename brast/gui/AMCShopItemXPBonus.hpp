#pragma once
// An XP-bonus item of the shop: the category's picture and "x" + quantity; bought, the player's stock
// of that category grows (saved with the slot row).
#include "brast/gui/AMCShopItemAxable.hpp"

namespace brast::gui {

class AMCShopItemXPBonus : public AMCShopItemAxable {
  public:
    static constexpr const char* SYMBOL = "ShopItemXPBonus";
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::ShopItemXPBonus";

    AMCShopItemXPBonus() : AMCShopItemAxable(SYMBOL) {}
    void init(std::shared_ptr<ShopPurchaseInfo> entry, ShopMgr* shop) override;

  protected:
    void give(game::HumanPlayer& player) override;
    void takeBack(game::HumanPlayer& player) override;
    AxesPurchase::Parts savedParts() const override { return {true, false, false}; }
};

}  // namespace brast::gui

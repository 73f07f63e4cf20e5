#pragma once
// A chest-item offer of the shop: the kind's picture and "x" + quantity; bought, the player's count
// of that kind grows (saved with the slot row) and the chest panel follows through the update event.
// A click that ends a drag of the list asks nothing.
#include <string>

#include "brast/gui/AMCShopItemAxable.hpp"

namespace brast::gui {

class AMCShopItemChestItem : public AMCShopItemAxable {
  public:
    static constexpr const char* SYMBOL = "ShopItemChestItem";
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::ShopItemChestItem";

    AMCShopItemChestItem() : AMCShopItemAxable(SYMBOL) {}
    void init(std::shared_ptr<ShopPurchaseInfo> entry, ShopMgr* shop) override;
    const std::string& chestItemName() const { return kind_; }

  protected:
    void give(game::HumanPlayer& player) override;
    void takeBack(game::HumanPlayer& player) override;
    AxesPurchase::Parts savedParts() const override { return {true, false, false}; }
    bool clickIsDrag() const override;

  private:
    std::string kind_;
};

}  // namespace brast::gui

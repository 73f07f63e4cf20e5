#pragma once
// An equipment offer of the shop: the offered item's name, quality and stats. Buying needs a free bag
// place (the bag's own message otherwise, no axes taken); the item goes into the bag and is saved with
// the axes, then a new offer of the same kind, level and quality, with the stats chosen in the panel,
// takes its place at the same price. A click that ends a drag of the list asks nothing.
#include <memory>

#include "brast/gui/AMCShopItemAxable.hpp"

namespace brast::equip {
class AEquipItem;
}

namespace brast::gui {

class ShopPurchaseInfoAlt;

class AMCShopItemEquip : public AMCShopItemAxable {
  public:
    static constexpr const char* SYMBOL = "ShopItemEquip";
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::ShopItemEquip";
    static constexpr const char* END_KEY = "_SHOP_PURCHASE_EQUIP_END";

    AMCShopItemEquip() : AMCShopItemAxable(SYMBOL) {}
    void init(std::shared_ptr<ShopPurchaseInfo> entry, ShopMgr* shop) override;
    bool canBuy() override;
    std::shared_ptr<equip::AEquipItem> offered() const;
    // The summary shown: name, quality, stats.
    std::string summaryText() const;

  protected:
    void give(game::HumanPlayer& player) override;
    void takeBack(game::HumanPlayer& player) override;
    AxesPurchase::Parts savedParts() const override { return {false, true, false}; }
    std::optional<std::string> endText() const override { return std::string(END_KEY); }
    void afterPurchase() override;
    bool clickIsDrag() const override;

  private:
    void showOffer();
    std::shared_ptr<equip::AEquipItem> bought_;
};

}  // namespace brast::gui

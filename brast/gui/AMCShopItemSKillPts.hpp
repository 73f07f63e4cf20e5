#pragma once
// A skill-points item of the shop: the number of points sold; bought, the unspent points grow (saved
// with the skills).
#include "brast/gui/AMCShopItemAxable.hpp"

namespace brast::gui {

class AMCShopItemSKillPts : public AMCShopItemAxable {
  public:
    static constexpr const char* SYMBOL = "ShopItemSkillPts";
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::ShopItemSkillPts";
    static constexpr const char* END_KEY = "_SHOP_PURCHASE_SKILLPTS_END";

    AMCShopItemSKillPts() : AMCShopItemAxable(SYMBOL) {}
    void init(std::shared_ptr<ShopPurchaseInfo> entry, ShopMgr* shop) override;

  protected:
    void give(game::HumanPlayer& player) override;
    void takeBack(game::HumanPlayer& player) override;
    AxesPurchase::Parts savedParts() const override { return {false, false, true}; }
    std::optional<std::string> endText() const override { return std::string(END_KEY); }
};

}  // namespace brast::gui

#pragma once
// The skill-reset item of the shop: bought, every point, spent or not, is unspent again in fresh
// skill trees; the skills and the axes are saved together.
#include "brast/gui/AMCShopItemAxable.hpp"
#include "db/SlotSkills.hpp"

namespace brast::gui {

class AMCShopItemSKillReset : public AMCShopItemAxable {
  public:
    static constexpr const char* SYMBOL = "ShopItemSkillReset";
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::ShopItemSkillReset";
    static constexpr const char* END_KEY = "_SHOP_PURCHASE_SKILLRESET_END";

    AMCShopItemSKillReset() : AMCShopItemAxable(SYMBOL) {}
    void init(std::shared_ptr<ShopPurchaseInfo> entry, ShopMgr* shop) override;

  protected:
    void give(game::HumanPlayer& player) override;
    void takeBack(game::HumanPlayer& player) override;
    AxesPurchase::Parts savedParts() const override { return {false, false, true}; }
    std::optional<std::string> endText() const override { return std::string(END_KEY); }

  private:
    db::SlotSkills before_;
};

}  // namespace brast::gui

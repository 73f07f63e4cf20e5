#pragma once
// An item clip of goods paid in axes. A click asks "_SHOP_PURCHASE_ARE_YOU_SURE_AXABLE"; on Yes the
// balance is checked (a short one says how many axes are missing, then shows the axes tab) and the
// purchase runs as one transaction (AxesPurchase): axes taken, goods given, both saved with the parts
// the kind names, or nothing changes. Taps while the question is open do nothing, so a double tap
// buys once. A purchase that went through opens PopupBoughtSuccess.
#include <optional>
#include <string>

#include "brast/gui/AMCShopItem.hpp"
#include "brast/gui/AxesPurchase.hpp"

namespace brast::game {
class HumanPlayer;
}

namespace brast::gui {

class AMCShopItemAxable : public AMCShopItem {
  public:
    static constexpr const char* CONFIRM_KEY = "_SHOP_PURCHASE_ARE_YOU_SURE_AXABLE";

    using AMCShopItem::AMCShopItem;

    void init(std::shared_ptr<ShopPurchaseInfo> entry, ShopMgr* shop) override;
    void onClickBuy() override;
    // The answer of the question: on Yes, the balance check and the purchase.
    void onConfirm(bool yes);
    // The balance covers the price and the kind's own conditions hold (each tells the player why not).
    virtual bool canBuy();
    void goAxesTab();
    bool confirmationOpen() const { return confirming_; }
    int price() const;

  protected:
    // What the kind gives and how it is undone, in memory; what is saved with the axes.
    virtual void give(game::HumanPlayer& player) = 0;
    virtual void takeBack(game::HumanPlayer& player) = 0;
    virtual AxesPurchase::Parts savedParts() const = 0;
    // The text of the success popup (none by default).
    virtual std::optional<std::string> endText() const { return std::nullopt; }
    // After a purchase that went through.
    virtual void afterPurchase() {}
    // Whether a click is a drag's end over the list (no question then).
    virtual bool clickIsDrag() const { return false; }
    game::HumanPlayer* player() const;

  private:
    bool confirming_ = false;
};

}  // namespace brast::gui

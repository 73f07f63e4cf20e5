/*
 * Runs a purchase in axes from click to success popup. onClickBuy opens the question, onConfirm
 * takes the answer, canBuy compares the balance with the price, and AxesPurchase::pay gets the
 * kind's give and takeBack as callbacks. The flag confirming_ spans the time between click and
 * answer.
 */
#include "brast/gui/AMCShopItemAxable.hpp"

#include "brast/game/HumanPlayer.hpp"
#include "brast/gui/BuyOutOfShopMgr.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupBoughtSuccess.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "brast/gui/ShopMgr.hpp"
#include "brast/gui/ShopPurchaseInfo.hpp"
#include "i18n/I18n.hpp"

namespace brast::gui {

using i18n::I18n;

void AMCShopItemAxable::init(std::shared_ptr<ShopPurchaseInfo> entry, ShopMgr* shop) {
    AMCShopItem::init(std::move(entry), shop);
    setText("mcBtn.mcPrice.mcLabel", std::to_string(price()));
    for (const char* extra : {"mcBtn.mcRealPrice", "mcBtn.mcOr"})
        GUITools::destroyChild(GUITools::child(*this, extra));
}

// Without an entry the price is 0.
int AMCShopItemAxable::price() const {
    return entry_ ? entry_->priceAxes : 0;
}

// The shop's player comes first; the current one serves an item with no shop or a shop with no
// player.
game::HumanPlayer* AMCShopItemAxable::player() const {
    if (shop_ && shop_->player()) return shop_->player();
    return BuyOutOfShopMgr::currentPlayer();
}

void AMCShopItemAxable::onClickBuy() {
    if (confirming_ || !entry_ || clickIsDrag()) return;
    confirming_ = true;
    std::weak_ptr<AMCShopItemAxable> self = std::static_pointer_cast<AMCShopItemAxable>(sharedFromThis());
    auto popup = PopupYesNo::create();
    popup->init(I18n::replaceFirst(I18n::tr(CONFIRM_KEY), "$X", std::to_string(price())),
                [self](std::optional<bool> answer) {
                    // A popup closed without an answer counts as No.
                    if (auto me = self.lock()) me->onConfirm(answer.value_or(false));
                });
}

void AMCShopItemAxable::onConfirm(bool yes) {
    // Cleared before any early return, so the item can be clicked again after every answer.
    confirming_ = false;
    // Tested again here because the item may have been destroyed while the question was open.
    if (!yes || isDestroyed() || !entry_) return;
    if (!canBuy()) return;
    auto* buyer = player();
    if (!buyer) return;
    const auto result = AxesPurchase::pay(
        price(), savedParts(), [this, buyer] { give(*buyer); }, [this, buyer] { takeBack(*buyer); });
    if (result != AxesPurchase::Result::Done) return;
    const auto text = endText();
    PopupBoughtSuccess::show(text ? std::optional<std::string>(I18n::tr(*text)) : std::nullopt,
                             I18n::tr(PopupBoughtSuccess::TITLE_KEY));
    afterPurchase();
}

bool AMCShopItemAxable::canBuy() {
    const auto axes = AxesPurchase::balance();
    if (axes < price()) {
        std::weak_ptr<AMCShopItemAxable> self = std::static_pointer_cast<AMCShopItemAxable>(sharedFromThis());
        // With a price of 50 and a balance of 30 the message gets 20; a balance of exactly 50
        // passes.
        BuyOutOfShopMgr::tellShortBalance(price() - axes, [self] {
            if (auto me = self.lock()) me->goAxesTab();
        });
        return false;
    }
    return player() != nullptr;
}

void AMCShopItemAxable::goAxesTab() {
    if (shop_) shop_->selectTab(BuyOutOfShopMgr::TAB_AXES);
}

}  // namespace brast::gui

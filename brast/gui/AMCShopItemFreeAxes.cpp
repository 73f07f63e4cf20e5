/*
 * Gives axes for watching an advert and makes the item wait between clicks. A click opens the wait
 * overlay, stamps the shared clock, starts the countdown and then asks for the advert. Each
 * request carries its own number, and an outcome counts only while openRequest_ still holds that
 * number. The countdown is separate from the request: it is worked out from the clock's last
 * click, so setup() can pick up a wait begun by an earlier item.
 */
#include "brast/gui/AMCShopItemFreeAxes.hpp"

#include <cmath>
#include <cstdio>

#include "brast/gui/AxesPurchase.hpp"
#include "brast/gui/FreeAxesClock.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupBoughtSuccess.hpp"
#include "brast/gui/PopupWait.hpp"
#include "brast/gui/ShopMgr.hpp"
#include "i18n/I18n.hpp"
#include "launcher/AdsMgr.hpp"
#include "platform/display/InteractiveObject.hpp"
#include "platform/events/Event.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/text/TextField.hpp"
#include "tools/ListenerMgr.hpp"

namespace brast::gui {

using i18n::I18n;

AMCShopItemFreeAxes::~AMCShopItemFreeAxes() = default;

std::string AMCShopItemFreeAxes::clockText(double ms) {
    // Rounds up to whole seconds, so the text reads zero only when the time is really over: 1500
    // ms shows 00:00:02. The tiny subtraction keeps floating-point noise on an exact second from
    // adding one more. Negative times show as zero.
    const auto total = static_cast<long long>(std::max(0.0, std::ceil(ms / 1000.0 - 1e-9)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", total / 3600, (total / 60) % 60, total % 60);
    return buf;
}

void AMCShopItemFreeAxes::setup(int amount, const std::string& adType, int minTimeSec, FreeAxesClock* clock,
                                ShopMgr* shop) {
    AMCShopItem::init(nullptr, shop);
    amount_ = amount;
    adType_ = adType;
    minTimeMs_ = 1000.0 * minTimeSec;
    clock_ = clock;
    setText("mcBtn.mcLabel", labelText());
    setText("mcIcon.mcLabel", std::to_string(amount_));
    // Comes after the clock, type and wait length are set, because msLeft() needs all three.
    if (msLeft() > 0) startUnavailableCountdown();
}

std::string AMCShopItemFreeAxes::labelText() const {
    // Depends on counting_, so that flag has to be changed before the label is refreshed.
    if (counting_) return "\n" + clockText(msLeft());
    const char* key = amount_ > 1 ? "_SHOP_TAB_FREEAXES_ICON" : "_SHOP_TAB_FREEAXE_ICON";
    return I18n::replaceFirst(I18n::tr(key), "$X", std::to_string(amount_));
}

// Zero without a clock, without a wait length, or when the clock returns a negative time, taken as
// no click yet. With a 31 s wait and a click 10 s ago, 31000 - 10000 leaves 21000 ms.
double AMCShopItemFreeAxes::msLeft() const {
    if (!clock_ || minTimeMs_ <= 0) return 0;
    const double last = clock_->lastClick(adType_);
    if (last < 0) return 0;
    return std::max(0.0, minTimeMs_ - (platform::Runtime::nowMs() - last));
}

// The overlay is held weakly, so a request also counts as closed once its overlay is destroyed or
// gone.
bool AMCShopItemFreeAxes::requestOpen() const {
    auto wait = wait_.lock();
    return openRequest_ != 0 && wait && !wait->isDestroyed();
}

void AMCShopItemFreeAxes::onClickBuy() {
    // One request at a time; none while the item waits.
    if (requestOpen() || counting_ || isDestroyed()) return;
    auto* ads = launcher::AdsMgr::gI();
    auto wait = PopupWait::getInstance();
    if (!wait || wait->isDestroyed()) {
        wait = PopupWait::getOrCreate();
        wait->init();
    } else {
        wait->setShown(true);
    }
    // Number and overlay are stored before the advert is asked for, so even an outcome reported at
    // once finds its request open. Numbers start at 1, which leaves 0 free to mean no request.
    const std::uint64_t request = ++lastRequest_;
    openRequest_ = request;
    wait_ = wait;
    std::weak_ptr<AMCShopItemFreeAxes> self = std::static_pointer_cast<AMCShopItemFreeAxes>(sharedFromThis());
    // Cancelling the overlay takes the same path as a failed advert. The callbacks hold the item
    // weakly, so a late one does nothing after the item is gone.
    wait->setCancelCallback([self, request] {
        if (auto me = self.lock()) me->onFailAdSeen(request);
    });
    if (clock_) clock_->setLastClick(adType_, platform::Runtime::nowMs());
    if (minTimeMs_ > 0) startUnavailableCountdown();
    auto seen = [self, request] {
        if (auto me = self.lock()) me->onAdSeen(request);
    };
    auto failed = [self, request] {
        if (auto me = self.lock()) me->onFailAdSeen(request);
    };
    if (!ads) return;
    if (adType_ == TYPE_ADLINK)
        ads->showAdLink(seen, failed);
    else
        ads->showRewardedVideo(seen, failed);
}

void AMCShopItemFreeAxes::closeWait() {
    if (auto wait = wait_.lock(); wait && !wait->isDestroyed()) wait->destroy();
    wait_.reset();
}

void AMCShopItemFreeAxes::onAdSeen(std::uint64_t request) {
    // Only the request still waiting is paid: not one that Back or the time-out ended.
    if (request != openRequest_ || !requestOpen()) return;
    // Cleared before the overlay is closed and the axes are given, so a second report of the same
    // request is refused.
    openRequest_ = 0;
    closeWait();
    if (!AxesPurchase::earn(amount_)) return;
    const char* title = amount_ > 1 ? "_SHOP_MSG_FREEAXES_DONE" : "_SHOP_MSG_FREEAXE_DONE";
    PopupBoughtSuccess::show(I18n::tr("_SHOP_MSG_FREEAXES_RESTART_WHENUWANT"),
                             I18n::replaceFirst(I18n::tr(title), "$X", std::to_string(amount_)));
}

void AMCShopItemFreeAxes::onFailAdSeen(std::uint64_t request) {
    // No check of the overlay here, since it may already be closing when this is called.
    if (request != openRequest_) return;
    openRequest_ = 0;
    closeWait();
}

void AMCShopItemFreeAxes::startUnavailableCountdown() {
    counting_ = true;
    if (auto btn = std::dynamic_pointer_cast<platform::InteractiveObject>(button()))
        btn->setMouseEnabled(false);
    setText("mcBtn.mcLabel", labelText());
    auto& lm = tools::ListenerMgr::gI();
    // An earlier listener is removed first, as overwriting onFrame_ would lose the handle needed
    // to remove it.
    if (onFrame_) lm.removeListener(this, platform::Event::ENTER_FRAME, onFrame_, ShopMgr::TAG);
    std::weak_ptr<AMCShopItemFreeAxes> self = std::static_pointer_cast<AMCShopItemFreeAxes>(sharedFromThis());
    onFrame_ = platform::makeListener([self](platform::Event&) {
        if (auto me = self.lock()) me->onCountdownFrame();
    });
    lm.addListener(this, platform::Event::ENTER_FRAME, onFrame_, ShopMgr::TAG);
}

void AMCShopItemFreeAxes::onCountdownFrame() {
    if (msLeft() > 0) {
        const std::string text = labelText();
        auto tf = GUITools::txt(GUITools::child(*this, "mcBtn.mcLabel"));
        // The text changes about once a second, so most frames skip the update.
        if (tf && tf->text() != text) tf->setText(text);
        return;
    }
    // Clears counting_ first, so that the label below is the offer again and not the clock.
    stopCountdown();
    if (auto btn = std::dynamic_pointer_cast<platform::InteractiveObject>(button()))
        btn->setMouseEnabled(true);
    setText("mcBtn.mcLabel", labelText());
}

void AMCShopItemFreeAxes::stopCountdown() {
    counting_ = false;
    if (onFrame_)
        tools::ListenerMgr::gI().removeListener(this, platform::Event::ENTER_FRAME, onFrame_, ShopMgr::TAG);
    onFrame_ = nullptr;
}

void AMCShopItemFreeAxes::destroy() {
    stopCountdown();
    // An advert outcome that arrives after this no longer matches and pays nothing.
    openRequest_ = 0;
    AMCShopItem::destroy();
}

}  // namespace brast::gui

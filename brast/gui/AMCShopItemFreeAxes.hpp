#pragma once
// The free-axes item of the shop's axes tab: a click asks the advertising manager for a rewarded video
// (or an advert link) behind the wait overlay, and starts the item's wait (31 s for the video) whether
// or not the advert is seen; a seen advert gives its axes, saved at once.
//
// One request at a time: while its wait overlay is up a further click is refused. A request ends with
// its outcome, with the overlay's Back or with the overlay's own time-out; an outcome that arrives
// after that (a reward reported once the player pressed Back) is dropped, so an advert pays once or
// not at all, never twice.
#include <cstdint>
#include <memory>
#include <string>

#include "brast/gui/AMCShopItem.hpp"
#include "platform/events/Listener.hpp"

namespace brast::gui {

class FreeAxesClock;
class PopupWait;

class AMCShopItemFreeAxes : public AMCShopItem {
  public:
    static constexpr const char* SYMBOL = "ShopItemFreeAxes";
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::ShopItemFreeAxes";
    static constexpr const char* TYPE_ADLINK = "TYPE_ADLINK";
    static constexpr const char* TYPE_ADVIDEO = "TYPE_ADVIDEO";
    static constexpr int FREE_AXES_VIDEO = 3;
    static constexpr int VIDEO_WAIT_SEC = 31;

    AMCShopItemFreeAxes() : AMCShopItem(SYMBOL) {}
    ~AMCShopItemFreeAxes() override;

    // `clock` (not owned) outlives the item. A wait still running from an earlier click resumes.
    void setup(int amount, const std::string& adType, int minTimeSec, FreeAxesClock* clock, ShopMgr* shop);
    void onClickBuy() override;
    void destroy() override;

    // The time left of the wait in ms (0 when the item is available).
    double msLeft() const;
    bool counting() const { return counting_; }
    bool requestOpen() const;
    std::string labelText() const;
    // "hh:mm:ss" of a time in ms, cut to whole seconds.
    static std::string clockText(double ms);

  private:
    void startUnavailableCountdown();
    void onCountdownFrame();
    void stopCountdown();
    void onAdSeen(std::uint64_t request);
    void onFailAdSeen(std::uint64_t request);
    void closeWait();

    int amount_ = 0;
    std::string adType_;
    double minTimeMs_ = 0;
    FreeAxesClock* clock_ = nullptr;
    bool counting_ = false;
    std::uint64_t openRequest_ = 0;
    std::uint64_t lastRequest_ = 0;
    std::weak_ptr<PopupWait> wait_;
    platform::Listener onFrame_;
};

}  // namespace brast::gui

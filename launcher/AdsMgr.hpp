#pragma once
// The one place through which the game deals with adverts: the banner room that screens leave free, the
// information clip shown over a banner, and rewarded video adverts. This manager shows no real advert: on a
// computer in a high debug configuration (above 2) showBanner draws a white placeholder where a banner would
// be; everywhere else getBannerHeight gives 0, and the video operations do nothing (hasVideoAds false).
// AdsMgrVideo plays rewarded videos through a VideoAdSdk.
#include <functional>
#include <memory>
#include <string>

#include "platform/events/Listener.hpp"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class Sprite;
class Stage;
}  // namespace platform

namespace launcher {

class AdsMgr {
  public:
    static constexpr const char* TAG = "AdsMgr";
    static constexpr const char* ALIGN_BOTTOM = "NotSetYet_IAdBannerAlignment_BOTTOM";
    static constexpr const char* ALIGN_TOP = "NotSetYet_IAdBannerAlignment_TOP";
    // The information clip: made, asked whether one is open, closed.
    struct InfoPopupClass {
        std::function<std::shared_ptr<platform::DisplayObject>()> make;
        std::function<std::shared_ptr<platform::DisplayObject>()> current;
    };

    // A second manager throws std::logic_error("singleton"). The root should be on the stage (a
    // developer assertion of level 1 says so otherwise).
    explicit AdsMgr(const std::shared_ptr<platform::DisplayObjectContainer>& root);
    virtual ~AdsMgr();
    AdsMgr(const AdsMgr&) = delete;
    AdsMgr& operator=(const AdsMgr&) = delete;

    static AdsMgr* gI() { return instance_; }

    void setRootScale(double scale) { rootScale_ = scale; }
    double rootScale() const { return rootScale_; }
    void setAccountIds(const std::string& first, const std::string& second);
    virtual void initVideoAds(const std::string& firstAppId, const std::string& secondAppId);
    void setInfoPopupClass(InfoPopupClass cls) { infoPopupClass_ = std::move(cls); }

    // Height to leave free for the banner, in root units.
    int getBannerHeight() const;
    void showBanner(const std::string& placement, int slot = -1, bool show = true);
    void setBannerVisible(bool visible, int slot = 0);
    void closeInfoPopup();
    // Ends the banner side for good (rewarded videos stay).
    void destroyAllForcedSystemForever();
    virtual void showAdLink(std::function<void()> onSeen, std::function<void()> onFailure);
    // Does nothing here: neither function is ever called.
    virtual void showRewardedVideo(std::function<void()> onWatched, std::function<void()> onFailure);

    bool hasVideoAds() const { return hasVideoAds_; }
    bool bannerShown() const { return bannerShown_; }
    const std::shared_ptr<platform::Sprite>& placeholder() const { return placeholder_; }
    int infoPopupPeriod = 660;
    int framesToInfoClose() const { return framesToInfoClose_; }

    static void resetForTests();

  protected:
    bool hasVideoAds_ = false;
    std::shared_ptr<platform::DisplayObjectContainer> root() const { return root_.lock(); }

  private:
    void onFrame();
    void destroyPlaceholder();

    static inline AdsMgr* instance_ = nullptr;

    std::weak_ptr<platform::DisplayObjectContainer> root_;
    std::weak_ptr<platform::Stage> stage_;
    double rootScale_ = 1;
    bool bannerShown_ = false;
    bool forcedEnded_ = false;
    std::shared_ptr<platform::Sprite> placeholder_;
    InfoPopupClass infoPopupClass_;
    int framesToInfoClose_ = 660;
    platform::Listener frameListener_;
};

}  // namespace launcher

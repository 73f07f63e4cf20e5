#pragma once
// The advertising manager of mobile devices: rewarded video adverts through a VideoAdSdk. The outcome of a
// request is counted in frames of 30 a second from the program clock: with an advert, the on-watched
// function comes no sooner than 420 frames (14 s) after the request when at least 99 % was watched, the
// on-failure function after 14 s when it was cut short and at 900 frames (30 s) when the SDK said
// nothing; without an SDK or an advert, the on-failure function after 2 frames. At most one outcome, once.
#include <memory>

#include "launcher/AdsMgr.hpp"
#include "launcher/VideoAdSdk.hpp"

namespace launcher {

class AdsMgrVideo : public AdsMgr {
  public:
    static constexpr const char* WAIT_TAG = "AdsMgrVideo_wait";

    // `sdk` may be nullptr (no SDK on this device).
    AdsMgrVideo(const std::shared_ptr<platform::DisplayObjectContainer>& root,
                std::shared_ptr<VideoAdSdk> sdk);
    ~AdsMgrVideo() override;

    void initVideoAds(const std::string& firstAppId, const std::string& secondAppId) override;
    void showRewardedVideo(std::function<void()> onWatched, std::function<void()> onFailure) override;

    bool sdkStarted() const { return started_; }
    bool rewardPending() const { return rewardPending_; }
    bool rewardEarned() const { return rewardEarned_; }

  private:
    void onAdViewed(double watched, double length);
    void waitForAdEnd(int minFrames, std::function<void()> plain, std::function<void()> reward,
                      int maxFrames = 2);

    std::shared_ptr<VideoAdSdk> sdk_;
    bool started_ = false;
    bool rewardPending_ = false;
    bool rewardEarned_ = false;
    platform::Listener waitListener_;
};

}  // namespace launcher

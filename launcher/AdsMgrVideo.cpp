/*
 * Turns SDK callbacks and elapsed time into one of two outcome functions. A request starts the
 * advert and then a frame listener that polls two flags: rewardPending_ says the request can still
 * be rewarded, and rewardEarned_ that enough was watched. onAdViewed changes the flags but calls
 * no outcome itself; the listener does that once its time limits allow.
 */
#include "launcher/AdsMgrVideo.hpp"

#include <cmath>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/events/Event.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tools/ListenerMgr.hpp"

namespace launcher {

AdsMgrVideo::AdsMgrVideo(const std::shared_ptr<platform::DisplayObjectContainer>& rootObject,
                         std::shared_ptr<VideoAdSdk> sdk)
    : AdsMgr(rootObject), sdk_(std::move(sdk)) {
    hasVideoAds_ = true;
}

AdsMgrVideo::~AdsMgrVideo() {
    tools::ListenerMgr::gI().destroyGroup(WAIT_TAG);
    // The SDK object is shared and may outlive this manager, while its viewed callback captures a
    // raw this.
    if (sdk_) {
        sdk_->onAdStarted = nullptr;
        sdk_->onAdFinished = nullptr;
        sdk_->onAdViewed = nullptr;
    }
}

void AdsMgrVideo::initVideoAds(const std::string& firstAppId, const std::string& secondAppId) {
    if (!sdk_ || !sdk_->isSupported()) {
        // Without the SDK object, later requests take the short wait that ends in the failure
        // function.
        sdk_.reset();
        return;
    }
    sdk_->start({firstAppId, secondAppId});
    started_ = true;
    sdk_->onAdStarted = [] {};
    sdk_->onAdFinished = [] {};
    sdk_->onAdViewed = [this](double watched, double length) { onAdViewed(watched, length); };
}

void AdsMgrVideo::onAdViewed(double watched, double length) {
    // For an advert of 30 seconds the limit is 29.7: a report of 29.8 earns the reward, and one of
    // 29 ends the pending state.
    if (watched >= 0.99 * length && rewardPending_)
        rewardEarned_ = true;
    else
        rewardPending_ = false;
}

void AdsMgrVideo::showRewardedVideo(std::function<void()> onWatched, std::function<void()> onFailure) {
    rewardEarned_ = false;
    if (started_ && sdk_ && sdk_->isAdAvailable()) {
        sdk_->showAd(false);
        waitForAdEnd(420, std::move(onFailure), std::move(onWatched), 900);
    } else {
        waitForAdEnd(2, std::move(onFailure), nullptr);
    }
}

void AdsMgrVideo::waitForAdEnd(int minFrames, std::function<void()> plain, std::function<void()> reward,
                               int maxFrames) {
    auto r = root();
    // Without a live root there is no frame to wait on, and neither function runs.
    if (!r) return;
    const double start = platform::Runtime::nowMs();
    rewardEarned_ = false;
    rewardPending_ = true;
    auto& lm = tools::ListenerMgr::gI();
    // A new request replaces a wait still running, whose functions then do not run.
    if (waitListener_) lm.removeListener(r, platform::Event::ENTER_FRAME, waitListener_, WAIT_TAG);
    waitListener_ =
        platform::makeListener([this, start, minFrames, maxFrames, plain, reward](platform::Event&) {
            // Frames as if the program ran at 30 a second, whatever its real rate.
            const double frames = std::round((platform::Runtime::nowMs() - start) * 30.0 / 1000.0);
            if (frames < minFrames) return;
            // Between the two limits the wait goes on while the SDK has reported nothing. With a
            // null reward function the minimum alone decides.
            if (reward && !rewardEarned_ && frames < maxFrames && rewardPending_) return;
            if (auto rr = root())
                tools::ListenerMgr::gI().removeListener(rr, platform::Event::ENTER_FRAME, waitListener_,
                                                        WAIT_TAG);
            const bool rewarded = rewardEarned_ && reward && rewardPending_;
            // Cleared ahead of the outcome function, so that flags set during that call are not
            // wiped afterwards.
            rewardEarned_ = false;
            rewardPending_ = false;
            if (rewarded) {
                reward();
            } else if (plain) {
                plain();
            }
        });
    lm.addListener(r, platform::Event::ENTER_FRAME, waitListener_, WAIT_TAG);
}

}  // namespace launcher

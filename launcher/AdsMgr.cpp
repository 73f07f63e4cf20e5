/*
 * Keeps the banner state of the game and turns it into a height, a white placeholder on the stage
 * and a periodic information clip. showBanner makes the placeholder, getBannerHeight reads it
 * together with the stage height, and the frame listener counts down to the next clip while the
 * banner is shown. Pixel sizes belong to the stage and are divided by rootScale_ for use in the
 * root. Root and stage are held weakly, so the methods lock them before use.
 */
#include "launcher/AdsMgr.hpp"

#include <cmath>
#include <stdexcept>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/Event.hpp"
#include "tools/Assert.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/system/DeviceInfo.hpp"
#include "tools/system/ScreenInfo.hpp"

namespace launcher {

AdsMgr::AdsMgr(const std::shared_ptr<platform::DisplayObjectContainer>& rootObject) {
    if (instance_) throw std::logic_error("singleton");
    if (!rootObject) throw std::invalid_argument("AdsMgr: a root is needed");
    root_ = rootObject;
    if (auto* s = rootObject->stage()) {
        stage_ = std::static_pointer_cast<platform::Stage>(s->sharedFromThis());
    } else {
        tools::Assert::raise("AdsMgr::AdsMgr needs a stage", 1);
    }
    // Set after the throwing checks, so a refused second manager leaves the first one as the
    // current instance.
    instance_ = this;
    framesToInfoClose_ = infoPopupPeriod;
    frameListener_ = platform::makeListener([this](platform::Event&) { onFrame(); });
    tools::ListenerMgr::gI().addListener(rootObject, platform::Event::ENTER_FRAME, frameListener_, TAG);
}

AdsMgr::~AdsMgr() {
    // The frame listener captures a raw this, so it has to be gone before the members are.
    tools::ListenerMgr::gI().destroyGroup(TAG);
    destroyPlaceholder();
    // After resetForTests() a newer manager may be registered, and this one must not clear its
    // entry.
    if (instance_ == this) instance_ = nullptr;
}

void AdsMgr::resetForTests() {
    // The owner (the entry object) drops the manager; here only the accessor is forgotten.
    instance_ = nullptr;
}

void AdsMgr::setAccountIds(const std::string& first, const std::string& second) {
    (void)first;
    (void)second;
}

void AdsMgr::initVideoAds(const std::string& firstAppId, const std::string& secondAppId) {
    (void)firstAppId;
    (void)secondAppId;
}

void AdsMgr::showAdLink(std::function<void()> onSeen, std::function<void()> onFailure) {
    (void)onSeen;
    (void)onFailure;
}

void AdsMgr::showRewardedVideo(std::function<void()> onWatched, std::function<void()> onFailure) {
    (void)onWatched;
    (void)onFailure;
}

void AdsMgr::onFrame() {
    if (!bannerShown_ || !infoPopupClass_.make) return;
    if (infoPopupClass_.current && infoPopupClass_.current()) return;
    // The countdown stands still while no banner is shown or a clip is open. With a period of 660,
    // the 660th counted frame brings the count to 0 and goes on to open the clip.
    if (--framesToInfoClose_ > 0) return;
    const int h = getBannerHeight();
    if (h <= 0) {
        tools::Assert::raise("AdsMgr::onFrame a banner of height 0 is not expected", 1);
        return;
    }
    framesToInfoClose_ = infoPopupPeriod;
    auto clip = infoPopupClass_.make();
    auto r = root_.lock();
    // The period has already restarted, so when no clip can be made the next try comes a full
    // period later.
    if (!clip || !r) return;
    clip->setX(std::round((tools::system::ScreenInfo::designWidth - clip->width()) / 2));
    clip->setY(h);
    r->addChild(clip);
}

// Gives 0 unless a placeholder exists, is shown, the device is a computer and the stage lives. A
// stage 700 high gives 64 pixels, one of exactly 600 gives 32, and one of 800 gives 66, which at a
// root scale of 0.5 is 132 root units.
int AdsMgr::getBannerHeight() const {
    auto s = stage_.lock();
    if (!placeholder_ || !bannerShown_ || !tools::system::DeviceInfo::isComputer() || !s) return 0;
    const int stageH = s->stageHeight();
    int px = 0;
    if (stageH < 750)
        px = stageH > 600 ? 64 : 32;
    else
        px = stageH > 1200 ? 132 : 66;
    return static_cast<int>(std::round(px / rootScale_));
}

void AdsMgr::destroyPlaceholder() {
    if (!placeholder_) return;
    if (auto* p = placeholder_->parent()) p->removeChild(placeholder_.get());
    placeholder_.reset();
}

void AdsMgr::showBanner(const std::string& placement, int slot, bool show) {
    (void)placement;
    (void)slot;
    // The old placeholder goes before the conditions are tested, so a call that ends early still
    // removes it.
    destroyPlaceholder();
    auto s = stage_.lock();
    if (forcedEnded_ || !s || !tools::system::DeviceInfo::isComputer() || tools::GameConfig::debugLevel <= 2)
        return;
    bannerShown_ = show;
    placeholder_ = std::make_shared<platform::Sprite>();
    placeholder_->setName("adBannerPlaceholder");
    placeholder_->setMouseEnabled(false);
    placeholder_->setMouseChildren(false);
    // Its height follows from the banner room, which needs the placeholder to exist.
    const double h = std::round(getBannerHeight() * rootScale_);
    placeholder_->graphics().beginFill(0xFFFFFF);
    // The placeholder is a child of the stage, not of the root, so its height was scaled back to
    // stage pixels.
    placeholder_->graphics().drawRect(0, 0, s->stageWidth(), h);
    placeholder_->graphics().endFill();
    s->addChild(placeholder_);
}

void AdsMgr::setBannerVisible(bool visible, int slot) {
    (void)slot;
    if (placeholder_) {
        bannerShown_ = visible;
        placeholder_->setVisible(visible);
    } else {
        bannerShown_ = false;
    }
    if (!bannerShown_) closeInfoPopup();
}

void AdsMgr::closeInfoPopup() {
    if (!infoPopupClass_.current) return;
    if (auto clip = infoPopupClass_.current())
        if (auto* p = clip->parent()) p->removeChild(clip.get());
}

// Rewarded videos wait under a listener tag of their own, which this leaves alone. The clip is
// closed before infoPopupClass_ is emptied, because closing needs its current function.
// forcedEnded_ then keeps showBanner from making another placeholder.
void AdsMgr::destroyAllForcedSystemForever() {
    tools::ListenerMgr::gI().destroyGroup(TAG);
    bannerShown_ = false;
    closeInfoPopup();
    infoPopupClass_ = {};
    destroyPlaceholder();
    forcedEnded_ = true;
}

}  // namespace launcher

/*
 * Counts how often an inner clip reaches its last frame and takes the outer clip down after the
 * last pass asked for. The listeners hold the object and the object holds the listeners, and this
 * cycle keeps it alive with no outside owner. Both ways out, the count and the destroy event, end
 * in destroy(), which runs its body once and breaks the cycle.
 */
#include "templates/PlayOnceClip.hpp"

#include "platform/events/Event.hpp"
#include "templates/Destroyable.hpp"
#include "tools/Assert.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"

namespace templates {

std::shared_ptr<PlayOnceClip> PlayOnceClip::create(const std::shared_ptr<platform::MovieClip>& target,
                                                   const std::shared_ptr<platform::MovieClip>& anim,
                                                   int playCount) {
    // The listeners need shared_from_this(), which works only once a shared_ptr owns the object,
    // so setup() cannot be part of the constructor.
    std::shared_ptr<PlayOnceClip> clip(new PlayOnceClip(target, anim, playCount));
    clip->setup();
    return clip;
}

PlayOnceClip::PlayOnceClip(const std::shared_ptr<platform::MovieClip>& target,
                           const std::shared_ptr<platform::MovieClip>& anim, int playCount)
    : target_(target), anim_(anim), playCount_(playCount) {
    if (playCount < 0)
        tools::Assert::raise(
            "PlayOnceClip not a good idea for infinite playing (useless + destroy might not be called)", 1);
    if (!target_ || !anim_) throw std::invalid_argument("PlayOnceClip: target and anim are required");
    target_->stop();
    target_->setMouseEnabled(false);
    target_->setMouseChildren(false);
}

void PlayOnceClip::setup() {
    auto self = shared_from_this();
    addedListener_ = platform::makeListener([self](platform::Event& e) { self->startPlaying(&e); });
    frameListener_ = platform::makeListener([self](platform::Event& e) { self->onEnterFrame(e); });
    destroyListener_ = platform::makeListener([self](platform::Event& e) { self->destroy(&e); });
    if (target_->parent())
        startPlaying();
    else
        tools::ListenerMgr::gI().addListener(target_, platform::Event::ADDED_TO_STAGE, addedListener_, TAG);
}

void PlayOnceClip::startPlaying(platform::Event*) {
    auto& lm = tools::ListenerMgr::gI();
    lm.removeListener(target_, platform::Event::ADDED_TO_STAGE, addedListener_, TAG);
    anim_->gotoAndPlay(1);
    // With a negative count no frame listener is added, so passes are not counted and
    // onEnterFrame() never ends the clip.
    if (playCount_ >= 0) lm.addListener(anim_, platform::Event::ENTER_FRAME, frameListener_, TAG);
}

void PlayOnceClip::onEnterFrame(platform::Event&) {
    if (anim_->currentFrame() != anim_->totalFrames()) return;
    ++playedCount_;
    // With playCount 2, the first arrival at the last frame gives 1 and play goes on; the second
    // gives 2 and ends it. A playCount of 0 ends at the first arrival, like 1.
    if (playedCount_ >= playCount_) onPlayEnd();
}

void PlayOnceClip::onPlayEnd() {
    destroy();
}

void PlayOnceClip::destroyOnEvent(std::string_view type,
                                  const std::shared_ptr<platform::EventDispatcher>& dispatcher) {
    if (destroyed_) return;
    auto& lm = tools::ListenerMgr::gI();
    // The old subscription is found by its dispatcher and type, so it must go before both fields
    // are overwritten.
    if (destroyDispatcher_) lm.removeListener(destroyDispatcher_, destroyType_, destroyListener_, TAG);
    destroyDispatcher_ = dispatcher ? dispatcher : tools::GlobalEventBus::gI();
    destroyType_ = std::string(type);
    lm.addListenerReplace(destroyDispatcher_, destroyType_, destroyListener_, TAG);
}

void PlayOnceClip::destroy(platform::Event*) {
    if (destroyed_) return;
    // Set before the teardown, so a call that comes back in while the target is being destroyed
    // returns at once.
    destroyed_ = true;
    // Resetting the listeners below may drop the last references to this object; keep holds it
    // until the function returns.
    auto keep = shared_from_this();
    auto& lm = tools::ListenerMgr::gI();
    if (destroyDispatcher_) lm.removeListener(destroyDispatcher_, destroyType_, destroyListener_, TAG);
    lm.removeListener(target_, platform::Event::ADDED_TO_STAGE, addedListener_, TAG);
    lm.removeListener(anim_, platform::Event::ENTER_FRAME, frameListener_, TAG);
    // A Destroyable target first gets to drop its own subscriptions; destroyDO() then runs for
    // either kind of target.
    if (auto* d = dynamic_cast<Destroyable*>(target_.get())) d->destroy();
    tools::Tools::destroyDO(target_);
    target_.reset();
    anim_.reset();
    destroyDispatcher_.reset();
    destroyType_.clear();
    addedListener_.reset();
    frameListener_.reset();
    destroyListener_.reset();
}

}  // namespace templates

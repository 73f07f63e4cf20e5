/*
 * Wraps one platform channel so that its natural end and a forced stop both reach listeners as
 * events of the wrapper. make subscribes to the channel's end, onComplete passes it on as
 * COMPLETE, and destroy takes the subscription back and lets go of the channel, after which the
 * getters fall back to zero or none.
 */
#include "sound/SoundChannelMgr.hpp"

#include "platform/events/Event.hpp"
#include "sound/SoundChannelMgrEvent.hpp"
#include "tools/ListenerMgr.hpp"

namespace sound {

std::shared_ptr<SoundChannelMgr> SoundChannelMgr::make(
    int number, std::shared_ptr<platform::SoundChannel> platformChannel, double createdAt) {
    auto w = std::shared_ptr<SoundChannelMgr>(new SoundChannelMgr());
    w->id_ = number;
    w->creationTime_ = createdAt;
    w->channel_ = std::move(platformChannel);
    if (w->channel_) {
        w->completeListener_ = platform::bindListener(w, &SoundChannelMgr::onComplete);
        tools::ListenerMgr::gI().addListener(w->channel_, platform::Event::SOUND_COMPLETE,
                                             w->completeListener_, TAG);
    }
    return w;
}

void SoundChannelMgr::stop() {
    auto self = std::static_pointer_cast<SoundChannelMgr>(shared_from_this());  // lives through the event
    if (channel_) channel_->stop();
    SoundChannelMgrEvent e(SoundChannelMgrEvent::STOP);
    dispatchEvent(e);
}

void SoundChannelMgr::onComplete() {
    // A COMPLETE listener may drop the last outside reference to this wrapper; this one holds it
    // until the dispatch returns.
    auto self = std::static_pointer_cast<SoundChannelMgr>(shared_from_this());
    SoundChannelMgrEvent e(SoundChannelMgrEvent::COMPLETE);
    dispatchEvent(e);
}

std::optional<platform::SoundTransform> SoundChannelMgr::getSoundTransform() const {
    if (!channel_) return std::nullopt;
    return channel_->soundTransform();
}

double SoundChannelMgr::getChannelVolume() const {
    return channel_ ? channel_->soundTransform().volume : 0.0;
}

double SoundChannelMgr::getPosition() const {
    return channel_ ? channel_->position() : 0.0;
}

void SoundChannelMgr::setChannelVolume(double v) {
    if (!channel_) return;
    platform::SoundTransform t = channel_->soundTransform();
    t.volume = v;
    channel_->setSoundTransform(t);
}

void SoundChannelMgr::destroy() {
    // Removal needs the channel as its key, so it comes before the reset. A second destroy finds
    // no channel and skips it.
    if (channel_ && completeListener_)
        tools::ListenerMgr::gI().removeListener(channel_, platform::Event::SOUND_COMPLETE, completeListener_,
                                                TAG);
    channel_.reset();
    completeListener_.reset();
}

}  // namespace sound

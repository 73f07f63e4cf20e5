/*
 * Tracks one play until it is stopped or ends; from then on the position is frozen in
 * lastPosition_ and the backend is no longer asked.
 */
#include "platform/sound/SoundChannel.hpp"

#include "platform/events/Event.hpp"
#include "platform/sound/AudioBackend.hpp"

namespace platform {

SoundChannel::SoundChannel(std::shared_ptr<AudioBackend> backend, std::uint32_t handle,
                           SoundTransform transform, double lengthMs)
    : backend_(std::move(backend)), handle_(handle), transform_(transform), lengthMs_(lengthMs) {}

double SoundChannel::position() const {
    if (!playing_) return lastPosition_;
    const double p = backend_->channelPositionMs(handle_);
    // Ended on the audio side but not yet noticed: it stands at its end.
    return p < 0 ? lengthMs_ : p;
}

void SoundChannel::setSoundTransform(SoundTransform transform) {
    transform_ = transform;
    if (playing_) backend_->setChannelTransform(handle_, transform);
}

void SoundChannel::stop() {
    if (!playing_) return;
    // Read while playing_ is still true, or position() would give the old lastPosition_.
    lastPosition_ = position();
    playing_ = false;
    backend_->stopChannel(handle_);
}

void SoundChannel::ended() {
    if (!playing_) return;
    lastPosition_ = lengthMs_;
    // Set before the event goes out, so a listener sees a channel that has ended and its stop()
    // does nothing.
    playing_ = false;
    Event e(Event::SOUND_COMPLETE);
    dispatchEvent(e);
}

}  // namespace platform

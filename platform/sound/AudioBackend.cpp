#include "platform/sound/AudioBackend.hpp"

#include <algorithm>
#include <chrono>

#include "platform/events/Event.hpp"
#include "platform/sound/AudioError.hpp"
#include "platform/sound/SoundChannel.hpp"

namespace platform {

AudioBackend::AudioBackend(std::shared_ptr<const Clock> clock) : clock_(std::move(clock)) {
    if (!clock_) throw AudioError("an audio backend needs a clock");
}

AudioBackend::~AudioBackend() = default;

std::shared_ptr<SoundChannel> AudioBackend::play(const std::shared_ptr<const SoundData>& data, double startMs,
                                                 int loops, SoundTransform transform) {
    if (!data) throw AudioError("no sound to play");
    const Handle h = startChannel(data, startMs, loops, transform);
    if (h == 0) throw AudioError("every sound channel is in use");
    auto channel =
        std::shared_ptr<SoundChannel>(new SoundChannel(shared_from_this(), h, transform, data->lengthMs()));
    // Forget channels that their owners let go of, so the table stays as small as the sounds in play.
    for (auto it = channels_.begin(); it != channels_.end();)
        it = it->second.expired() ? channels_.erase(it) : std::next(it);
    channels_[h] = channel;
    return channel;
}

void AudioBackend::pump() {
    for (Handle h : takeEnded()) {
        auto it = channels_.find(h);
        if (it == channels_.end()) continue;
        auto channel = it->second.lock();
        channels_.erase(it);
        if (channel) channel->ended();
    }
}

void AudioBackend::busyWait(double ms) {
    if (!(ms > 0)) return;
    ms = std::min(ms, kMaxBusyWaitMs);
    const double target = clock_->nowMs() + ms;
    // Bounded in real time too: a clock that does not move (a fake one) never holds the caller long.
    const auto realEnd = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
    while (clock_->nowMs() < target && std::chrono::steady_clock::now() < realEnd) {
    }
}

}  // namespace platform

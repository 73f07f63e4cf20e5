/*
 * Keeps a record per playing sound and works out positions and ends from the clock when asked,
 * with no thread or timer. A voice holds its channel from startChannel() until stopChannel() or
 * takeEnded() removes it, so ends must be collected to free channels.
 */
#include "platform/sound/NullAudioBackend.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

NullAudioBackend::NullAudioBackend(std::shared_ptr<const Clock> clock, int channelCount)
    : AudioBackend(std::move(clock)), channelCount_(channelCount) {}

void NullAudioBackend::busyWait(double ms) {
    if (!waiter_) return AudioBackend::busyWait(ms);
    if (ms > 0) waiter_(std::min(ms, kMaxBusyWaitMs));
}

AudioBackend::Handle NullAudioBackend::startChannel(const std::shared_ptr<const SoundData>& data,
                                                    double startMs, int loops, SoundTransform transform) {
    if (static_cast<int>(voices_.size()) >= channelCount_) return 0;
    const double length = data->lengthMs();
    const double start = std::isfinite(startMs) ? std::clamp(startMs, 0.0, length) : 0.0;
    const Handle h = next_++;
    voices_[h] = Voice{length, start, nowMs(), std::max(0, loops), transform};
    return h;
}

void NullAudioBackend::stopChannel(Handle h) {
    voices_.erase(h);
}

void NullAudioBackend::setChannelTransform(Handle h, SoundTransform transform) {
    if (auto it = voices_.find(h); it != voices_.end()) it->second.transform = transform;
}

SoundTransform NullAudioBackend::channelTransform(Handle h) const {
    auto it = voices_.find(h);
    return it == voices_.end() ? SoundTransform{0, 0} : it->second.transform;
}

// With length 1000, start 200 and one extra loop, a run is 800 and the total 1600; 1000 ms in, the
// position is 200 + 200 = 400.
double NullAudioBackend::channelPositionMs(Handle h) const {
    auto it = voices_.find(h);
    if (it == voices_.end()) return -1;
    const Voice& v = it->second;
    const double elapsed = nowMs() - v.startedAt;
    const double run = v.lengthMs - v.startMs;
    // An empty run is caught here because fmod by 0 gives no number.
    if (run <= 0 || elapsed >= v.totalMs()) return v.lengthMs;
    return v.startMs + std::fmod(elapsed, run);
}

std::vector<AudioBackend::Handle> NullAudioBackend::takeEnded() {
    std::vector<std::pair<double, Handle>> ended;
    for (const auto& [h, v] : voices_)
        if (nowMs() - v.startedAt >= v.totalMs()) ended.emplace_back(v.startedAt + v.totalMs(), h);
    // Ends are handed out by the time they fell due, then by handle, not in map order.
    std::sort(ended.begin(), ended.end());
    std::vector<Handle> out;
    for (const auto& [at, h] : ended) {
        voices_.erase(h);
        out.push_back(h);
    }
    return out;
}

}  // namespace platform

/*
 * Mixes the playing slots into one stereo buffer and hands out handles that go stale when their
 * slot ends or is reused. start() fills a free slot, render() advances it and puts its handle in
 * finished_ at its end, and takeFinished() empties that list. One mutex guards the slots and the
 * list, since rendering may run on another thread.
 */
#include "platform/sound/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// The low 8 bits hold the slot index plus one, the upper 24 the generation: slot 0 in its first
// play gives 1 * 256 + 1 = 257.
constexpr std::uint32_t kSlotBits = 8;
constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;
}  // namespace

// At most 255, because the slot number must fit in 8 bits with 0 kept out of use.
AudioMixer::AudioMixer(int channelCount)
    : slots_(static_cast<std::size_t>(std::clamp(channelCount, 1, 255))) {}

// Callers already hold mutex_, which must not be locked a second time here.
AudioMixer::Slot* AudioMixer::find(Handle h) {
    const std::size_t i = (h & kSlotMask);
    if (h == 0 || i == 0 || i > slots_.size()) return nullptr;
    Slot& s = slots_[i - 1];
    return s.active && s.generation == (h >> kSlotBits) ? &s : nullptr;
}

const AudioMixer::Slot* AudioMixer::find(Handle h) const {
    return const_cast<AudioMixer*>(this)->find(h);
}

AudioMixer::Handle AudioMixer::start(std::shared_ptr<const SoundData> data, double startMs, int loops,
                                     SoundTransform transform) {
    if (!data) return 0;
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.active) continue;
        const double f = std::isfinite(startMs) ? std::max(0.0, startMs) * SoundData::kRate / 1000.0 : 0.0;
        // The length is read before data is moved into the slot below.
        s.startFrame = std::min(static_cast<std::size_t>(f), data->frames());
        s.frame = s.startFrame;
        s.loopsLeft = std::max(0, loops);
        s.left = static_cast<float>(transform.leftGain());
        s.right = static_cast<float>(transform.rightGain());
        s.data = std::move(data);
        s.generation = (s.generation + 1) & ((1u << (32 - kSlotBits)) - 1);
        if (s.generation == 0) s.generation = 1;
        s.active = true;
        return (s.generation << kSlotBits) | static_cast<Handle>(i + 1);
    }
    return 0;
}

void AudioMixer::stop(Handle h) {
    std::shared_ptr<const SoundData> drop;  // freed outside the lock
    std::lock_guard lock(mutex_);
    if (Slot* s = find(h)) {
        s->active = false;
        drop = std::move(s->data);
    }
}

void AudioMixer::setTransform(Handle h, SoundTransform transform) {
    std::lock_guard lock(mutex_);
    if (Slot* s = find(h)) {
        s->left = static_cast<float>(transform.leftGain());
        s->right = static_cast<float>(transform.rightGain());
    }
}

double AudioMixer::positionMs(Handle h) const {
    std::lock_guard lock(mutex_);
    const Slot* s = find(h);
    return s ? static_cast<double>(s->frame) * 1000.0 / SoundData::kRate : -1.0;
}

int AudioMixer::activeCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.active; }));
}

void AudioMixer::render(float* out, std::size_t frames) {
    std::lock_guard lock(mutex_);
    std::fill(out, out + frames * 2, 0.0f);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.active) continue;
        const float* src = s.data->samples();
        const std::size_t length = s.data->frames();
        const float l = s.left, r = s.right;
        std::size_t done = 0;
        while (done < frames) {
            if (s.frame >= length) {
                // A start at the very end would run through its loops without giving a frame, so
                // it ends at once. Otherwise 2 extra loops play the part three times.
                if (s.loopsLeft > 0 && length > s.startFrame) {
                    --s.loopsLeft;
                    s.frame = s.startFrame;
                } else {
                    s.active = false;
                    s.data.reset();
                    // Only a natural end is listed; stop() adds nothing to finished_.
                    finished_.push_back((s.generation << kSlotBits) | static_cast<Handle>(i + 1));
                    break;
                }
            }
            const std::size_t n = std::min(frames - done, length - s.frame);
            const float* in = src + s.frame * 2;
            float* o = out + done * 2;
            for (std::size_t k = 0; k < n; ++k) {
                o[2 * k] += in[2 * k] * l;
                o[2 * k + 1] += in[2 * k + 1] * r;
            }
            // A sound whose last frame falls on the end of the buffer stays active until the next
            // render() call.
            s.frame += n;
            done += n;
        }
    }
    // The finished sum is clipped, not each step: 0.8, 0.8 and -0.5 give 1.1, then 1, where
    // clipping along the way would give 0.5.
    for (std::size_t k = 0; k < frames * 2; ++k) out[k] = std::clamp(out[k], -1.0f, 1.0f);
}

std::vector<AudioMixer::Handle> AudioMixer::takeFinished() {
    std::lock_guard lock(mutex_);
    std::vector<Handle> out;
    out.swap(finished_);
    return out;
}

}  // namespace platform

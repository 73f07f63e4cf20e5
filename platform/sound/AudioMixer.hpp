#pragma once
// Our own mixer: a fixed number of channels, each playing one SoundData from a start offset with a number
// of extra loops, at its own volume (above 1 allowed) and pan; the sum is clipped to [-1, 1]. Rendering
// fills a caller's buffer of interleaved stereo floats at SoundData::kRate, so the mixer runs the same with
// a device (its callback thread renders) and without one (tests and benchmarks render into memory).
// Every operation locks; a channel that ends is kept in a list of finished handles that the main thread
// takes with takeFinished().
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sound/SoundData.hpp"
#include "platform/sound/SoundTransform.hpp"

namespace platform {

class AudioMixer {
  public:
    // A channel handle: slot and generation, never 0, never reused by a later play.
    using Handle = std::uint32_t;
    static constexpr int kDefaultChannels = 64;

    explicit AudioMixer(int channelCount = kDefaultChannels);

    int channelCount() const { return static_cast<int>(slots_.size()); }
    // Plays from `startMs` (clamped to the sound) and, after each end, `loops` more times from there.
    // 0 when every channel is busy.
    Handle start(std::shared_ptr<const SoundData> data, double startMs, int loops, SoundTransform transform);
    void stop(Handle h);
    void setTransform(Handle h, SoundTransform transform);
    // The position in ms of a playing channel; -1 once it has ended or was stopped.
    double positionMs(Handle h) const;
    int activeCount() const;

    // Mixes `frames` sample pairs into `out` (overwritten).
    void render(float* out, std::size_t frames);
    // The channels that reached their end since the last call, in the order they ended.
    std::vector<Handle> takeFinished();

  private:
    struct Slot {
        std::shared_ptr<const SoundData> data;
        std::size_t startFrame = 0;
        std::size_t frame = 0;
        int loopsLeft = 0;
        float left = 1, right = 1;
        std::uint32_t generation = 0;
        bool active = false;
    };
    Slot* find(Handle h);
    const Slot* find(Handle h) const;

    mutable std::mutex mutex_;
    std::vector<Slot> slots_;
    std::vector<Handle> finished_;
};

}  // namespace platform

#pragma once
// Where sounds are heard: a device with our mixer (SdlAudioBackend), the mixer alone rendered on demand
// (MixerAudioBackend) or nothing at all with positions that follow the clock (NullAudioBackend). Every
// play gives a SoundChannel; the end of a channel is noticed by pump(), which the main thread calls once a
// frame and which sends Event::SOUND_COMPLETE to that channel there, never on the audio thread.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/runtime/Clock.hpp"
#include "platform/sound/SoundData.hpp"
#include "platform/sound/SoundTransform.hpp"

namespace platform {

class SoundChannel;

class AudioBackend : public std::enable_shared_from_this<AudioBackend> {
  public:
    using Handle = std::uint32_t;
    static constexpr int kMaxChannels = 64;
    // The longest busy wait a caller can ask for: a wait must never hold a frame up for long.
    static constexpr double kMaxBusyWaitMs = 5;

    explicit AudioBackend(std::shared_ptr<const Clock> clock);
    virtual ~AudioBackend();
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    const Clock& clock() const { return *clock_; }
    double nowMs() const { return clock_->nowMs(); }

    // Plays from `startMs`, then `loops` more times from there. Throws AudioError when every channel is
    // busy.
    std::shared_ptr<SoundChannel> play(const std::shared_ptr<const SoundData>& data, double startMs,
                                       int loops, SoundTransform transform);
    // Sends SOUND_COMPLETE to every channel that reached its end since the last call (main thread only).
    void pump();
    // Waits on the clock for `ms` (at most kMaxBusyWaitMs), blocking the caller.
    virtual void busyWait(double ms);
    virtual int activeChannels() const = 0;

    // Used by SoundChannel.
    virtual void stopChannel(Handle h) = 0;
    virtual void setChannelTransform(Handle h, SoundTransform transform) = 0;
    // -1 once the channel is gone.
    virtual double channelPositionMs(Handle h) const = 0;

  protected:
    // 0 when every channel is busy.
    virtual Handle startChannel(const std::shared_ptr<const SoundData>& data, double startMs, int loops,
                                SoundTransform transform) = 0;
    virtual std::vector<Handle> takeEnded() = 0;

  private:
    std::shared_ptr<const Clock> clock_;
    std::map<Handle, std::weak_ptr<SoundChannel>> channels_;
};

}  // namespace platform

#pragma once
// The backend on our mixer without a device: whoever owns it renders the output (the device's callback in
// SdlAudioBackend; tests and benchmarks into memory). Positions are those of the rendered samples.
#include "platform/sound/AudioBackend.hpp"
#include "platform/sound/AudioMixer.hpp"

namespace platform {

class MixerAudioBackend : public AudioBackend {
  public:
    explicit MixerAudioBackend(std::shared_ptr<const Clock> clock, int channelCount = kMaxChannels);

    // Mixes the next `frames` sample pairs into `out` (interleaved stereo at SoundData::kRate).
    void render(float* out, std::size_t frames) { mixer_.render(out, frames); }
    AudioMixer& mixer() { return mixer_; }
    int activeChannels() const override { return mixer_.activeCount(); }

    void stopChannel(Handle h) override { mixer_.stop(h); }
    void setChannelTransform(Handle h, SoundTransform transform) override {
        mixer_.setTransform(h, transform);
    }
    double channelPositionMs(Handle h) const override { return mixer_.positionMs(h); }

  protected:
    Handle startChannel(const std::shared_ptr<const SoundData>& data, double startMs, int loops,
                        SoundTransform transform) override {
        return mixer_.start(data, startMs, loops, transform);
    }
    std::vector<Handle> takeEnded() override { return mixer_.takeFinished(); }

  private:
    AudioMixer mixer_;
};

}  // namespace platform

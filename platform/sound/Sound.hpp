#pragma once
// A decoded sound of a package, bound to the backend that plays it.
#include <memory>

#include "platform/sound/SoundChannel.hpp"
#include "platform/sound/SoundData.hpp"
#include "platform/sound/SoundTransform.hpp"

namespace platform {

class AudioBackend;

class Sound {
  public:
    Sound(std::shared_ptr<AudioBackend> backend, std::shared_ptr<const SoundData> data);

    // The exact length in ms.
    double length() const { return data_->lengthMs(); }
    const std::shared_ptr<const SoundData>& data() const { return data_; }
    AudioBackend& backend() const { return *backend_; }
    // Plays from `startMs`, then `loops` more times from there. Throws AudioError when no channel is free.
    std::shared_ptr<SoundChannel> play(double startMs, int loops, SoundTransform transform) const;

  private:
    std::shared_ptr<AudioBackend> backend_;
    std::shared_ptr<const SoundData> data_;
};

}  // namespace platform

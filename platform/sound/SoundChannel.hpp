#pragma once
// One sound playing on a backend: its position in ms, its volume and pan, a stop. When it reaches its end
// (after its loops) it receives Event::SOUND_COMPLETE, on the main thread (AudioBackend::pump).
#include <cstdint>
#include <memory>

#include "platform/events/EventDispatcher.hpp"
#include "platform/sound/SoundTransform.hpp"

namespace platform {

class AudioBackend;

class SoundChannel : public EventDispatcher {
  public:
    double position() const;
    const SoundTransform& soundTransform() const { return transform_; }
    void setSoundTransform(SoundTransform transform);
    void stop();
    bool playing() const { return playing_; }

  private:
    friend class AudioBackend;
    SoundChannel(std::shared_ptr<AudioBackend> backend, std::uint32_t handle, SoundTransform transform,
                 double lengthMs);
    // Called by the backend's pump when the channel reached its end.
    void ended();

    std::shared_ptr<AudioBackend> backend_;
    std::uint32_t handle_;
    SoundTransform transform_;
    double lengthMs_;
    double lastPosition_ = 0;
    bool playing_ = true;
};

}  // namespace platform

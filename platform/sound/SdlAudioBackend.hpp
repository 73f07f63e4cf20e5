#pragma once
// SDL2's audio device fed by our mixer: the device's thread renders, the main thread plays, stops and
// takes the end notices (pump). Opening fails with AudioError (no device, no audio subsystem).
#include <cstdint>

#include "platform/sound/MixerAudioBackend.hpp"

namespace platform {

class SdlAudioBackend : public MixerAudioBackend {
  public:
    explicit SdlAudioBackend(std::shared_ptr<const Clock> clock);
    ~SdlAudioBackend() override;

  private:
    static void fill(void* user, std::uint8_t* stream, int bytes);
    std::uint32_t device_ = 0;
};

}  // namespace platform

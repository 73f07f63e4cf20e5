/*
 * Hands the clock to the base and the channel count to the mixer.
 */
#include "platform/sound/MixerAudioBackend.hpp"

namespace platform {

MixerAudioBackend::MixerAudioBackend(std::shared_ptr<const Clock> clock, int channelCount)
    : AudioBackend(std::move(clock)), mixer_(channelCount) {}

}  // namespace platform

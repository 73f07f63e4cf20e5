/*
 * Opens the default device and lets its callback pull mixed samples through render().
 */
#include "platform/sound/SdlAudioBackend.hpp"

#include <SDL.h>

#include "platform/sound/AudioError.hpp"

namespace platform {

SdlAudioBackend::SdlAudioBackend(std::shared_ptr<const Clock> clock) : MixerAudioBackend(std::move(clock)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw AudioError(std::string("the audio subsystem cannot start: ") + SDL_GetError());
    SDL_AudioSpec want{}, have{};
    want.freq = SoundData::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::fill;
    want.userdata = this;
    // With no changes allowed SDL converts for the device, so fill() gets stereo floats at kRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        // The text is copied first, as a later SDL call may overwrite it. The destructor does not
        // run after a throw here, so the subsystem is shut by hand.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw AudioError("the audio device cannot be opened: " + why);
    }
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    // The device closes before the base's mixer is destroyed, because the callback uses it.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::fill(void* user, std::uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioBackend*>(user);
    self->render(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

}  // namespace platform

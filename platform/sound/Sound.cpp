/*
 * Checks the backend and samples once at construction, so that play() can hand them on and
 * length() can read them without a null check.
 */
#include "platform/sound/Sound.hpp"

#include "platform/sound/AudioBackend.hpp"
#include "platform/sound/AudioError.hpp"

namespace platform {

Sound::Sound(std::shared_ptr<AudioBackend> backend, std::shared_ptr<const SoundData> data)
    : backend_(std::move(backend)), data_(std::move(data)) {
    if (!backend_ || !data_) throw AudioError("a sound needs a backend and its samples");
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, SoundTransform transform) const {
    return backend_->play(data_, startMs, loops, transform);
}

}  // namespace platform

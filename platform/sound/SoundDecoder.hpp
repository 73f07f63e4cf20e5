#pragma once
// Turns the bytes of a sound file (OGG Vorbis, or any other format libsndfile reads) into mixer samples:
// mono is spread to both sides and other rates are resampled to SoundData::kRate.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sound/SoundData.hpp"

namespace platform {

class SoundDecoder {
  public:
    // The longest sound accepted, in frames at its own rate (ten minutes at 48 kHz): a small damaged file
    // must not make the decoder allocate without bound.
    static constexpr std::size_t kMaxFrames = std::size_t{48000} * 600;

    SoundDecoder() = delete;

    // Throws AudioError naming `label` when the bytes are no sound libsndfile can read.
    static std::shared_ptr<const SoundData> decode(std::string_view bytes, const std::string& label);
};

}  // namespace platform

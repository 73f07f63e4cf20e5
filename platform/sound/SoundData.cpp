/*
 * Drops an odd last sample: 5 floats become 2 frames, 4 samples.
 */
#include "platform/sound/SoundData.hpp"

namespace platform {

SoundData::SoundData(std::vector<float> interleavedStereo)
    : samples_(std::move(interleavedStereo)), frames_(samples_.size() / 2) {
    samples_.resize(frames_ * 2);
}

}  // namespace platform

#pragma once
// Decoded sound samples, ready for the mixer: 32-bit float, two interleaved channels (left, right) at the
// mixer's rate. Immutable once made, so channels on the audio thread share it without locking.
#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class SoundData {
  public:
    // The rate of every decoded sound and of the mixer's output.
    static constexpr int kRate = 44100;

    // Samples as left, right pairs at kRate.
    explicit SoundData(std::vector<float> interleavedStereo);

    const float* samples() const { return samples_.data(); }
    // Sample pairs.
    std::size_t frames() const { return frames_; }
    // Exact length in milliseconds.
    double lengthMs() const { return static_cast<double>(frames_) * 1000.0 / kRate; }

  private:
    std::vector<float> samples_;
    std::size_t frames_;
};

}  // namespace platform

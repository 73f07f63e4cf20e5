#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

// A seeded random stream (xoshiro256**, seeded through splitmix64). The same seed gives the same
// numbers on every machine: no standard-library distributions are involved. Use one instance per
// stream (battle, view, meta game).
class Random {
  public:
    using State = std::array<std::uint64_t, 4>;

    explicit Random(std::uint64_t seed = 1);

    void reseed(std::uint64_t seed);
    // A stream derived from a seed and a name (e.g. "battle"), independent of the others.
    static Random derived(std::uint64_t seed, std::string_view streamName);

    std::uint64_t nextU64();
    // Uniform in [0, 1), 53 bits.
    double nextDouble();
    // Uniform in [0, n); 0 when n <= 0.
    std::int64_t nextInt(std::int64_t n);
    // Uniform in [lo, hi] (integers, both included); lo when hi < lo.
    std::int64_t nextRange(std::int64_t lo, std::int64_t hi);
    // Uniform in [lo, hi).
    double uniform(double lo, double hi);
    // True with probability p.
    bool chance(double p);

    // The complete state, for saving and restoring a stream.
    State state() const { return s_; }
    void setState(const State& s);

  private:
    State s_{};
};

}  // namespace platform

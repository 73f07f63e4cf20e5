/*
 * Expands a seed into four state words, then steps them with nextU64(), on which the other draws
 * are built. The order of calls therefore decides what each one gets. nextInt() may take several
 * steps, or none when n <= 0.
 */
#include "platform/runtime/Random.hpp"

namespace platform {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random::Random(std::uint64_t seed) {
    reseed(seed);
}

void Random::reseed(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& w : s_) w = splitmix64(x);
}

Random Random::derived(std::uint64_t seed, std::string_view streamName) {
    // FNV-1a of the name, mixed with the seed.
    std::uint64_t h = 0xCBF29CE484222325ull;
    // Unsigned, so bytes above 127 hash alike whether or not the platform's char is signed.
    for (unsigned char c : streamName) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    std::uint64_t x = seed ^ h;
    return Random(splitmix64(x));
}

void Random::setState(const State& s) {
    s_ = s;
    if (s_[0] == 0 && s_[1] == 0 && s_[2] == 0 && s_[3] == 0) reseed(0);  // all-zero never moves
}

std::uint64_t Random::nextU64() {
    // Computed before the update, as is t: both need the old s_[1].
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double Random::nextDouble() {
    // The largest result is (2^53 - 1) / 2^53, so 1.0 is never returned.
    return static_cast<double>(nextU64() >> 11) * 0x1.0p-53;
}

std::int64_t Random::nextInt(std::int64_t n) {
    if (n <= 0) return 0;
    const std::uint64_t un = static_cast<std::uint64_t>(n);
    // Rejection keeps the result exactly uniform.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % un);
    // With n = 10, limit is UINT64_MAX - 5: the top six values are drawn again, as they would
    // favour 0 to 5.
    std::uint64_t v;
    do {
        v = nextU64();
    } while (v >= limit);
    return static_cast<std::int64_t>(v % un);
}

std::int64_t Random::nextRange(std::int64_t lo, std::int64_t hi) {
    if (hi <= lo) return lo;
    return lo + nextInt(hi - lo + 1);
}

double Random::uniform(double lo, double hi) {
    return lo + (hi - lo) * nextDouble();
}

bool Random::chance(double p) {
    return nextDouble() < p;
}

}  // namespace platform

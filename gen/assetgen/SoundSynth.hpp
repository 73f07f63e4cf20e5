#pragma once
// The game's own small synthesiser: every sound id of the configuration gets a short sound made from
// its name (clicks, shots, hits, deaths, spells, chimes) or, for the themes, a short seamless music loop.
// Deterministic: the same id and rate give the same samples.
#include <string>
#include <vector>

namespace tools::assetgen {

class SoundSynth {
  public:
    // Mono samples in [-1, 1] at `rate` per second.
    static std::vector<float> render(const std::string& soundId, int rate);
    // True for the ids made as loops (the themes and the casino roll): their length is a whole bar count.
    static bool isLoop(const std::string& soundId);
};

}  // namespace tools::assetgen

#pragma once
#include <memory>

namespace sound {

class QuorlSoundGetTimer;

// A switch from one sound to another at a cue point of the first.
struct MixEntry {
    std::shared_ptr<QuorlSoundGetTimer> sound;  // the sound to start, or none
    double cuePoint = 0;                        // position of the first sound at which the switch happens
    double startPoint = 0;                      // position at which `sound` starts
    int loops = 0;                              // 99999 for a mix, 0 for a mix played once
    bool stop = true;                           // stop the first sound at the switch
    bool resync = false;                        // start `sound` at the first sound's position instead
};

}  // namespace sound

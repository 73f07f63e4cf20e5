#pragma once
#include <memory>

namespace sound {

class QuorlSoundGetTimer;

// A switch to a slave of a master sound at a cue point of the master.
struct SlaveEntry {
    std::shared_ptr<QuorlSoundGetTimer> sound;  // the slave, or none
    double cuePoint = 0;
    bool stop = true;  // silence the master (it goes on as the time reference)
};

}  // namespace sound

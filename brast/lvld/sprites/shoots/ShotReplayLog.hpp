#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace brast::lvld::sprites::shoots {

// The shot records of the replay of a match wave: the first shot of each shooter cell in a wave writes
// "s <tick> <column> <row> <shot id>$". The match owns one while a wave runs and reads replayData.
class ShotReplayLog {
  public:
    // A new wave: the marks are cleared and the ticks count from 0 again.
    void beginWave();
    // Appends the record unless the cell already wrote one in this wave; true when it wrote.
    bool recordShot(int column, int row, std::int32_t shotId);

    std::string replayData;
    // Ticks since the wave began; the match advances it.
    int replayTick = 0;
    // The tick of the record of each shooter cell in this wave.
    std::map<std::pair<int, int>, int> cellMarks;
};

}  // namespace brast::lvld::sprites::shoots

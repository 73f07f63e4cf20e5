/*
 * Appends at most one text record per cell and wave to replayData; beginWave resets marks and tick
 * but keeps the text already written.
 */
#include "brast/lvld/sprites/shoots/ShotReplayLog.hpp"

namespace brast::lvld::sprites::shoots {

void ShotReplayLog::beginWave() {
    cellMarks.clear();
    replayTick = 0;
}

bool ShotReplayLog::recordShot(int column, int row, std::int32_t shotId) {
    const auto key = std::make_pair(column, row);
    if (cellMarks.count(key) != 0) return false;
    // Tick 12, column 3, row 5 and id 7 give "s 12 3 5 7$".
    replayData += "s " + std::to_string(replayTick) + " " + std::to_string(column) + " " +
                  std::to_string(row) + " " + std::to_string(shotId) + "$";
    cellMarks[key] = replayTick;
    return true;
}

}  // namespace brast::lvld::sprites::shoots

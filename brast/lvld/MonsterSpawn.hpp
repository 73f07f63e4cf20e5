#pragma once

#include <cstdint>
#include <memory>

namespace brast::lvld::sprites::monsters {
class AMonster;
}

namespace brast::lvld {

// One monster of a wave: the monster (made and set up when the wave is built, shown when it spawns), its
// spawn tick counted from the wave's launch and the index of its start in the map's list of starts.
struct MonsterSpawn {
    std::shared_ptr<sprites::monsters::AMonster> monster;
    std::int32_t startFrame = 0;
    std::int32_t startPosIndex = 0;
};

}  // namespace brast::lvld

#pragma once

#include "brast/lvld/MonsterSpawn.hpp"

#include <map>
#include <string>
#include <vector>

namespace brast::lvld {

// A wave by monster kind, for the next-wave preview: the kinds in order of first appearance and the
// count of each.
class WaveComposition {
  public:
    static WaveComposition fromSpawns(const std::vector<MonsterSpawn>& spawns);

    int countAt(std::size_t i) const;

    std::vector<std::string> kinds;
    std::map<std::string, int> countByKind;
};

}  // namespace brast::lvld

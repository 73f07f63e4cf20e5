/*
 * Tallies a wave's spawns by monster kind in one pass, skipping entries without a monster.
 */
#include "brast/lvld/WaveComposition.hpp"

#include "brast/lvld/sprites/monsters/AMonster.hpp"

namespace brast::lvld {

WaveComposition WaveComposition::fromSpawns(const std::vector<MonsterSpawn>& spawns) {
    WaveComposition c;
    for (const auto& s : spawns) {
        if (!s.monster) continue;
        const std::string& kind = s.monster->kindName();
        auto [it, fresh] = c.countByKind.emplace(kind, 0);
        // Only a kind's first spawn adds it here, so every name in kinds has its count in
        // countByKind.
        if (fresh) c.kinds.push_back(kind);
        ++it->second;
    }
    return c;
}

int WaveComposition::countAt(std::size_t i) const {
    if (i >= kinds.size()) return 0;
    return countByKind.at(kinds[i]);
}

}  // namespace brast::lvld

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace brast::game {

class HumanPlayer;

// The experience a finished map earns, with every step kept for the reward popups: the base of the
// map's level, the multipliers for a player above the map's level, the waves completed, the times the
// map was won and the lives kept, and the experience of the monsters killed. Making the result also
// records the outcome in the player's record (a win in maps done, a loss in free show-paths).
class MapEndXp {
  public:
    static constexpr double MONSTER_XP_COEFF = 0.6;
    static constexpr double BOSS_XP_COEFF = 10;

    // What a monster kind gives: its level type and whether it is a boss.
    struct KindInfo {
        int levelType = 1;
        bool boss = false;
    };
    // What the map being played and its level manager tell at its end.
    struct MapResult {
        std::string mapName;  // "Map_6"
        int mapLevel = 1;
        bool hardcore = false;
        int currentWave = -1;  // the last launched wave from 0
        bool waveRunning = false;
        int nbWaves = 0;
        int livesLeft = 0;
        int livesMax = 0;
        std::map<std::string, std::int64_t> kills;
        std::function<KindInfo(const std::string& kind)> kindInfo;
    };

    bool won = false;
    bool hardcore = false;
    std::int32_t mapLevel = 1;
    std::int32_t playerLevel = 1;
    std::int32_t baseXp = 0;
    double levelCoeff = 1;
    std::int32_t wavesDone = 0;
    std::int32_t wavesTotal = 0;
    double wavesCoeff = 0;
    std::int32_t livesLeft = 0;
    std::int32_t livesMax = 0;
    double livesXp = 1;
    std::int32_t timesWon = 0;
    double replayCoeff = 1;
    std::int32_t monstersXp = 0;
    std::map<std::string, std::int64_t> monstersKilled;
    std::int32_t totalXp = 0;

    // Computes every field and records the outcome in the player's record. A map level outside the
    // experience table (1 to 60) is held to its nearest end; a map without waves earns no wave bonus
    // when lost.
    void init(bool hasWon, const MapResult& map, HumanPlayer& player);
    // The experience of the kills: level type x kills x 0.6, or x 10 for a boss, each kind rounded.
    static std::int32_t monstersXpOf(const std::map<std::string, std::int64_t>& kills,
                                     const std::function<KindInfo(const std::string& kind)>& kindInfo,
                                     std::map<std::string, std::int64_t>* counted = nullptr);
    // The chain of multipliers, each step rounded, plus the monsters' experience.
    std::int32_t computeTotalXp() const;
    // The base experience of a map level (halved table value, the floor above level 5, hardcore).
    static std::int32_t baseXpOf(int mapLevel, bool hardcore);
    static double levelCoeffOf(int playerLevel, int mapLevel);
    static double replayCoeffOf(std::int64_t timesWon);
    void destroy() { monstersKilled.clear(); }
};

}  // namespace brast::game

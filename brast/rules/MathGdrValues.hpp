#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace brast::rules {

// What a map's set-up tells beside the four arguments of initForMap.
struct MapBalanceContext {
    std::string mapName;  // short name ("Map_25")
    bool hardcore = false;
    bool quickGame = false;  // the match is a quick game
    int playerLevel = 0;     // the character level; 0: level 1 (a map starts before its player is set)
};

// The numbers that scale the game: monster life, attack and gold by sub-level, gold by level type and
// by wave, the experience of each character level and of each map level, the damage growth of the
// ballistae and damage spells, and the screen-shake offsets. Class-level only.
//
// Sub-levels: the index a wave gives its monsters (plus, for a monster bought in a match, its attack
// level times wavesPerSubLevel); every wavesPerSubLevel sub-levels make one monster level.
//
// Every lookup is bounded: an index past a table's end reads its last entry, one below 0 its first
// (the tables flatten out at their ends, see the accessors).
class MathGdrValues {
  public:
    MathGdrValues() = delete;

    static constexpr double MONSTER_HP_GROWTH = 1.38;
    static constexpr double MONSTER_GOLD_GROWTH = 1;
    static constexpr double MONSTER_GOLD_GROWTH_ADD = 0;
    static constexpr int SUB_LEVEL_COUNT = 201;
    static constexpr double MONSTER_ATK_GROWTH = 1.012;
    static constexpr double MONSTER_ATK_MAX = 1.6;
    static constexpr double GOLD_LEVELTYPE_EXPONENT = 0.8;
    static constexpr int MAX_MONSTER_LEVELTYPE = 100;
    static constexpr int GOLD_START_GAIN_WAVE = 4;
    static constexpr double GOLD_GAIN_PER_WAVE_DEFAULT = 0.9;
    static constexpr double MIN_GOLD_GAIN_PER_WAVE_DEFAULT = 0.1;
    static constexpr double MAX_GOLD_GAIN_PER_WAVE = 1.8;
    static constexpr int MAX_INDEX_WAVE = 100;
    static constexpr double HARDCORE_WAVE_GOLD_FACTOR = 0.8;
    static constexpr double HARDCORE_START_GOLD_FACTOR = 0.95;
    static constexpr int MULTI_MONSTERS_BASEBONUS_LEVEL = 2;
    static constexpr std::int64_t XPFORLEVELING_U0 = 1000;
    static constexpr double XP_GROWTH_LOW = 1.15;
    static constexpr double XP_GROWTH_HIGH = 1.17;
    static constexpr double XP_GROWTH_ADD = 300;
    static constexpr int MAX_LEVEL_BEFORE_CAMPAIGN_END = 30;
    static constexpr int MAX_LEVEL = 40;
    static constexpr std::int64_t XPMAPEARNEDLEVEL_U0 = 310;
    static constexpr double XP_MAP_GROWTH = 1.128;
    static constexpr double XP_MAP_ADD = 65;
    static constexpr int XP_MAP_LEVELS = 60;
    static constexpr int AXES_PER_VIDEO = 3;
    // Entries of the experience tables (levels 1 to 41; the last two spans are 1,000,000,000).
    static constexpr int XP_LEVEL_ENTRIES = 41;

    // Damage growth of the ballista and of Firebolt per character level, and per monster level gained
    // for the ballista and Firebolt, and for the Mega bomb.
    static constexpr double DMG_GAIN_PERPLAYER_LEVEL = 1.085;
    static constexpr double DMG_GAIN_PERMONSTER_WAVELEVEL = 1.17;
    static constexpr double MEGABOMB_DMG_GAIN_PERMONSTER_WAVELEVEL = 1.25;

    using MapContext = MapBalanceContext;

    // Experience tables and shake offsets; once at start, with the layout width.
    static void initXpTables(int layoutWidth = 2048);
    // Monster and gold tables of one map. goldGainPerWave and minGoldGainPerWave: -1 or 0, none given.
    static void initForMap(bool multiplayer, double baseBonusLevel, double goldGainPerWave = -1,
                           double minGoldGainPerWave = -1, const MapContext& context = {});
    // The damage factors of the ballistae, Firebolt and the Mega bomb for a character level.
    static void updateDamageMultipliers(int baseLevel, int currentLevel, int playerLevel);

    static int wavesPerSubLevel() { return wavesPerSubLevel_; }

    // Monster coefficients by sub-level. Life and gold hold sub-levels 0 to 200, attack 0 to 99: attack
    // reaches its ceiling of 1.6 by sub-level 40, so a later sub-level reads the ceiling, as a longer
    // table would; a sub-level past 200 reads sub-level 200.
    static double monsterHpCoeff(int subLevel);
    static double monsterGoldCoeff(int subLevel);
    static double monsterAtkCoeff(int subLevel);
    // Gold by level type of the kind (0 to 99) and by wave index (0 to 99; later waves read wave 99).
    static double monsterGoldCoeffPerLevelType(int levelType);
    static double goldCoeffPerWaveIndex(int waveIndex);

    // Experience that level (1 to 41) spans, and the total at which the next level begins.
    static std::int64_t xpForLeveling(int level);
    static std::int64_t xpTotalForLeveling(int level);
    // The experience a rise of the ladder score from `former` to `now` is worth (0 unless it rose): the
    // score is cut into bands of ELO_BAND points, band min(30, 4 + floor(s / 57)) of a score s; each
    // band's points are worth a fifth of the experience that level spans, pro rata, each band's part cut
    // to a whole number, the sum cut again.
    static constexpr int ELO_BAND = 57;
    static std::int64_t xpForElo(std::int64_t former, std::int64_t now);
    // Experience a map of that level (1 to 60) is worth.
    static std::int64_t xpEarnedMapLevel(int mapLevel);

    // The level that xp reaches from fromLevel upward (never above MAX_LEVEL, 40, never below fromLevel).
    static int getLevelForXp(std::int64_t xp, int fromLevel = 1);
    // The experience earned inside that level.
    static std::int64_t getXpInLevel(std::int64_t xp, int fromLevel = 1);
    // The concave value of gold used by the bot opponent.
    static std::int32_t defenceValueOfGold(double gold);
    // Experience for raising one's best multiplayer rating from oldRating to newRating.
    static std::int64_t xpForRatingGain(int oldRating, int newRating);

    static const std::vector<std::pair<int, int>>& shakeOffsets() { return shakeOffsets_; }
    static const std::vector<std::pair<int, int>>& freezeShakeOffsets() { return freezeShakeOffsets_; }

    // The class-wide damage factors of the ballistae, Firebolt and the Mega bomb.
    static double ballistaDmgGainFactor() { return ballistaDmgGainFactor_; }
    static double fireboltDmgGainFactor() { return fireboltDmgGainFactor_; }
    static double megaBombDmgGainFactor() { return megaBombDmgGainFactor_; }

    static std::string toString();

  private:
    static void buildMonsterTables(double baseBonusLevel, double goldGainPerWave, double minGoldGainPerWave,
                                   bool hardcore);
    static void ensureXpTables();
    static void ensureMonsterTables();

    static inline int wavesPerSubLevel_ = 5;
    static std::vector<double> hpCoeff_;
    static std::vector<double> goldCoeff_;
    static std::vector<double> atkCoeff_;
    static std::vector<double> goldPerLevelType_;
    static std::vector<double> goldPerWave_;
    static std::vector<std::int64_t> xpForLeveling_;
    static std::vector<std::int64_t> xpTotalForLeveling_;
    static std::vector<std::int64_t> xpEarnedMapLevel_;
    static std::vector<std::pair<int, int>> shakeOffsets_;
    static std::vector<std::pair<int, int>> freezeShakeOffsets_;
    static inline double ballistaDmgGainFactor_ = 1;
    static inline double fireboltDmgGainFactor_ = 1;
    static inline double megaBombDmgGainFactor_ = 1;
};

}  // namespace brast::rules

#pragma once
// The five stats of an item or of a character, in their fixed order, with the random generation of an
// item's stats from an item-level budget, the set's item level and the damage indexes that the
// inventory shows.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "brast/equip/EquipStat.hpp"

namespace platform {
class Random;
}

namespace brast::equip {

class EquipStats {
  public:
    static constexpr double MAX_PRESENCE = 0.49;
    static constexpr int MAX_STATS = 5;
    // The towers' critical values before any equipment.
    static constexpr double BASE_CRIT_CHANCE = 0.05;
    static constexpr double BASE_CRIT_MULTIPLIER = 2;

    // Quality tables and level curve of the item-level budget.
    static constexpr std::array<double, 6> QUALITY_FACTORS{1, 1.2, 1.5, 1.85, 2.4, 3.4};
    static constexpr std::array<double, 6> QUALITY_ADDENDS{0, 1, 2, 4, 6, 10};
    static constexpr double WEAPON_FACTOR = 1.3;
    static constexpr double ARMOUR_FACTOR = 0.9;
    static constexpr double BASE_VALUE_U0 = 2;
    static constexpr double GROWTH_RATE = 1.09;
    static constexpr double GROWTH_STEP = 1.1;

    // The item-level budget of an item of `level` and `quality` (clamped to 0..5).
    static int itemLevelBudget(int level, int quality = 0, bool weapon = false);

    // Empty stats; `playerLevel` feeds the critical points' transform.
    explicit EquipStats(int playerLevel = 1);

    EquipStat dmgPct;
    EquipStat atkSpeedPct;
    EquipStat rangePct;
    EquipStat critPoints;
    EquipStat critDmgPct;

    // The five stats in their fixed order.
    std::array<EquipStat*, 5> statList();
    std::array<const EquipStat*, 5> statList() const;
    // The stat of that name, or nullptr.
    EquipStat* stat(const std::string& name);
    const EquipStat* stat(const std::string& name) const;

    // Random stats worth `budget` item levels, drawn from `random`. Candidates: all five, only the
    // offensive three with `offensiveOnly`, or exactly `statNames` when given (in that order).
    void generate(double budget, platform::Random& random, bool offensiveOnly = false,
                  const std::vector<std::string>& statNames = {}, double base = 5);
    // itemLevel = sum of the stats' item levels / (1 - presenceTotal).
    void computeItemLevel();
    double itemLevel() const { return iLevel_; }
    int rawItemLevel() const;
    double presenceTotal() const { return presenceTotal_; }
    int playerLevel() const { return playerLevel_; }

    // damageIndex and dpsIndex (105 for empty stats).
    void computeIndexes();
    int damageIndex() const { return damageIndex_; }
    int dpsIndex() const { return dpsIndex_; }

    std::string toStringStats() const;

  private:
    int playerLevel_;
    double iLevel_ = 0;
    double presenceTotal_ = 0;
    int damageIndex_ = 0;
    int dpsIndex_ = 0;
};

}  // namespace brast::equip

#pragma once

#include <string>

namespace brast::rules {

// One value of an equipment character, in percent points, and the same divided by 100.
struct EquipStat {
    double computedValue = 0;
    double computedValueDiv100() const { return computedValue / 100.0; }
};

// What a tower kind's equipment adds to it.
struct EquipStats {
    EquipStat dmgPct;
    EquipStat atkSpeedPct;
    EquipStat rangePct;
    EquipStat critPoints;
    EquipStat critDmgPct;
};

// The equipment of the player in play, as far as the battle needs it: the three equipment characters
// (one per tower kind) and their totals. Until items are worn the totals are zero.
class PlayerEquipment {
  public:
    struct Character {
        std::string name;
        EquipStats stats;
    };

    // Makes the three characters (Footman, Mage, Archer) with empty totals.
    void init();
    // Recomputes the characters' totals (nothing is worn yet: they stay at zero).
    void refreshCharacters(int level = -1);
    void destroy();
    bool initialised() const { return initialised_; }

    Character Footman{"Footman", {}};
    Character Mage{"Mage", {}};
    Character Archer{"Archer", {}};

  private:
    bool initialised_ = false;
};

}  // namespace brast::rules

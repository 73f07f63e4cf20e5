#pragma once

namespace brast::lvld::sprites {
class ABuilding;
namespace monsters {
class AMonster;
}
namespace towers {
class ATower;
}
}  // namespace brast::lvld::sprites

namespace brast::lvld::sprites::effects {

// Registers the visual effects and the reset of their class-wide state. install() ties them to the
// running battle (the map being played runs it when a map starts): critical hits, lives lost, the ice
// of frozen monsters and bosses' frozen towers, the troll's heal, the ballistae's bonus on flyers and the
// flying kill gold, which flies only while the HUD has given its gold counter. In a battle they were not
// installed in, the battle goes on without them (a heal and the kill gold come at once).
class GfxEffectsClasses {
  public:
    GfxEffectsClasses() = delete;
    static void registerClasses();
    static void install();
    static void uninstall();
    // Whether the effects are installed in the running battle.
    static bool installed();

    // --- what the battle shows (nothing where they are not installed) ---
    static void showCritical(double x, double y);
    static void showLoseLife(monsters::AMonster& monster);
    // Puts (on) or takes off the ice of a frozen monster.
    static void showIce(monsters::AMonster& monster, bool on);
    // The kill gold flies to the HUD's counter; false when it did not (it is then the caller's to give).
    static bool flyGold(monsters::AMonster& monster, int gold);
    // The troll's heal of a monster shown while it heals; false when not shown (heal at once).
    static bool showHeal(monsters::AMonster& healed, double total);
    static void freezeTower(towers::ATower& tower, bool troll);
    static void thawTower(towers::ATower& tower);
    // The bonus of an attacker against flyers: a ballista's flyer bonus, 0 for any other building.
    static double flyingBonusOf(const ABuilding& attacker);
};

}  // namespace brast::lvld::sprites::effects

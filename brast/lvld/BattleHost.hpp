#pragma once

#include <memory>
#include <string>

namespace brast::lvld {

class APlayer;

// What a battle asks of the game around it: the player of the map and its record of the monsters met
// and killed, and the match. The map being played is made with a battle that holds one; the battle
// never reaches for these services on its own. Every call has a quiet default, so a host overrides only
// what it offers (the campaign's host in brast/game, a recording one in the tests). The HUD, popups,
// tutorial, saves and sound are the battle's GameLinks, filled by whoever makes the map.
class BattleHost {
  public:
    virtual ~BattleHost() = default;

    // --- the player's record ---
    // The player of the map; none: the players manager's current one.
    virtual std::shared_ptr<APlayer> player() { return nullptr; }
    // Whether this is the first time the player meets the monster kind (it is then counted as met).
    virtual bool firstSight(const std::string& kind) {
        (void)kind;
        return false;
    }
    // A monster of the kind was killed by the player.
    virtual void countKill(const std::string& kind) { (void)kind; }

    // --- the match ---
    // The match's bonus monster level; 0 in solo play.
    virtual int matchMonsterBonus() { return 0; }
    // The match is lost for the reason given.
    virtual void tellMatchLost(const std::string& reason) { (void)reason; }
};

}  // namespace brast::lvld

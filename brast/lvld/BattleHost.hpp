#pragma once

#include <memory>
#include <string>

namespace brast::lvld {

class APlayer;

// What a battle needs from the game around it: sound, the HUD, popups, the tutorial, saves, the
// developer panel and the server link. The map being played hands one to its battle when it makes
// it; the battle never reaches for these services on its own. Every call has a quiet default, so a
// host overrides only what it offers (the game's host in brast/game, a recording one in the tests).
class BattleHost {
  public:
    virtual ~BattleHost() = default;

    // --- sound ---
    // Plays a battle sound by name; whether a sound system took it.
    virtual bool playSound(const std::string& name) {
        (void)name;
        return false;
    }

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

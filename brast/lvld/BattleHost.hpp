#pragma once

#include <memory>
#include <string>

namespace brast::lvld {

class APlayer;

// What a battle asks of the game around it: sound, the player of the map and its record of the monsters
// met and killed, and the match. The map being played is made with a battle that holds one; the battle
// never reaches for these services on its own. Every call has a quiet default, so a host overrides only
// what it offers (the campaign's host in brast/game, a recording one in the tests). The HUD, popups,
// tutorial and saves are the battle's GameLinks, filled by whoever makes the map.
class BattleHost {
  public:
    virtual ~BattleHost() = default;

    // --- sound ---
    // Plays a battle sound by name (a spawn, a death, a shot, a spell); whether a sound was found and
    // played.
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

    // --- the tutorial ---
    // A tutorial cell of the map being read: its cell and the index its name gives.
    virtual void tutorialCell(int column, int row, int index) {
        (void)column;
        (void)row;
        (void)index;
    }
    // A building on the map was tapped (its own action, such as opening its menu, has run).
    virtual void buildingTapped() {}

    // --- the match ---
    // The match's bonus monster level; 0 in solo play.
    virtual int matchMonsterBonus() { return 0; }
    // The match is lost for the reason given.
    virtual void tellMatchLost(const std::string& reason) { (void)reason; }
    // The last monster of the running wave is gone (its end of wave waits for the match).
    virtual void tellMatchWaveDone() {}
};

}  // namespace brast::lvld

#pragma once
// The monsters one side of a match may send and those it bought for the coming wave: the 16 kinds in
// their order, their unlocks and prices for the whole match, the list of the wave (free ones first)
// and its text for the server.
#include "brast/multiplayer/AttackMonsterType.hpp"

#include <map>
#include <string>
#include <vector>

namespace brast::multiplayer {

class AttackData {
  public:
    AttackData();

    // A new empty wave: each kind's free monsters only (two SkullRed).
    void resetNextWave();
    void addOne(AttackMonsterType& type);
    void removeOne(AttackMonsterType& type);
    void unlock(AttackMonsterType& type);
    // Every unlock price, from the unlocks made.
    void updateUnlockPrices();

    AttackMonsterType& type(const std::string& name);
    std::vector<AttackMonsterType>& types() { return types_; }
    const std::vector<AttackMonsterType>& types() const { return types_; }
    const std::vector<std::string>& sentNames() const { return sentNames_; }

    // The purchases of the send-monsters rows, with the player's gold: each returns the gold it costs
    // (0 when it cannot be done). An unlock is paid untagged; a monster bought or given back counts as
    // attack spending ("atk"), and giving one back returns the price it cost (a negative cost).
    int buyUnlock(AttackMonsterType& type, int gold);
    int buyOne(AttackMonsterType& type, int gold, bool flyingAllowed);
    int giveBackOne(AttackMonsterType& type);

    // The wave's plain text ("SkullRed$l2$d50,..."), and that text compressed for the server.
    std::string waveText(int bonusLevel) const;
    std::string compressedWaveText(int bonusLevel) const;

  private:
    std::vector<AttackMonsterType> types_;
    std::vector<std::string> sentNames_;
};

}  // namespace brast::multiplayer

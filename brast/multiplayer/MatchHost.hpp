#pragma once
// What a match needs of the map being played and of the screens around it. The game's map implements
// it; tests give a scripted one.
#include "brast/multiplayer/MatchRecord.hpp"

#include <cstdint>
#include <string>

namespace brast::multiplayer {

class AttackData;

class MatchHost {
  public:
    // The measures of an attack the bot's defence is weighed against (from the balance tables).
    struct AttackMeasures {
        int strength = 0;  // at the level difference asked for
        int maxLivesPerMonster = 0;
        int livesAtStake = 0;
        int killSeconds = 0;
        int bountyGold = 0;  // at the sender's level bonus
    };

    virtual ~MatchHost() = default;

    virtual int livesLeft() const = 0;
    virtual int gold() const = 0;
    // Untagged gold (the wave's bonus).
    virtual void giveGold(int amount) = 0;
    // The index of the wave launched last, -1 before the first.
    virtual int currentWaveIndex() const = 0;
    // Launches the next wave from the opponent's plain monster text.
    virtual void launchWave(const std::string& monstersText) = 0;
    // The saved-game text of the map, sent with each wave's report.
    virtual std::string gameStateText() const = 0;
    // True once the level has shown its end.
    virtual bool levelEnded() const = 0;
    // Shows the wait popup with the text of `key` ($X: the opponent's name); "" closes it.
    virtual void showWaiting(const std::string& key) = 0;
    // The end-of-wave popup: the match row and the lives each side lost in the wave; the construction
    // countdown starts again after it.
    virtual void showEndOfWave(const MatchRecord& match, int livesLostYou, int livesLostOpp) = 0;
    // The match's result popup: "won", "lost" or "draw", with a line appended to its text.
    virtual void showResult(const MatchRecord& match, const std::string& result,
                            const std::string& extra) = 0;
    // Leaves the match for the main menu and shows the error there.
    virtual void leaveWithError(const std::string& text) = 0;
    // Milliseconds of the game's clock.
    virtual std::int64_t nowMs() const = 0;

    // The bot's side: the measures of an attack, and the defence the bot buys with a budget.
    virtual AttackMeasures measure(const AttackData& attack, int levelDifference, int bonusLevel) const = 0;
    virtual int defenceValue(int budget) const = 0;
};

}  // namespace brast::multiplayer

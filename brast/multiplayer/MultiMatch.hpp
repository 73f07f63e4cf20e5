#pragma once
// One online match from the start of its map to the result. Both sides play the same map; each wave
// a side meets is made of what the opponent bought in the construction phase before it. The clients
// never talk to each other: each reports at two moments of every wave (ready for the wave, the wave
// over) and polls until the server holds both reports. Against a bot the client plays the bot's side
// and reports it just before its own.
//
// Steps: 2w once the player is ready for wave w+1 (0 before wave 1), 2w-1 once wave w is over.
// Any refused or malformed reply ends the match for this side: the map is left for the main menu and
// the error is shown there.
#include "brast/multiplayer/AttackData.hpp"
#include "brast/multiplayer/MatchClient.hpp"
#include "brast/multiplayer/MatchHost.hpp"
#include "brast/multiplayer/MatchRecord.hpp"
#include "brast/multiplayer/PingMgr.hpp"
#include "brast/multiplayer/PlayerRecord.hpp"
#include "brast/multiplayer/ReplaySettings.hpp"
#include "brast/rules/MatchSpending.hpp"
#include "platform/runtime/Random.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brast::multiplayer {

class MultiMatch {
  public:
    static constexpr double BONUSMONSTERLEVEL_PER_PLAYERLEVEL = 0.35;
    static constexpr std::int64_t RESULT_WAIT_MS = 20000;
    static constexpr int RESULT_WAIT_ERROR = 330;

    enum class State { Construction, Ready, WaveRunning, WaveOver, WaitingResult, Over };

    MultiMatch(MatchClient& client, MatchHost& host, const MatchClient::Found& found, int ownLevel,
               std::uint64_t botSeed = 1);
    ~MultiMatch();
    MultiMatch(const MultiMatch&) = delete;
    MultiMatch& operator=(const MultiMatch&) = delete;

    // The construction countdown (s) after k waves played.
    static int constructionSeconds(int wavesPlayed) { return wavesPlayed < 1 ? 90 : 50 + (wavesPlayed - 1); }
    // The pollings' time-outs (s).
    static int endWaveTimeoutS(int wavesPlayed) {
        return constructionSeconds(wavesPlayed) + 60 + (wavesPlayed < 1 ? 40 : 0);
    }
    static int waveKilledTimeoutS(int waveIndex, bool speedX2) {
        const int base = 240 + 60 * waveIndex;
        return (speedX2 ? base * 7 / 10 : base) + 30;  // × 0.7, truncated
    }

    // A change of the player's gold: "def" (buildings) and "atk" (monsters) count as spending.
    void onGoldChange(int delta, const std::string& tag);
    // The counters of this construction phase; the map's player reports its gold changes to them.
    const std::shared_ptr<rules::MatchSpending>& spending() const { return spending_; }
    double defShare() const;
    double balanceFactor() const;
    static int bonusGoldFromWave(int waveIndex) { return 60 + 10 * (waveIndex + 1); }
    int bonusGoldFromAtkDefPct() const;

    // The player confirmed the send-monsters popup (or its countdown ran out).
    void onReadyForNextWave();
    // The last monster of the running wave is gone.
    void onWaveKilled();
    // "lost_all_lives" (no life left) or "abandon_game".
    void askMatchLost(const std::string& reason);
    // The in-game ping ended the match.
    void endFromPing(const PingMgr::MatchEnd& end);
    // Once a frame: the wait for a result the server announced.
    void onFrame();

    State state() const { return state_; }
    int step() const { return step_; }
    const MatchRecord& record() const { return record_; }
    const PlayerRecord& opponent() const { return opponent_; }
    const MatchClient::Sides& sides() const { return sides_; }
    AttackData& attackData() { return attack_; }
    int bonusMonsterLevel() const { return bonusMonsterLevel_; }
    int defSpent() const { return spending_->defenceSpent(); }
    int atkSpent() const { return spending_->attackSpent(); }
    // The result shown ("won", "lost", "draw"), once over.
    const std::optional<std::string>& result() const { return result_; }
    // The replay speed the player chose, kept for every replay of the opponent's waves in this match.
    const std::shared_ptr<ReplaySettings>& replaySettings() const { return replaySettings_; }
    // The opponent's step whose wave was replayed last (-1 before any).
    std::int64_t lastReplayedStep() const { return lastReplayedStep_; }

  private:
    void fail(const MatchClient::Outcome& o);
    void serverSaysOver();
    void afterEndWave(const MatchClient::Outcome& o);
    void afterWaveKilled(const MatchClient::Outcome& o);
    void showEndOfWave();
    // With the match's "visible" option, the opponent's wave not shown yet is replayed before `next`.
    void showOpponentWave(std::function<void()> next);
    void reportEndWave();
    void reportWaveKilled();
    void botTurn();
    void endMatch(const MatchRecord& m, const std::string& extra);
    std::string waveRecord() const;
    bool isBot() const { return record_.isBotMatch(); }

    MatchClient& client_;
    MatchHost& host_;
    MatchClient::Sides sides_;
    PlayerRecord opponent_;
    MatchRecord record_;
    AttackData attack_;
    State state_ = State::Construction;
    int step_ = 0;
    int livesBefore_[2] = {0, 0};
    int lostYou_ = 0, lostOpp_ = 0;
    std::shared_ptr<rules::MatchSpending> spending_ = std::make_shared<rules::MatchSpending>();
    int bonusMonsterLevel_ = 0;
    std::shared_ptr<ReplaySettings> replaySettings_ = std::make_shared<ReplaySettings>();
    std::int64_t lastReplayedStep_ = -1;
    std::optional<std::string> result_;
    std::optional<std::int64_t> overSince_;

    // The bot's side.
    AttackData botAttack_;
    platform::Random random_;
    int botLostLivesNextWave_ = 0, botBonusMonsterLevel_ = 0, botDefBudget_ = 0, botWaveSeconds_ = 0;
    double botGoldKeep_ = 0.93, botDefShare_ = 0.4, botAtkShare_ = 0.5;
    static constexpr double BOT_DEF_LUCK = 0.85;

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brast::multiplayer

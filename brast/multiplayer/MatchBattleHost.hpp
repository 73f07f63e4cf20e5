#pragma once
// The host of the battle of a match map: the map being played owns its battle, the battle owns this
// host, and the host owns the match (MultiMatch) played on that map; when the map goes, the match and
// its pollings go with it. It answers the battle (lives lost to the last one, the wave's end, the match's
// monster bonus) and the match (lives, gold, waves, the level's end, the result) from the map, and shows
// the match's popups through the screens it is given.
//
// Made by MultiMgr::startMatch before the map; the map tells it when it is ready (mapReady), and the
// match starts then, with the map's start gold.
#include "brast/game/CampaignHost.hpp"
#include "brast/multiplayer/MatchClient.hpp"
#include "brast/multiplayer/MatchHost.hpp"
#include "brast/multiplayer/MatchScreens.hpp"
#include "brast/multiplayer/MultiMatch.hpp"
#include "brast/multiplayer/MultiReplayMgr.hpp"
#include "brast/multiplayer/PingMgr.hpp"
#include "platform/events/Listener.hpp"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class EventDispatcher;
}

namespace brast::game {
class AGameContent;
}

namespace brast::multiplayer {

class MatchBattleHost : public game::CampaignHost, public MatchHost {
  public:
    // What a monster of a match is worth in gold, against a campaign map's.
    static constexpr double MATCH_MONSTER_GOLD = 0.5;

    MatchBattleHost(std::shared_ptr<MatchClient> client, std::shared_ptr<PingMgr> ping,
                    std::shared_ptr<MatchScreens> screens, MatchClient::Found found, PlayerRecord you,
                    std::uint64_t botSeed);
    ~MatchBattleHost() override;
    MatchBattleHost(const MatchBattleHost&) = delete;
    MatchBattleHost& operator=(const MatchBattleHost&) = delete;

    // The match host of a map's battle; none for a solo map.
    static MatchBattleHost* of(const game::AGameContent& game);
    static MatchBattleHost* ofRunning();

    // The map is ready: the match starts on it and the in-game ping begins.
    void mapReady(game::AGameContent& game);
    // The match (none before the map is ready).
    MultiMatch* match() const { return match_.get(); }
    const MatchClient::Found& found() const { return found_; }
    const PlayerRecord& you() const { return you_; }
    bool speedX2() const { return found_.match.modeSpeedX2; }
    // A wait popup of the match is up.
    bool waiting() const { return screens_->waiting(); }
    // The replay of the opponent's wave shown now, or none.
    std::shared_ptr<MultiReplayMgr> replay() const {
        return replay_ && !replay_->destroyed() ? replay_ : nullptr;
    }

    // Runs when the host goes with its map (the menus' ping starts again then).
    std::function<void()> onLeft;

    // The player gives the match up (the pause menu's road).
    void giveUp();
    // The player is ready for the next wave (the send-monsters popup, or its countdown ran out).
    void readyForNextWave();

    // --- the battle's questions
    int matchMonsterBonus() override;
    void tellMatchLost(const std::string& reason) override;
    void tellMatchWaveDone() override;

    // --- the match's questions
    int livesLeft() const override;
    int gold() const override;
    void giveGold(int amount) override;
    int currentWaveIndex() const override;
    void launchWave(const std::string& monstersText) override;
    std::string gameStateText() const override;
    std::string waveReplayText() const override;
    void dropWaveReplayText() override;
    void replayOpponentWave(const std::string& waveRecord, const std::shared_ptr<ReplaySettings>& settings,
                            std::function<void()> next) override;
    bool levelEnded() const override;
    void showWaiting(const std::string& key) override;
    void showEndOfWave(const MatchRecord& match, int livesLostYou, int livesLostOpp) override;
    void showResult(const MatchRecord& match, const std::string& result, const std::string& extra) override;
    void leaveWithError(const std::string& text) override;
    std::int64_t nowMs() const override;
    AttackMeasures measure(const AttackData& attack, int levelDifference, int bonusLevel) const override;
    int defenceValue(int budget) const override;

  private:
    game::AGameContent* game() const;
    void onFrame();
    // The level stays paused from the replay of the opponent's wave until its end-of-wave popup is
    // closed; its shots are hidden for the replay.
    void holdLevel(bool hold);
    void showShots();

    std::shared_ptr<MatchClient> client_;
    std::shared_ptr<PingMgr> ping_;
    std::shared_ptr<MatchScreens> screens_;
    MatchClient::Found found_;
    PlayerRecord you_;
    std::uint64_t botSeed_;
    std::weak_ptr<platform::EventDispatcher> game_;
    std::unique_ptr<MultiMatch> match_;
    platform::Listener frameListener_;
    std::shared_ptr<MultiReplayMgr> replay_;
    bool levelHeld_ = false;
    bool levelWasPaused_ = false;
};

}  // namespace brast::multiplayer

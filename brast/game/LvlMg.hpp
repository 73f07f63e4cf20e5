#pragma once

#include "brast/game/AlvlMgr.hpp"
#include "brast/lvld/Battle.hpp"
#include "brast/lvld/BattleHost.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/monsters/MonsterHost.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brast::lvld {
class APlayer;
}

namespace brast::lvld {
class MapContainer;
}

namespace brast::game {

// The level manager: the list of waves of the map and the index of the wave launched last, the waves
// read from the authored layout or made by default, launching them (one by one in solo, a wave may be
// called while earlier ones still run; from the opponent's text in a match), the lives and kills of the
// map, and the end of each wave: interest on gold, victory after the last wave, autosave before waves
// 10, 15, 20 ...
class LvlMg : public AlvlMgr, public lvld::sprites::monsters::MonsterHost {
  public:
    static constexpr int START_LIVES = 10;
    // True while the developer jump to a wave runs.
    static inline bool skippingWaves = false;
    // True while winCurrentWave releases the rest of a wave at once.
    static inline bool forcingWaveEndFlag = false;

    // For the map played (its id, difficulty and whether it is a match).
    LvlMg(std::string mapId, bool hardcore, bool multiplayer);
    ~LvlMg() override;

    static LvlMg* gI();

    // Lives and, without authored waves, the default waves (the map is ready).
    void init();
    // The map container's authored layout, one wave per authored wave (the campaign's count of the
    // difficulty played, at most the authored count).
    void readAuthoredWaves(const lvld::MapContainer& map);
    void prepareWaves();

    int livesLeft() const;
    void setLivesLeft(int lives);
    int livesMax() const { return livesMax_; }
    int nbWaves() const { return waves_ ? static_cast<int>(waves_->size()) : 0; }
    const std::map<std::string, int>& monstersKilled() const { return monstersKilled_; }
    bool waveLoading() const { return waveLoading_; }
    bool authoredWaves() const { return authoredWaves_; }
    bool hasWaveList() const { return waves_.has_value(); }
    int currentWave() const override { return currentWave_; }
    std::shared_ptr<lvld::Wave> currentWaveObject() const;
    std::shared_ptr<lvld::Wave> nextWaveObject() const;
    std::shared_ptr<lvld::Wave> waveAt(int index) const;
    void setMonstersKilled(std::map<std::string, int> kills) { monstersKilled_ = std::move(kills); }
    void setCurrentWave_WithoutGoldGain(int index) { currentWave_ = index; }

    // A monster is set up: true when the player never met its kind (the battle host's first-sight
    // answer). A kill is counted for the player through the host too.
    bool registerMonsterSeen(const std::string& kind);
    void addMonsterKilled(const std::string& kind) override;
    // n lives lost at a goal; at 0 the map is lost (solo) or the match told.
    void loseLives(std::int32_t lives) override;
    // The same, telling whether no life is left.
    bool loseLivesCount(int lives);
    bool forcingWaveEnd() const override { return forcingWaveEndFlag; }

    bool isLastWaveCalled() const;
    // The next wave's paths in preview mode, or none when no wave follows.
    const lvld::Wave::PathCache* previewNextWave();
    void launchNextWave();
    void launchMultiWave(const std::string& text);
    void finishCurrentWave();
    void endOfWave() override;
    void winCurrentWave() override;
    // A boss holds the current wave's spawning while it dies and is reborn.
    void holdSpawning(bool stop) override;
    void resetWaves();
    void cheatSetLives(int lives) override;
    void destroyCurrentGame(bool keep = false);
    void destroy();

    int defaultNbWaves = 15;
    int nbMonstersW1 = 6;
    int nbMonstersPerWave = 2;
    int lvlMonsterW1 = 1;
    int lvlMonsterPerWave = 1;

  protected:
    std::optional<MapEndXp::MapResult> mapEndResult() const override;

  private:
    // What the battle asks of the game: the host of the battle the manager was made in.
    lvld::BattleHost* host() const;
    std::weak_ptr<lvld::Battle> battle_;

    std::shared_ptr<lvld::Wave> newWave(int index) const;
    void generateWaves();
    void prepareAndLaunch(const std::shared_ptr<lvld::Wave>& wave);
    void refreshLives() const;
    // Tells the HUD that the current wave changed.
    void showWave() const;
    std::shared_ptr<lvld::APlayer> player() const;

    std::string mapId_;
    bool hardcore_;
    bool multiplayer_;
    std::optional<std::vector<std::shared_ptr<lvld::Wave>>> waves_;
    int currentWave_ = -1;
    int livesMax_ = START_LIVES;
    bool authoredWaves_ = false;
    bool waveLoading_ = false;
    std::map<std::string, int> monstersKilled_;
};

}  // namespace brast::game

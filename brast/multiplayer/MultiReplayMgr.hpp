#pragma once
// The replay of the opponent's last wave on the player's own map, between two waves of a match with
// the "visible" option: the opponent's buildings from their saved-game text, and the wave from their
// replay text (see lvld/replay/ReplayData): monsters entering, walking, dying and taking lives, walls
// falling and rising, buildings shooting, all under a fog of war that lifts where the monsters walk and
// the buildings shoot. While it runs the level is paused without telling the sprites, the game's own
// sprites are hidden (and shown again as they were afterwards) but for the main ballista, whose picture
// stands in a replay layer of its own above the shot layer (which the match hides), and the replay bar
// stands in place of the HUD. A monster that dies plays its death; one that takes lives leaves the
// lives-lost mark. Everything the replay shows is made of fake copies: no id, no cell, no owner, no record,
// so the player's own battle is exactly as it was once the replay is over.
//
// Both texts are the opponent's, so they are read by the checked readers (lvld::replay::ReplayReader,
// game::ScreenData); a record that fails a check is skipped and counted, never made into a class.
//
// One replay at a time on a map: a second one started on the same battle ends the first.
#include "brast/lvld/replay/ReplayAction.hpp"
#include "brast/lvld/replay/ReplayReader.hpp"
#include "brast/multiplayer/ReplayFog.hpp"
#include "brast/multiplayer/ReplaySettings.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/events/Listener.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class Sprite;
}  // namespace platform

namespace brast::game {
class AGameContent;
}

namespace brast::lvld {
class Battle;
}
namespace brast::lvld::sprites {
class ASprite;
class ABuilding;
}  // namespace brast::lvld::sprites
namespace brast::lvld::sprites::monsters {
class AMonster;
}
namespace brast::lvld::sprites::effects {
class AGfxEffect;
}

namespace brast::multiplayer {

class ReplayScreen;

class MultiReplayMgr : public platform::EventDispatcher {
  public:
    // Recorded ticks replayed per display frame at each speed.
    static constexpr std::array<int, 4> SPEED_STEPS{2, 4, 8, 16};
    static constexpr std::int64_t END_WAIT_MS = 2000;
    static constexpr const char* LISTENER_GROUP = "MultiReplayMgr";

    struct Start {
        std::string screenData;  // the opponent's saved-game text
        std::string replayText;  // the opponent's replay text of the wave
        // Called once the replay is over (not when the map is left during it).
        std::function<void()> onDone;
        // The match's "visible" option: off, nothing is shown and onDone is called at once.
        bool modeVisible = true;
        // The screens' side (bar, HUD, menus); none: no bar.
        std::shared_ptr<ReplayScreen> screen;
        // The chosen speed, kept by the caller between replays; none: a setting of this replay alone.
        std::shared_ptr<ReplaySettings> settings;
    };

    // Starts a replay on the map being played; none when nothing is shown (the option off, or no map).
    // The map's own replay text (sent with its wave already) is emptied.
    static std::shared_ptr<MultiReplayMgr> start(game::AGameContent& game, Start start);
    // The same from the wave record the opponent sent (Base64 of the deflated "screen µ replay"); none
    // and onDone called at once when the record does not open.
    static std::shared_ptr<MultiReplayMgr> startFromWaveRecord(game::AGameContent& game,
                                                               const std::string& waveRecord, Start start);
    // The replay running on a battle, or none.
    static std::shared_ptr<MultiReplayMgr> runningOn(lvld::Battle& battle);

    MultiReplayMgr(game::AGameContent& game, Start start);
    ~MultiReplayMgr() override;
    MultiReplayMgr(const MultiReplayMgr&) = delete;
    MultiReplayMgr& operator=(const MultiReplayMgr&) = delete;

    int speedIndex() const { return settings_->speedIndex; }
    void setSpeedIndex(int index);
    // The replay clock, in recorded ticks.
    std::int32_t replayTick() const { return replayTick_; }
    bool running() const { return running_; }
    bool waitingEnd() const { return waitingEnd_; }
    bool destroyed() const { return destroyed_; }
    int opponentLives() const { return lives_; }
    int opponentGold() const { return gold_; }
    const lvld::replay::ReplayReader::Result& read() const { return read_; }
    // What was applied, by record kind (records of monsters never made, or of walls not there, skipped).
    const std::map<std::string, std::size_t>& applied() const { return applied_; }
    std::size_t skippedAtReplay() const { return skippedAtReplay_; }
    const ReplayFog* fog() const { return fog_.get(); }
    // The replay copies of the opponent's buildings, and of the monsters on the map now.
    const std::vector<std::shared_ptr<lvld::sprites::ABuilding>>& buildings() const { return buildings_; }
    std::size_t monstersShown() const { return monsters_.size(); }
    // The monsters playing their death now, and the lives-lost marks showing.
    std::size_t monstersDying() const { return dying_.size(); }
    std::size_t livesLostMarks() const;
    // The layer of the main ballista during the replay (none before and after).
    const std::shared_ptr<platform::Sprite>& shotLayerReplay() const { return shotLayerReplay_; }
    // Why the opponent's saved-game text was refused ("" when it was read).
    const std::string& screenDataError() const { return screenDataError_; }

    // One display frame of the replay (the frame event calls it; tests may too).
    void onReplayFrame();
    // Ends the replay without calling onDone: everything it made goes, the map is given back.
    void destroy();

  private:
    void launch();
    void apply(const lvld::replay::ReplayAction& a);
    void place(lvld::sprites::monsters::AMonster& m, int si, int sj) const;
    void reveal(const std::vector<std::pair<int, int>>& cells);
    void stepDying();
    void showLivesLost(lvld::sprites::monsters::AMonster& monster);
    void finish();
    void hideOwnSprites();
    void giveBackOwnSprites();

    // The map replayed on (it may go first: the replay then ends with it).
    std::weak_ptr<game::AGameContent> game_;
    std::weak_ptr<lvld::Battle> battle_;
    Start start_;
    std::shared_ptr<ReplaySettings> settings_;
    lvld::replay::ReplayReader::Result read_;
    std::size_t next_ = 0;
    std::int32_t replayTick_ = 0;
    std::int64_t waitStart_ = 0;
    bool running_ = false;
    bool waitingEnd_ = false;
    bool destroyed_ = false;
    bool levelWasPaused_ = false;
    int lives_ = 0;
    int gold_ = 0;
    std::string screenDataError_;
    std::unique_ptr<ReplayFog> fog_;
    std::shared_ptr<platform::Sprite> frameSource_;
    std::map<std::int32_t, std::shared_ptr<lvld::sprites::monsters::AMonster>> monsters_;
    // Monsters playing their death (they go once faded), and the marks of lives taken.
    std::vector<std::shared_ptr<lvld::sprites::monsters::AMonster>> dying_;
    std::vector<std::weak_ptr<lvld::sprites::effects::AGfxEffect>> effects_;
    std::vector<std::shared_ptr<lvld::sprites::ABuilding>> buildings_;
    // The game's own pictures hidden for the replay, with what they showed.
    std::vector<std::pair<std::weak_ptr<platform::DisplayObject>, bool>> hidden_;
    // The layer the main ballistae's pictures stand in meanwhile ("shootContainerReplay"), and each
    // picture moved there with the index it had in the shot layer.
    std::shared_ptr<platform::Sprite> shotLayerReplay_;
    struct Moved {
        std::weak_ptr<platform::DisplayObject> clip;
        std::weak_ptr<platform::DisplayObjectContainer> from;
        int index = 0;
    };
    std::vector<Moved> moved_;
    std::map<std::string, std::size_t> applied_;
    std::size_t skippedAtReplay_ = 0;
    std::string group_;
    platform::Listener onFrame_;
    platform::Listener onLeave_;
    std::shared_ptr<MultiReplayMgr> self_;
};

}  // namespace brast::multiplayer

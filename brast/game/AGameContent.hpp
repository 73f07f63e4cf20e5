#pragma once

#include "brast/lvld/Battle.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"

#include <memory>
#include <optional>
#include <string>

namespace brast::game {
class LvlD;
}

namespace platform {
class Bitmap;
class DisplayObject;
class DisplayObjectContainer;
class Random;
}  // namespace platform

namespace brast::lvld {
class BattleHost;
class MapContainer;
namespace sprites {
class SpritesLayer;
}
}  // namespace brast::lvld

namespace brast::game {

class IngameHud;
class LvlMg;

// The map being played. It owns everything of the battle: the display layers, the level clock, the map
// container, the sprites layer, the in-game HUD and the level manager. It decides the monster base
// bonus level of the map and has the balance tables prepared for it; it sets the map up and starts it,
// restarts it, writes the autosave, shows the help layouts after a lost map, and at the end of a map
// freezes the game behind a still picture at half resolution and tears it down six frame events later.
//
// Its battle (lvld::Battle) is made with it, with the host the game hands in, and goes with it. While
// the map is played its battle is the running one, so the battle's "current" accessors read this map.
//
// Life: constructed by the application flow, set up the first time it is on the stage, running once the
// map container is ready, frozen, torn down, then restarted or destroyed.
class AGameContent : public platform::Sprite {
  public:
    static constexpr const char* EMPTY_BACKGROUND = "com.quorl.brast.parseid.MapContainer_content_Empty";
    static constexpr const char* MAP_ID_PREFIX = "com.quorl.brast.parseid.Map_";
    static constexpr const char* DESTROY_CURRENT_GAME = "DESTROY_CURRENT_GAME";
    // The group of every subscription the map being played makes (each map names it for its battle).
    static constexpr const char* LISTENER_GROUP = "AGameContent";
    // The music-fade group of the lose-life sound (named for the battle too).
    static constexpr const char* LOSE_LIFE_MUSIC_GROUP = "AMonster.LOSE_LIFE_MUSIC";
    // Frame events between the end-of-map freeze and the teardown (it runs on the sixth).
    static constexpr int TEARDOWN_DELAY = 5;
    static constexpr double SNAPSHOT_SCALE = 0.5;

    // A saved-game text gives the next wave (its third "$" field) and the difficulty (its fourth field
    // "1": hardcore). battle: the battle of the map, made for it with the host of the game (none: a new
    // one with a host that offers nothing); the map holds it from now on.
    AGameContent(std::string mapId, std::string bgSymbolName, int level,
                 std::optional<std::string> savedGame = std::nullopt, bool hardcore = false,
                 std::shared_ptr<lvld::Battle> battle = nullptr);
    ~AGameContent() override;

    // The map of the running battle; none once it is destroyed.
    static AGameContent* getCurrent();

    // The battle of this map.
    const std::shared_ptr<lvld::Battle>& battle() const { return battle_; }

    bool gameReady() const { return gameReady_; }
    bool hardcore() const { return hardcore_; }
    int savedWave() const { return savedWave_; }
    bool multiplayer() const { return multiplayer_; }
    bool destroying() const { return destroying_; }
    const std::string& mapId() const { return mapId_; }
    int level() const { return level_; }
    int monsterBaseBonusLvl() const;
    double monsterBaseBonusValue() const { return monsterBaseBonusLvl_; }
    std::string mapName() const;
    bool hasSavedGame() const { return savedScreenData_.has_value(); }
    const std::optional<std::string>& savedScreenData() const { return savedScreenData_; }
    int helpScreenIndex() const { return helpScreenIndex_; }
    // The number in the authored field txtMapLvl of the held map symbol; -1 without one.
    int readMapLevel() const;
    void setLevel(int mapLevel);

    const std::shared_ptr<platform::Sprite>& getGameContainer() const { return gameContainer_; }
    const std::shared_ptr<IngameHud>& getGui() const { return gui_; }
    const std::shared_ptr<lvld::MapContainer>& civMap() const { return civMap_; }
    const std::shared_ptr<lvld::sprites::SpritesLayer>& spritesLayer() const { return spritesLayer_; }
    const std::shared_ptr<platform::Sprite>& shootContainer() const { return shootContainer_; }
    const std::shared_ptr<platform::Sprite>& groundContainer() const { return groundContainer_; }
    const std::shared_ptr<game::LvlD>& lvlD() const { return lvlD_; }
    const std::shared_ptr<LvlMg>& lvlMg() const { return lvlMg_; }
    const std::shared_ptr<platform::Bitmap>& snapshot() const { return snapshot_; }

    // The battle's random stream, given to each map container (seeded: same seed, same battle).
    std::shared_ptr<platform::Random> random;

    void restartGame();
    bool hasFreeShowPath() const;
    void restoreSavedGame();
    bool hasScreenData(int index = 0) const;
    void showScreenData(int index, bool rebuild = true);
    void onStartMapHintClosed();
    void autoSave();
    void saveDevGame();
    void deleteSavedGame();
    void endGameFreeze();
    virtual void destroy();
    void switchAnimNightDay(bool on);
    double nightDayBlueOffset() const { return nightDayBlue_; }
    virtual void setDragLocked(bool locked) { (void)locked; }
    virtual bool isDragging() const { return false; }

    // Stops every clip below the object on its current frame.
    static void stopAllClips(platform::DisplayObject& root);

  protected:
    // First of the members: the battle goes after everything of the map that may still reach it.
    std::shared_ptr<lvld::Battle> battle_;
    // Makes the battle the running one from the construction to destroy().
    std::optional<lvld::Battle::Scope> playing_;
    // LISTENER_GROUP for this map's battle: another map played beside it has its own, so neither's
    // teardown takes the other's subscriptions.
    const std::string group_;

    virtual void onMapReady();
    virtual void destroyCurrentGame(bool keepWaves = false);
    virtual void tearDownGame();
    void setupMap(bool full);

    std::string mapId_;
    std::string bgSymbolName_;
    int level_ = 0;
    bool destroying_ = false;
    bool multiplayer_ = false;
    double monsterBaseBonusLvl_ = 0;
    int helpScreenIndex_ = 0;
    std::optional<std::string> savedScreenData_;
    int savedWave_ = -1;
    bool hardcore_ = false;
    bool gameReady_ = false;

  private:
    void onAddedToStage();
    void wireBattle();
    void unwireBattle();
    void destroyHelpLayout();
    void onHelpTap();
    void onNightDayTick();
    void releaseSnapshot();
    void onTeardownFrame();

    // What the battle keeps of its map.
    struct Playing {
        AGameContent* game = nullptr;
    };

    std::shared_ptr<lvld::MapContainer> civMap_;
    std::shared_ptr<IngameHud> gui_;
    std::shared_ptr<lvld::sprites::SpritesLayer> spritesLayer_;
    std::shared_ptr<platform::Sprite> shootContainer_;
    std::shared_ptr<platform::Sprite> groundContainer_;
    std::shared_ptr<game::LvlD> lvlD_;
    std::shared_ptr<LvlMg> lvlMg_;
    std::shared_ptr<platform::Sprite> gameContainer_;
    std::shared_ptr<platform::Sprite> civMapContainer_;
    std::shared_ptr<platform::DisplayObject> mapSymbol_;
    std::shared_ptr<platform::Bitmap> snapshot_;
    std::shared_ptr<platform::DisplayObject> helpLayout_;
    bool teardownPending_ = false;
    int teardownFrames_ = 0;
    double nightDayDelta_ = 1;
    double nightDayBlue_ = 0;

    platform::Listener addedListener_;
    platform::Listener readyListener_;
    platform::Listener helpTapListener_;
    platform::Listener nightDayListener_;
    platform::Listener teardownListener_;
};

}  // namespace brast::game

#pragma once
// The tutorial of the game: one object for the whole run, which the game hands to every map it starts in
// the battle's links (no map reaches for it otherwise). At each map start it fills the map's build limits
// (TutorialUnlocks), says whether the map is one of the four guided maps ("Map_19", "Map_58", "Map_6",
// "Map_1") and opens the map's start-of-map hint. On a guided map the first waves are played as steps:
// the step is the number of waves finished (0 when the map is ready), each with sub-steps from 0; a
// sub-step changes single limits, may open a tutorial popup, lays a transparent shade over the HUD or the
// whole screen whose regions let taps through to one control (with a pointer on it, and on the tutorial
// cell where a building is wanted) and waits for one action, which starts the next sub-step. After given
// waves it also opens one-time hints and, with the tips setting on, strategy tips. The end of the current
// game ("DESTROY_CURRENT_GAME": leaving or restarting a map) ends any step, and the start-of-map hint
// with it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brast/game/GameLinks.hpp"
#include "brast/game/TutorialLink.hpp"
#include "brast/game/TutorialUnlocks.hpp"
#include "platform/events/Listener.hpp"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace platform
namespace tools::gui {
class TutorialSpotlight;
}

namespace brast::gui {

class APopup;
class GUIActionBar;

class TutorialMgr : public game::TutorialLink {
  public:
    // The class-name prefix of every tutorial picture.
    static constexpr const char* TUTORIAL_PACKAGE = "com.quorl.brast.lvld.tutorial.parseid.";
    static constexpr const char* SPELL_SWITCH_BLOCKER = "mcSwitchSpellUnavailable";
    static constexpr const char* BLOCKER_SYMBOL = "BtnTowerBase_Unavailable";
    // How many times the pointer over the speed button plays before it goes.
    static constexpr int SPEED_POINTER_RUNS = 15;

    TutorialMgr();
    ~TutorialMgr() override;
    TutorialMgr(const TutorialMgr&) = delete;
    TutorialMgr& operator=(const TutorialMgr&) = delete;

    // --- what the map and the HUD ask (game::TutorialLink)
    void onMapStart(const std::string& mapId, int /*level*/) override { startMap(mapId); }
    bool startHintOpen() const override { return isStartHintShowing_; }
    void onNextWave(int waveIndex) override;
    void showStep(int step, int subStep = 0) override;
    void registerTutorialCell(int column, int row, int index) override;
    bool isLevelAllowed(const std::string& buildingClass, int level) const override {
        return unlocks_.isLevelAllowed(buildingClass, level);
    }
    bool isGuidedMap() const override { return isGuidedMap_; }
    std::optional<lvld::GridPoint> targetCell() const override { return targetCell_; }
    bool isTowerMenuStep() const override { return isTowerMenuStep_; }
    bool isWaitingForBuildingTap() const override { return isWaitingForBuildingTap_; }
    void buildingPlaced(int column, int row) override;
    void barBackIn() override;
    void buildingTapped() override;
    void towerMenuChoiceTaken() override { nextSubStep(); }

    // Run by the map being played while it is made: the map's limits, its state and its start hint.
    void startMap(const std::string& mapClassPath);
    void nextSubStep();
    void destroyStep();
    // The map in play goes on without its lesson (a replay shown over it, a test about something
    // else): the lesson's popup and shade go, and the quiet tutorial (everything allowed, no step)
    // answers for the rest of that map. The next map started gets the game's tutorial again.
    static void leaveLesson(brast::game::GameLinks& links);
    // The start-of-map hint was closed: the map may show its monster level notice.
    void onStartMapHintClosed();
    // The pointer over the speed button, for a while.
    void showSpeedX2();

    const std::string& mapName() const { return mapName_; }
    int step() const { return step_; }
    int subStep() const { return subStep_; }
    game::TutorialUnlocks& unlocks() { return unlocks_; }
    const game::TutorialUnlocks& unlocks() const { return unlocks_; }
    // The tutorial cell of that index, none when the map registered none there.
    std::optional<lvld::GridPoint> tutorialCell(int index) const;
    const std::shared_ptr<tools::gui::TutorialSpotlight>& shade() const { return shade_; }
    // The popup the last step or hint opened (while it is open), and the start-of-map hint.
    std::shared_ptr<APopup> popup() const { return popup_.lock(); }
    std::shared_ptr<APopup> startHint() const { return startHint_.lock(); }
    const std::shared_ptr<platform::DisplayObject>& speedPointer() const { return speedPointer_; }

  private:
    enum Button { FOOTMAN = 0, ARCHER = 1, MAGE = 2, WALL = 3 };

    bool multiplayer() const;
    void onGameGone();
    void openStartHint();
    void runMap19();
    void runMap58();
    void runMap6();
    void runMap1();
    void hintsAndTips();
    // Opens a popup of the steps (it shows over the shade).
    void open(const std::shared_ptr<APopup>& popup, const std::string& titleKey, const std::string& textKey,
              std::function<void()> onClosed = nullptr);

    // The shade and its regions.
    GUIActionBar* bar() const;
    bool makeShade(bool full);
    void circleOn(const std::shared_ptr<platform::DisplayObject>& target, bool pointer);
    void rectOn(const std::shared_ptr<platform::DisplayObject>& target, bool pointer, double dx = 0,
                double dy = 0);
    void menuAndSpeedRegions();
    void cellPointer(int index, bool withMark, bool isTarget);
    void cellRegion(const lvld::GridPoint& cell);
    void menuChoiceRegion(int shownIndex);
    void switchBaseShooters(bool on);
    void spellSwitchBlocker(bool on);
    void setLimit(Button button, int limit);
    void refresh(std::initializer_list<Button> buttons);
    std::optional<lvld::GridPoint> secondFootmanCell() const;

    std::string mapName_;
    game::TutorialUnlocks unlocks_;
    std::vector<std::optional<lvld::GridPoint>> cells_;
    int step_ = -1;
    int subStep_ = -1;
    std::optional<lvld::GridPoint> targetCell_;
    std::shared_ptr<tools::gui::TutorialSpotlight> shade_;
    // What a step puts outside the shade (cell pointers and marks), gone with the step.
    std::vector<std::shared_ptr<platform::DisplayObject>> stepObjects_;
    std::weak_ptr<APopup> popup_, startHint_;
    std::shared_ptr<platform::DisplayObject> speedPointer_;
    bool isGuidedMap_ = false;
    bool isTowerMenuStep_ = false;
    bool isWaitingForBuildingTap_ = false;
    bool isStartHintShowing_ = false;
    bool placedOnTarget_ = false;
    int speedPointerFrames_ = 0;
    std::string group_;
    platform::Listener onGameGone_, onSpeedFrame_;
};

}  // namespace brast::gui

#pragma once

#include "brast/gui/AGUIUnitIcon.hpp"
#include "brast/rules/BattleParts.hpp"
#include "platform/events/Listener.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace brast::lvld {
class APlayer;
}
namespace brast::rules {
class TowerPrice;
}

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class EventDispatcher;
class MovieClip;
class SimpleButton;
class Stage;
}  // namespace platform

namespace brast::gui {

// A build or spell button of the action bar: the player presses it, drags its ghost (the fake unit)
// over the map and releases it on a cell, which builds the building or casts the spell there.
//
// A press ends any other drag, records the time and the stage point of the press, puts the ghost on the
// map and has it follow the pointer every frame; a release anywhere over the layer that holds the map
// is the drop, which is refused (the selection ends, nothing is placed or paid) when the ghost may not
// stand there, when the press was shorter than 140 ms, when the pointer moved less than 2 pixels, or
// when the point lies below the grid, when the release is a tap on the HUD (its bar or a control of it),
// or when a building's ghost would stand off the map or under the bar; a release within 5 pixels of the
// stage edge places nothing. Otherwise, when the button can be used, its kind places the unit. Every
// release ends the drag: the next tap, wherever it is, builds nothing.
//
// A button above the player's level is locked for the map: its lock shows the level that opens it and a
// press goes to onLockedPress. Every subscription is made under the group LISTENER_GROUP (named for the
// battle the button is made in).
class AGUITowerSpellButton : public AGUIUnitIcon {
  public:
    static constexpr const char* END_SELECTION = "GUITowerButton_END_SELECTION";
    static constexpr const char* LISTENER_GROUP = "AGUITowerSpellButton";
    static constexpr double GHOST_OFFSET_RATIO = 0.6;
    static constexpr int STAGE_INSET = 5;
    static constexpr int MIN_PRESS_MS = 140;
    static constexpr int MIN_MOVE_PX = 2;

    // What the buttons ask of the bar and the tower menu around them; the action bar of the map being
    // played sets these at its init and clears them when it goes (each battle has its own). Unset, a call
    // does nothing (slidesAway answers false, and priceFor falls back on the current price table).
    struct Links {
        std::function<void(bool in)> slideBar;
        std::function<bool()> slidesAway;
        // A wall was built on that cell (the path preview is redrawn).
        std::function<void(int column, int row)> wallBuilt;
        // The tower menu's build preview of the ghost, its removal, its build mode.
        std::function<void(lvld::sprites::ASprite& ghost)> showBuildPreview;
        std::function<void()> removeTowerMenu;
        std::function<void(bool on)> setBuildMode;
        std::function<rules::TowerPrice*(const std::string& buildingClass, int level)> priceFor;
        // The toast's message (why an action is refused).
        std::function<void(const std::string& text)> showToast;
        // The HUD is under that stage point (the bar, shown), or the object is a part of the HUD: a
        // release there is a tap on the HUD, and a cell under the bar is hidden from the player.
        std::function<bool(const platform::DisplayObject* target, double stageX, double stageY)> onHud;
    };
    // The running battle's links (outside every battle, blank ones).
    static Links& links();

    // The vertical lift of a dragged ghost above the pointer, in pixels (computeGhostOffset): the lift
    // the map's cell sprites use.
    static int ghostOffsetY();

    AGUITowerSpellButton();
    ~AGUITowerSpellButton() override;

    // Sets the required level and whether the current player is below it, then binds the press (or the
    // locked press) and shows or drops the lock.
    virtual void init(int requiredLevel = 0);
    void setContent(const std::shared_ptr<platform::DisplayObject>& clip) override;
    // Moves every child of an editor-placed thumbnail into the holder, and drops the thumbnail.
    void useThumbnail(const std::shared_ptr<platform::DisplayObject>& thumbnail);
    // Shows the shade mcUnavailable exactly when the button cannot be used (its animation plays from
    // frame 1 when it appears, stops on frame 1 when it goes); with prices, refreshPrice runs first.
    virtual void refreshState(const lvld::APlayer* player, bool prices);

    virtual bool canUse(const lvld::APlayer& player);
    virtual void refreshPrice() {}
    virtual bool dropAllowed();
    // Builds or casts a live copy of the ghost where it stands.
    virtual void place(const std::shared_ptr<lvld::APlayer>& player);
    virtual void onLockedPress();

    // Ends every drag of every button; with slideIn the bar slides back in. The tower menu goes.
    static void endSelection(bool slideIn = true);
    // The ghost's lift for the device: none on a computer (0.6 of a cell in the teaser build); on other
    // devices 0.6 of a cell plus 0.45 inch.
    static void computeGhostOffset();
    void destroy() override;

    int requiredLevel() const { return requiredLevel_; }
    bool isLevelLocked() const { return levelLocked_; }
    bool mapLocked = false;
    bool dragging() const { return dragging_; }
    const std::shared_ptr<platform::SimpleButton>& btn() const { return btn_; }
    const std::shared_ptr<platform::DisplayObject>& unavailable() const { return unavailable_; }
    bool unavailableShown() const;
    // The player of the map being played, or none.
    static std::shared_ptr<lvld::APlayer> currentPlayer();

  protected:
    void bindButtonArt();
    // The press on btn: the drag starts.
    virtual void onPress();
    // Puts the ghost on the map and starts following the pointer and waiting for the release.
    void startGhost();
    // The release over the map's layer. pressCast: the drop runs at the press itself (a spell that needs
    // no aiming), so the press-length and distance tests do not apply.
    void onDrop(bool pressCast = false);
    // The pointer's release over the map's layer: a release on the HUD ends the drag, any other is the
    // drop.
    void onRelease(platform::Event& event);
    void stopDrag();
    // The ghost art shown over the dragged unit (the wall's).
    virtual void decorateGhost() {}
    std::shared_ptr<platform::SimpleButton> btn_;
    // A clip on build buttons (it pulses), the cool-down mask on spell buttons.
    std::shared_ptr<platform::DisplayObject> unavailable_;
    std::shared_ptr<platform::DisplayObjectContainer> lock_;
    int requiredLevel_ = 0;
    bool levelLocked_ = false;
    bool bound_ = false;

  private:
    static std::shared_ptr<platform::Stage> currentStage();
    static std::shared_ptr<platform::EventDispatcher> dropLayer();
    void onEndSelection();
    void onFollow();

    // LISTENER_GROUP for the battle of the map whose HUD holds the button.
    const std::string group_ = rules::BattleParts::groupOfRunning(LISTENER_GROUP);
    bool dragging_ = false;
    std::int64_t pressTime_ = 0;
    int pressX_ = 0;
    int pressY_ = 0;
    std::weak_ptr<platform::EventDispatcher> dropLayer_;
    std::weak_ptr<platform::EventDispatcher> rollOutTarget_;
    platform::Listener pressListener_;
    platform::Listener lockedPressListener_;
    platform::Listener endSelectionListener_;
    platform::Listener frameListener_;
    platform::Listener releaseListener_;
    platform::Listener rollOutListener_;
};

}  // namespace brast::gui

#pragma once

#include "brast/lvld/sprites/gfx/AMCWithAnim.hpp"

#include "platform/events/Listener.hpp"
#include "tools/state/StateSwitcher.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace brast::lvld::sprites::gfx {

// The art clip of a unit that faces a direction (monsters, towers). Its child mcContent holds the two
// sides "right" and "left" (the left one mirrored); each side holds the states action + "_" +
// direction, the direction being "Up", "Down", "Right", "RightUp" or "RightDown"; each state's
// child mcContent holds the frames of that animation. Facing left shows the "Right..." states of the
// mirrored side. A newly shown animation starts at its first frame unless it keeps the frame of the
// same action.
class MCWithDirections : public AMCWithAnim {
  public:
    static constexpr const char* DIR_UP = "Up";
    static constexpr const char* DIR_DOWN = "Down";
    static constexpr const char* DIR_RIGHT = "Right";
    static constexpr const char* SIDE_LEFT = "left";
    static constexpr const char* SIDE_RIGHT = "right";
    static constexpr std::string_view LISTENER_GROUP = "MCWithDirections";

    MCWithDirections() = default;
    ~MCWithDirections() override;

    // The first side and state; must run before the other direction operations.
    void init(const std::string& action, int dirX = 0, int dirY = 0);
    // True when the shown state changed. With the same action and keepFrame, the new animation goes
    // on from the frame after the current one.
    bool setActionAndDirection(int dirX, int dirY, const std::string& action, bool keepFrame = true);
    bool setDirection(int dirX, int dirY, bool keepFrame = true);
    bool setAction(const std::string& action);
    // The current side has a state named action or action + "_Right".
    bool hasAction(const std::string& action) const;
    // The current state's name up to its first "_" (the whole name without one).
    std::string actionOfState() const;
    // The current state's name after its first "_"; "Right" (after an assertion) without one.
    std::string directionOfState() const;
    bool isSideRight() const;

    const std::string& action() const { return action_; }
    int dirX() const { return dirX_; }
    int dirY() const { return dirY_; }
    tools::state::StateSwitcher* sideSwitcher() const { return sideSwitcher_.get(); }
    tools::state::StateSwitcher* animSwitcher() const { return animSwitcher_.get(); }
    // The name of the action_direction state shown.
    std::string stateName() const;

    std::shared_ptr<platform::MovieClip> getAnimClip() const override;
    // Stops the animation clip as getAnimClip()->stop() would, without taking the frame put off. Every
    // change of the switcher's state looks the clip up (handleAnimChange), so the clip at hand is the
    // state's and the switcher is not read again.
    void stopAnimClip() const { stopShownAnimClip(); }
    // Asks the memory for what a turn reads (the facing, the action and the switcher), for a unit
    // about to reach a waypoint.
    void prefetchTurn() const {
        __builtin_prefetch(&animSwitcher_);
        __builtin_prefetch(&action_);
    }
    // The frame of the attack animation at which the unit's hit lands (the symbol catalogue's), 0 when
    // it has none.
    int hitFrame() const;
    // The animation shown stands on the hit frame.
    bool onHitFrame() const;
    // The unit's name: the clip's class name without its package ("Archer1").
    std::string unitName() const;

    // Shows the stun indicator (when the clip has one), or hides it. Shown, it steps with the
    // animation on the ticks.
    void showStun(bool show);
    void advanceAnim() override;
    void holdOnTicks() override;
    virtual void onStateChanged(platform::Event& /*event*/) {}
    void destroy() override;

  protected:
    void onSetUp() override;
    // Run on every new action_direction state, before onStateChanged.
    virtual void onAnimState(const std::shared_ptr<platform::DisplayObject>& /*state*/) {}

  private:
    // "" for 0, "Up" for -1, "Down" for 1 (an assertion for anything else, read as its sign).
    static std::string suffixOf(int dirX, int dirY);
    static int signOf(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
    void makeAnimSwitcher(const std::string& state);
    void destroyAnimSwitcher();
    void handleAnimChange(platform::Event& event);
    std::shared_ptr<platform::DisplayObjectContainer> sideObject() const;

    std::shared_ptr<platform::DisplayObjectContainer> mcContent_;
    std::shared_ptr<platform::DisplayObject> mcStun_;
    std::shared_ptr<platform::DisplayObject> mcUpgrade_;
    std::shared_ptr<tools::state::StateSwitcher> sideSwitcher_;
    std::shared_ptr<tools::state::StateSwitcher> animSwitcher_;
    platform::Listener onAnimChange_;
    int dirX_ = 0;
    int dirY_ = 0;
    std::string action_;
};

}  // namespace brast::lvld::sprites::gfx

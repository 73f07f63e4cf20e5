#pragma once

#include "brast/lvld/Battle.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/events/Listener.hpp"
#include "tools/events/LvlDEvent.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brast::lvld {
class APlayer;
}
namespace brast::lvld::sprites {
class SpriteTicks;
}

namespace brast::lvld {

// The tick clock of a level. It turns the frame events of the game container into ticks, events of
// type "LvlDEvent.doAction" sent on the clock itself: none while paused, ticksPerFrame of them per
// frame while running. It also sends the level's life-cycle events (start, pause, end of wave,
// clean-up, destruction). Listeners subscribe on the clock object.
class ALvlD : public platform::EventDispatcher {
  public:
    // Group tag of the clock's own frame subscription.
    static constexpr std::string_view CLOCK_GROUP = "ALvlD";
    // Group tag of the gold-gain effects, which destroyGame removes.
    static constexpr std::string_view LEVEL_EFFECTS_GROUP = "ALvlD.LEVEL_EFFECTS_GROUP";

    // Becomes the clock of the running battle (made for it when none runs): paused, not started, one
    // tick per frame.
    explicit ALvlD(std::shared_ptr<platform::EventDispatcher> gameContainer = nullptr);
    ~ALvlD() override;

    // The running battle's clock, or none after destroy.
    static ALvlD* getCurrent();

    // The battle this clock counts the ticks of; its ticks run in it.
    std::shared_ptr<Battle> battle() const { return battle_.lock(); }
    // A listener group name of this clock's battle (the base alone once the battle is gone).
    std::string group(std::string_view base) const;
    // The group of the level's effects (flying coins ...) of this clock: destroyed with its game.
    std::string levelEffectsGroup() const { return group(LEVEL_EFFECTS_GROUP); }

    // The object whose frame events drive the clock (the game container).
    void setFrameSource(std::shared_ptr<platform::EventDispatcher> gameContainer);

    // tickCount back to 0 and the player of the map.
    void init(std::shared_ptr<lvld::APlayer> player);
    void changeCurrentPlayer(std::shared_ptr<lvld::APlayer> player);
    const std::shared_ptr<lvld::APlayer>& currentPlayer() const { return currentPlayer_; }

    // Sends "LvlDEvent.GAME_START", then runs and subscribes to the frame events (never twice).
    void startGame();
    // Sends "LvlDEvent.DESTROY_ASPRITES", drops the level effects and the frame subscription, pauses.
    void destroyGame();
    // destroyGame, then "LvlDEvent.DESTROY"; the clock is no longer current.
    void destroy();
    // Pause (true) or resume (false); a call with the current state does nothing at all.
    void switchPause(bool pause, bool notify = true);
    // Sends "LvlDEvent.END_WAVE", then afterEndWave().
    void endWave();

    bool paused() const { return paused_; }
    std::int32_t tickCount() const { return tickCount_; }
    bool gameStarted() const { return gameStarted_; }
    // Whether a frame subscription is held.
    bool subscribedToFrames() const { return frameSubscribed_; }

    std::int32_t ticksPerFrame = 1;

    // The sprites that tick, called in their place among the tick's listeners.
    sprites::SpriteTicks& spriteTicks() { return *spriteTicks_; }

  protected:
    virtual void afterEndWave() {}

  private:
    void doAction();
    void doNothing() {}
    void dispatchTicks();
    void play();
    void pause();

    std::weak_ptr<Battle> battle_;
    // The battle of a clock made while none ran, running while the clock lives.
    std::shared_ptr<Battle> ownBattle_;
    std::optional<Battle::Scope> ownScope_;

    std::weak_ptr<platform::EventDispatcher> frameSource_;
    platform::Listener frameListener_;
    bool frameSubscribed_ = false;
    std::shared_ptr<lvld::APlayer> currentPlayer_;
    void (ALvlD::*stateFunction_)() = nullptr;
    std::int32_t tickCount_ = 0;
    // The tick event, sent again on every tick (no allocation per tick).
    tools::events::LvlDEvent tickEvent_{tools::events::LvlDEvent::DO_ACTION};
    bool paused_ = true;
    bool gameStarted_ = false;
    std::unique_ptr<sprites::SpriteTicks> spriteTicks_;
};

}  // namespace brast::lvld

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/sprites/HudLink.hpp"
#include "brast/lvld/sprites/SpriteTicks.hpp"

#include "platform/events/Event.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/events/LvlDEvent.hpp"

namespace brast::lvld {

using tools::events::LvlDEvent;

ALvlD::ALvlD(std::shared_ptr<platform::EventDispatcher> gameContainer) : frameSource_(gameContainer) {
    Battle* running = Battle::running();
    if (!running) {
        ownBattle_ = Battle::make();
        ownScope_.emplace(*ownBattle_);
        running = ownBattle_.get();
    }
    battle_ = running->weakFromThis();
    running->clock = this;
    // The clock unsubscribes this handle before it goes, so the raw pointer never outlives it.
    frameListener_ = platform::makeListener([this](platform::Event&) { doAction(); });
    spriteTicks_ = std::make_unique<sprites::SpriteTicks>(*this, LvlDEvent::DO_ACTION);
}

ALvlD::~ALvlD() {
    if (frameSubscribed_) {
        if (auto source = frameSource_.lock()) {
            tools::ListenerMgr::gI().removeListener(source, platform::Event::ENTER_FRAME, frameListener_,
                                                    CLOCK_GROUP);
        }
    }
    if (auto b = battle_.lock(); b && b->clock == this) b->clock = nullptr;
    ownScope_.reset();
}

ALvlD* ALvlD::getCurrent() {
    Battle* b = Battle::running();
    return b ? b->clock : nullptr;
}

void ALvlD::setFrameSource(std::shared_ptr<platform::EventDispatcher> gameContainer) {
    if (frameSubscribed_) {
        if (auto source = frameSource_.lock()) {
            tools::ListenerMgr::gI().removeListener(source, platform::Event::ENTER_FRAME, frameListener_,
                                                    CLOCK_GROUP);
        }
        frameSubscribed_ = false;
    }
    frameSource_ = gameContainer;
}

void ALvlD::init(std::shared_ptr<lvld::APlayer> player) {
    tickCount_ = 0;
    changeCurrentPlayer(std::move(player));
}

void ALvlD::changeCurrentPlayer(std::shared_ptr<lvld::APlayer> player) {
    currentPlayer_ = std::move(player);
}

void ALvlD::startGame() {
    dispatchEvent(LvlDEvent(LvlDEvent::GAME_START));
    gameStarted_ = true;
    play();
    if (auto source = frameSource_.lock()) {
        tools::ListenerMgr::gI().addListenerReplace(source, platform::Event::ENTER_FRAME, frameListener_,
                                                    CLOCK_GROUP);
        frameSubscribed_ = true;
    }
}

std::string ALvlD::group(std::string_view base) const {
    const auto b = battle_.lock();
    return b ? b->group(base) : std::string(base);
}

void ALvlD::destroyGame() {
    dispatchEvent(LvlDEvent(LvlDEvent::DESTROY_ASPRITES));
    tools::ListenerMgr::gI().destroyGroup(levelEffectsGroup());
    if (frameSubscribed_) {
        if (auto source = frameSource_.lock()) {
            tools::ListenerMgr::gI().removeListener(source, platform::Event::ENTER_FRAME, frameListener_,
                                                    CLOCK_GROUP);
        }
        frameSubscribed_ = false;
    }
    pause();
    gameStarted_ = false;
}

void ALvlD::destroy() {
    destroyGame();
    dispatchEvent(LvlDEvent(LvlDEvent::DESTROY));
    if (auto b = battle_.lock(); b && b->clock == this) b->clock = nullptr;
    stateFunction_ = nullptr;
}

void ALvlD::switchPause(bool pauseIt, bool notify) {
    if (paused_ == pauseIt) {
        return;
    }
    // While the in-game HUD exists, a pause ends the player's drags and closes the menus.
    if (auto b = battle())
        if (const auto& cancel = b->part<sprites::HudLink>().cancelInteractions) cancel();
    if (notify) {
        // Listeners still read the old state.
        dispatchEvent(LvlDEvent(LvlDEvent::SWITCH_PAUSE, pauseIt));
    }
    if (pauseIt) {
        pause();
    } else {
        play();
    }
}

void ALvlD::endWave() {
    dispatchEvent(LvlDEvent(LvlDEvent::END_WAVE));
    afterEndWave();
}

void ALvlD::doAction() {
    // A tick may end the level and drop the last owner of the clock: keep it alive to the end of the frame.
    const std::shared_ptr<platform::EventDispatcher> keep = weak_from_this().lock();
    // The ticks run in the clock's own battle, whichever battle ran before.
    const auto battle = battle_.lock();
    std::optional<Battle::Scope> inBattle;
    if (battle) inBattle.emplace(*battle);
    if (stateFunction_ != nullptr) {
        (this->*stateFunction_)();
    }
}

void ALvlD::dispatchTicks() {
    // A pause (a defeat, a popup) during a tick stops the frame at once: the ticks left of this frame
    // are not sent.
    for (std::int32_t k = 0; k < ticksPerFrame && !paused_; ++k) {
        ++tickCount_;
        tickEvent_.rearm();
        struct Tick {
            sprites::SpriteTicks& ticks;
            explicit Tick(sprites::SpriteTicks& t) : ticks(t) { ticks.beginTick(); }
            ~Tick() { ticks.endTick(); }
            Tick(const Tick&) = delete;
            Tick& operator=(const Tick&) = delete;
        } tick(*spriteTicks_);
        dispatchEvent(tickEvent_);
    }
}

void ALvlD::play() {
    stateFunction_ = &ALvlD::dispatchTicks;
    paused_ = false;
}

void ALvlD::pause() {
    stateFunction_ = &ALvlD::doNothing;
    paused_ = true;
}

}  // namespace brast::lvld

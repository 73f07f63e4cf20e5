// ctest-label: grid
#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/sprites/HudLink.hpp"

#include "platform/events/Event.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/events/LvlDEvent.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using brast::lvld::ALvlD;
using tools::events::LvlDEvent;

namespace {

// Drives the level clock by hand: a plain dispatcher stands in for the frame source, each
// ENTER_FRAME sent on it makes the clock send its DO_ACTION ticks, and listeners note what
// arrives. Ticks need init, then startGame, and a clock that is not paused. The tests follow the
// flags as events go out, pausing in and between frames, restarting, and the end of the clock's
// life. The current clock, the listener manager's groups and the HUD link are shared beyond one
// test, so each test has to leave them clean.
class ALvlDTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frames = std::make_shared<platform::EventDispatcher>();
        clock = std::make_shared<ALvlD>(frames);
    }
    // The listeners go first because destroy sends events of its own, and many listeners hold
    // references to locals of a test body that has already returned.
    void TearDown() override {
        for (auto& [type, l] : subscriptions) {
            clock->removeEventListener(type, l);
        }
        clock->destroy();
        // PauseRules leaves a callback here that refers to its local counter; it must not outlive
        // the test.
        brast::lvld::sprites::HudLink::clear();
    }
    void frame() { frames->dispatchEvent(platform::Event(platform::Event::ENTER_FRAME)); }
    // Wraps the function as a typed listener and keeps the same listener object with its type,
    // since TearDown needs both to remove it.
    void on(const char* type, std::function<void(LvlDEvent&)> fn) {
        auto l = platform::makeListenerFor<LvlDEvent>(std::move(fn));
        clock->addEventListener(type, l);
        subscriptions.emplace_back(type, l);
    }
    // Type names of the events in the order sent.
    void record(std::initializer_list<const char*> types) {
        for (const char* t : types) {
            on(t, [this](LvlDEvent& e) { seen.push_back(e.type()); });
        }
    }

    std::shared_ptr<platform::EventDispatcher> frames;
    std::shared_ptr<ALvlD> clock;
    std::vector<std::pair<std::string, platform::Listener>> subscriptions;
    std::vector<std::string> seen;
};

}  // namespace

TEST_F(ALvlDTest, NoTickBeforeStart) {
    EXPECT_EQ(ALvlD::getCurrent(), clock.get());
    EXPECT_TRUE(clock->paused());
    EXPECT_FALSE(clock->gameStarted());
    int ticks = 0;
    on(LvlDEvent::DO_ACTION, [&](LvlDEvent&) { ++ticks; });
    // init alone neither subscribes to frames nor lifts the pause; that is left to startGame.
    clock->init(nullptr);
    frame();
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(clock->subscribedToFrames());
}

TEST_F(ALvlDTest, FourTicksPerFrame) {
    std::vector<int> stamps;
    // The count goes up before the tick is sent, so the first listener call reads 1, not 0.
    on(LvlDEvent::DO_ACTION, [&](LvlDEvent&) { stamps.push_back(clock->tickCount()); });
    // Both flags start at the opposite of the expected value, so a GAME_START that never arrives
    // fails the test too.
    bool startedDuringStart = true;
    bool pausedDuringStart = false;
    on(LvlDEvent::GAME_START, [&](LvlDEvent&) {
        startedDuringStart = clock->gameStarted();
        pausedDuringStart = clock->paused();
    });
    clock->init(nullptr);
    clock->startGame();
    // GAME_START goes out before the clock changes its state: listeners still see a paused game
    // that has not started.
    EXPECT_FALSE(startedDuringStart);
    EXPECT_TRUE(pausedDuringStart);
    EXPECT_TRUE(clock->gameStarted());
    EXPECT_FALSE(clock->paused());
    clock->ticksPerFrame = 4;
    frame();
    EXPECT_EQ(stamps, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(clock->tickCount(), 4);
    clock->ticksPerFrame = 1;
    frame();
    EXPECT_EQ(clock->tickCount(), 5);
}

TEST_F(ALvlDTest, PauseRules) {
    int cancels = 0;
    brast::lvld::sprites::HudLink::get().cancelInteractions = [&] { ++cancels; };
    std::vector<std::pair<bool, bool>> pauses;  // (flag, paused during dispatch)
    on(LvlDEvent::SWITCH_PAUSE, [&](LvlDEvent& e) { pauses.emplace_back(e.flag, clock->paused()); });
    clock->switchPause(true);  // already paused: nothing at all
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(cancels, 0);

    clock->init(nullptr);
    clock->startGame();
    int ticks = 0;
    on(LvlDEvent::DO_ACTION, [&](LvlDEvent&) { ++ticks; });
    clock->switchPause(true);
    ASSERT_EQ(pauses.size(), 1u);
    // The event carries the new flag, true, while paused() still gives the old one: the notice is
    // sent before the change. The single entry also shows that startGame lifted the pause without
    // a SWITCH_PAUSE.
    EXPECT_EQ(pauses[0], std::make_pair(true, false));
    EXPECT_EQ(cancels, 1);
    frame();
    EXPECT_EQ(ticks, 0);
    clock->switchPause(false, false);  // without notice
    EXPECT_EQ(pauses.size(), 1u);
    frame();
    EXPECT_EQ(ticks, 1);
}

TEST_F(ALvlDTest, APauseDuringATickEndsTheFrame) {
    clock->init(nullptr);
    clock->startGame();
    clock->ticksPerFrame = 8;
    int ticks = 0;
    on(LvlDEvent::DO_ACTION, [&](LvlDEvent&) {
        if (++ticks == 3) {
            clock->switchPause(true);  // a defeat
        }
    });
    frame();
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(clock->tickCount(), 3);
    clock->switchPause(false);
    frame();
    // The five ticks cut from the paused frame are not made up later: 3 + 8 is 11, not 16.
    EXPECT_EQ(ticks, 11);
}

TEST_F(ALvlDTest, RestartAfterDestroyGameHoldsOneSubscription) {
    record({LvlDEvent::DESTROY_ASPRITES, LvlDEvent::DESTROY, LvlDEvent::END_WAVE});
    const platform::Listener effect = platform::makeListener([](platform::Event&) {});
    // Listeners registered under the clock's effects group are removed by destroyGame, though they
    // sit on another dispatcher and the clock never saw them added.
    tools::ListenerMgr::gI().addListener(frames, "goldGain", effect, clock->levelEffectsGroup());

    clock->init(nullptr);
    clock->startGame();
    clock->startGame();  // a second start subscribes nothing more
    EXPECT_EQ(frames->listenerCount(platform::Event::ENTER_FRAME), 1u);
    frame();
    frame();
    EXPECT_EQ(clock->tickCount(), 2);

    clock->destroyGame();
    EXPECT_TRUE(clock->paused());
    EXPECT_FALSE(clock->gameStarted());
    EXPECT_EQ(frames->listenerCount(platform::Event::ENTER_FRAME), 0u);
    EXPECT_FALSE(frames->hasEventListener("goldGain"));
    EXPECT_EQ(clock->tickCount(), 2);  // kept until the next init
    clock->switchPause(false);         // stopped: the flag changes, no tick is sent
    EXPECT_FALSE(clock->paused());
    frame();
    EXPECT_EQ(clock->tickCount(), 2);

    clock->init(nullptr);
    EXPECT_EQ(clock->tickCount(), 0);
    clock->startGame();
    EXPECT_EQ(frames->listenerCount(platform::Event::ENTER_FRAME), 1u);
    // The frame subscription is held in a group of the listener manager; a restart must not leave
    // a second one there, or each frame would tick twice.
    EXPECT_EQ(tools::ListenerMgr::gI().countInGroup(ALvlD::CLOCK_GROUP), 1u);
    frame();
    EXPECT_EQ(clock->tickCount(), 1);

    clock->endWave();
    clock->destroy();
    // The first DESTROY_ASPRITES comes from destroyGame, which sends no DESTROY. The full destroy
    // sends both, sprites first.
    EXPECT_EQ(seen, (std::vector<std::string>{LvlDEvent::DESTROY_ASPRITES, LvlDEvent::END_WAVE,
                                              LvlDEvent::DESTROY_ASPRITES, LvlDEvent::DESTROY}));
    EXPECT_EQ(ALvlD::getCurrent(), nullptr);
    EXPECT_EQ(frames->listenerCount(platform::Event::ENTER_FRAME), 0u);
    frame();
    EXPECT_EQ(clock->tickCount(), 1);
}

// Does not use the fixture, whose own shared pointer would keep the clock alive.
TEST(ALvlDLifetime, ATickThatDropsTheLastOwnerEndsTheFrameSafely) {
    auto frames = std::make_shared<platform::EventDispatcher>();
    auto clock = std::make_shared<ALvlD>(frames);
    std::weak_ptr<ALvlD> alive = clock;
    int ticks = 0;
    // The level ends on its first tick and lets go of its clock without pausing it.
    auto endLevel = platform::makeListenerFor<LvlDEvent>([&](LvlDEvent&) {
        ++ticks;
        // The listener captures the pointer by reference. A copy would make the clock own itself
        // through its listener, and it would never expire. On ticks 2 to 4 the pointer is already
        // empty and the reset does nothing.
        clock.reset();
    });
    clock->addEventListener(LvlDEvent::DO_ACTION, endLevel);
    clock->ticksPerFrame = 4;
    clock->init(nullptr);
    clock->startGame();
    frames->dispatchEvent(platform::Event(platform::Event::ENTER_FRAME));
    // The frame ran its ticks on a live clock; the clock went once the frame was over, and took its
    // frame subscription with it.
    EXPECT_EQ(ticks, 4);
    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(ALvlD::getCurrent(), nullptr);
    frames->dispatchEvent(platform::Event(platform::Event::ENTER_FRAME));
    EXPECT_EQ(ticks, 4);
}

TEST_F(ALvlDTest, EveryTickArrivesFreshWhatTheLastOneWentThrough) {
    // The clock sends the same tick object each time: what a listener did to one tick (stopping it)
    // never reaches the next.
    std::vector<int> second;
    on(LvlDEvent::DO_ACTION, [&](LvlDEvent& e) {
        EXPECT_EQ(e.target(), clock.get());
        EXPECT_EQ(e.type(), LvlDEvent::DO_ACTION);
        if (clock->tickCount() == 1) e.stopImmediatePropagation();
    });
    // Has to be registered after the stopping listener, because stopping a dispatch only affects
    // listeners that come later.
    on(LvlDEvent::DO_ACTION, [&](LvlDEvent& e) {
        EXPECT_FALSE(e.isImmediatePropagationStopped());
        second.push_back(clock->tickCount());
    });
    clock->init(nullptr);
    clock->startGame();
    clock->ticksPerFrame = 3;
    frame();
    // Tick 1 was stopped before it got here. If the stop flag stayed on the reused event, ticks 2
    // and 3 would be missing as well.
    EXPECT_EQ(second, (std::vector<int>{2, 3}));
}

// ctest-label: core
// The toolkit parts that live on frame events, run on a headless stage with a fake clock.
#include "platform/display/MovieClip.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Timeline.hpp"
#include "platform/events/Event.hpp"
#include "platform/events/Listener.hpp"
#include "platform/runtime/HeadlessRunner.hpp"
#include "templates/ALazyInitSprite.hpp"
#include "templates/AutoDestroyClip.hpp"
#include "templates/EnterFrameSprite.hpp"
#include "templates/PlayOnceClip.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tools/ALoadingScreen.hpp"
#include "tools/Assert.hpp"
#include "tools/FpsMeter.hpp"
#include "tools/GameConfig.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/events/LvlDEvent.hpp"
#include "tools/lvld/DepthMgr.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::Event;
using platform::HeadlessRunner;
using platform::MovieClip;
using tools::ALoadingScreen;
using tools::ListenerMgr;
using tools::events::LvlDEvent;

namespace {

// A small stand-in for the level's tick clock: on every frame event of its frame source, while not
// paused, ticksPerFrame times: one more tick, then DO_ACTION on itself.
class FakeTickClock : public platform::EventDispatcher {
  public:
    static constexpr const char* TAG = "FakeTickClock";
    // Counts ticks since the clock was made. Neither startGame nor destroyGame sets it back to
    // zero, so a restarted clock goes on counting.
    int tickCount = 0;
    int ticksPerFrame = 1;
    bool paused = true;

    // GAME_START goes out while paused still has its old value, so on a fresh clock its listeners
    // run before any tick can happen. The same onFrame_ is kept across starts, because
    // removeListener needs the listener that was added. Removing before adding means that a
    // restart on the same source ends with one subscription, not two sets of ticks per frame.
    void startGame(const std::shared_ptr<platform::EventDispatcher>& frameSource) {
        source_ = frameSource;
        dispatchEvent(LvlDEvent(LvlDEvent::GAME_START));
        paused = false;
        if (!onFrame_) onFrame_ = platform::bindListener(this, &FakeTickClock::frame);
        ListenerMgr::gI().removeListener(source_, Event::ENTER_FRAME, onFrame_, TAG);
        ListenerMgr::gI().addListener(source_, Event::ENTER_FRAME, onFrame_, TAG);
    }
    // Asking for the state the clock already has returns before the event. On a real change
    // SWITCH_PAUSE is sent first and carries the new value, so a listener that reads paused during
    // the event still sees the old one.
    void setPaused(bool p) {
        if (p == paused) return;
        dispatchEvent(LvlDEvent(LvlDEvent::SWITCH_PAUSE, p));
        paused = p;
    }
    // DESTROY_ASPRITES is sent before the clock leaves its frame source, so listeners clean up
    // while the clock is still subscribed. The groups that listen to the clock itself are not
    // removed here; the teardown test does that by name.
    void destroyGame() {
        dispatchEvent(LvlDEvent(LvlDEvent::DESTROY_ASPRITES));
        ListenerMgr::gI().removeListener(source_, Event::ENTER_FRAME, onFrame_, TAG);
        paused = true;
    }

  private:
    void frame() {
        // Pause is tested once per frame event. A DO_ACTION listener that pauses the clock halfway
        // does not stop the remaining ticks of that frame.
        if (paused) return;
        for (int i = 0; i < ticksPerFrame; ++i) {
            // The count goes up before the event, so listeners of the first tick read 1, not 0.
            ++tickCount;
            dispatchEvent(LvlDEvent(LvlDEvent::DO_ACTION));
        }
    }
    std::shared_ptr<platform::EventDispatcher> source_;
    platform::Listener onFrame_;
};

// A small stand-in for the game's loading screen: it adds itself to the stage.
class FakeLoadingScreen : public ALoadingScreen {
  public:
    static inline int made = 0;
    // The base constructor runs first. When it throws because a screen already exists, this body
    // is not reached and made stays as it was.
    FakeLoadingScreen() { ++made; }
    void showProgress(bool visible, std::optional<std::string> text) override {
        shown = visible;
        // A call without text keeps the last message and changes just the visibility.
        if (text) message = *text;
    }
    bool shown = false;
    std::string message;
};

// A second screen type, needed so that a dynamic cast can tell which of the two the singleton
// kept.
class OtherLoadingScreen : public ALoadingScreen {};

std::shared_ptr<MovieClip> clipOf(int frames) {
    return std::make_shared<MovieClip>(std::make_shared<platform::Timeline>(frames));
}

// GoogleTest builds a new fixture for each test, so every test gets its own runner, stage and
// clock. The statics behind the loading screen and the listener manager are shared by the whole
// process and rely on the base class.
class FrameDrivenTest : public test_support::StaticStateTest {
  protected:
    void SetUp() override {
        // The base set-up comes first so that nothing it does to the shared statics can undo the
        // frame source set on the next line. The loading screen counts its waits on that source,
        // here the runner's stage.
        StaticStateTest::SetUp();
        ALoadingScreen::setFrameSource(runner.stage().sharedFromThis());
        FakeLoadingScreen::made = 0;
    }
    std::shared_ptr<platform::Stage> stage() {
        // sharedFromThis gives a pointer to a base type. The static cast makes no check at run
        // time, but the object is known to be the runner's stage. The result shares ownership with
        // the runner.
        return std::static_pointer_cast<platform::Stage>(runner.stage().sharedFromThis());
    }

    HeadlessRunner runner;
};

// Measures the ticks in two independent ways: onTick counts delivered DO_ACTION events, and growth
// takes the difference of tickCount. Both are sampled on EXIT_FRAME, which follows ENTER_FRAME in
// a frame, so each sample holds that frame's ticks: 4 each, and 300 × 4 = 1200 in total.
TEST_F(FrameDrivenTest, TickClockAtFourTicksPerFrameFor300Frames) {
    auto clock = std::make_shared<FakeTickClock>();
    clock->ticksPerFrame = 4;
    int ticksThisFrame = 0;
    std::vector<int> perFrame;
    std::vector<int> growth;
    int last = 0;
    auto onTick = platform::makeListener([&](Event&) { ++ticksThisFrame; });
    auto onExit = platform::makeListener([&](Event&) {
        perFrame.push_back(ticksThisFrame);
        growth.push_back(clock->tickCount - last);
        last = clock->tickCount;
        ticksThisFrame = 0;
    });
    auto& lm = ListenerMgr::gI();
    lm.addListener(clock, LvlDEvent::DO_ACTION, onTick, "Sprites");
    lm.addListener(stage(), Event::EXIT_FRAME, onExit, "Probe");
    clock->startGame(stage());
    runner.runFrames(300);
    // Both vectors grow together, one entry per frame, so this size check also guards the indexing
    // of perFrame below.
    ASSERT_EQ(growth.size(), 300u);
    for (std::size_t k = 0; k < growth.size(); ++k) {
        ASSERT_EQ(growth[k], 4) << "frame " << k;
        ASSERT_EQ(perFrame[k], 4) << "frame " << k;
    }
    EXPECT_EQ(clock->tickCount, 1200);

    // Paused: no ticks; the same pause state twice announces once.
    int pauses = 0;
    auto onPause = platform::makeListener([&](Event&) { ++pauses; });
    lm.addListener(clock, LvlDEvent::SWITCH_PAUSE, onPause, "Sprites");
    clock->setPaused(true);
    clock->setPaused(true);
    runner.runFrames(5);
    EXPECT_EQ(clock->tickCount, 1200);
    EXPECT_EQ(pauses, 1);
}

TEST_F(FrameDrivenTest, LoadingScreenStartCallbackRunsOnTheThirdFrameEvent) {
    int calledAt = -1;
    int frame = 0;
    auto counter = platform::makeListener([&](Event&) { ++frame; });
    // The counter subscribes first and with priority 10, so frame is already raised when the
    // wait's handler runs. Run after it, the counter would make a callback on the third event
    // record 2.
    ListenerMgr::gI().addListener(stage(), Event::ENTER_FRAME, counter, "Probe", 10);
    ALoadingScreen::show<FakeLoadingScreen>([&] { calledAt = frame; });
    ASSERT_TRUE(ALoadingScreen::gI());
    runner.runFrames(2);
    EXPECT_EQ(calledAt, -1);
    runner.runFrames(1);
    EXPECT_EQ(calledAt, 3);
    runner.runFrames(5);
    // A second call would overwrite calledAt with a later frame number. The empty group shows that
    // the wait has also dropped its frame listener.
    EXPECT_EQ(calledAt, 3);
    EXPECT_FALSE(ALoadingScreen::startPending());
    EXPECT_EQ(ListenerMgr::gI().countInGroup(ALoadingScreen::TAG), 0u);

    // show while a screen exists never makes a second one.
    ALoadingScreen::show<OtherLoadingScreen>();
    EXPECT_EQ(FakeLoadingScreen::made, 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<FakeLoadingScreen>(ALoadingScreen::gI()));
    try {
        FakeLoadingScreen second;
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "singleton");
    }
}

TEST_F(FrameDrivenTest, LoadingScreenDestroyWaits) {
    // Without a screen: waits three frame events, then the empty wait function; nothing else.
    ALoadingScreen::destroyInstance();
    EXPECT_TRUE(ALoadingScreen::destroyPending());
    runner.runFrames(3);
    EXPECT_FALSE(ALoadingScreen::destroyPending());

    // No wait: the screen goes at once.
    ALoadingScreen::show<FakeLoadingScreen>();
    // A weak pointer does not keep the screen alive, so expired() below proves that the last owner
    // let go, not merely that the singleton was cleared.
    std::weak_ptr<ALoadingScreen> first = ALoadingScreen::gI();
    ALoadingScreen::destroyInstance(nullptr, false);
    EXPECT_FALSE(ALoadingScreen::gI());
    EXPECT_TRUE(first.expired());

    // A new callback during an end wait replaces the pending one and restarts the wait.
    ALoadingScreen::show<FakeLoadingScreen>();
    int a = 0, b = 0;
    ALoadingScreen::destroyInstance([&] { ++a; });
    runner.runFrames(2);
    ALoadingScreen::destroyInstance([&] { ++b; });
    runner.runFrames(2);
    // Four frames have passed since the first call but two since the second, so the screen still
    // stands. One more frame completes the restarted wait of three.
    EXPECT_TRUE(ALoadingScreen::gI());
    runner.runFrames(1);
    EXPECT_FALSE(ALoadingScreen::gI());
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);

    // destroyInstance(none, false) during an end wait restarts that wait.
    ALoadingScreen::show<FakeLoadingScreen>();
    ALoadingScreen::destroyInstance([&] { ++a; });
    runner.runFrames(2);
    ALoadingScreen::destroyInstance(nullptr, false);
    EXPECT_TRUE(ALoadingScreen::gI());
    runner.runFrames(2);
    EXPECT_TRUE(ALoadingScreen::gI());
    runner.runFrames(1);
    EXPECT_FALSE(ALoadingScreen::gI());
    // The null callback did not replace the pending one: a goes from 0 to 1 when the restarted
    // wait ends.
    EXPECT_EQ(a, 1);
}

TEST_F(FrameDrivenTest, LoadingScreenMisusesAreLevelTwoAssertions) {
    // show without a callback during a start wait drops the callback; the wait ends without a call.
    int calls = 0;
    ALoadingScreen::show<FakeLoadingScreen>([&] { ++calls; });
    ALoadingScreen::show<FakeLoadingScreen>();
    runner.runFrames(4);
    EXPECT_EQ(calls, 0);

    // Up to here the debug level is 0 and misuse goes through silently. At level 2 the same kind
    // of misuse throws.
    tools::GameConfig::debugLevel = 2;
    ALoadingScreen::show<FakeLoadingScreen>([&] { ++calls; });
    try {
        // The start wait armed on the line before is still running, so asking for an end wait now
        // is the misuse. The screen itself already exists; show with a callback arms the wait all
        // the same.
        ALoadingScreen::destroyInstance();
        FAIL();
    } catch (const tools::AssertionError& e) {
        EXPECT_NE(std::string(e.what()).find("true - false"), std::string::npos) << e.what();
    }
}

TEST_F(FrameDrivenTest, BothWaitsArmedEndOnTheSecondFrameInSubscriptionOrder) {
    std::vector<std::string> order;
    ALoadingScreen::show<FakeLoadingScreen>([&] { order.push_back("start"); });
    // One wait alone takes three frame events, but with both armed they both end on the second.
    // The debug level is 0 here, otherwise this call would throw.
    ALoadingScreen::destroyInstance([&] { order.push_back("end"); });  // misuse: both armed
    runner.runFrames(1);
    EXPECT_TRUE(order.empty());
    runner.runFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "end"}));
    EXPECT_FALSE(ALoadingScreen::gI());
}

TEST_F(FrameDrivenTest, AutoDestroyClipPlaysOnceOnStage) {
    // Made without a parent: it starts only on reaching the stage, not in an off-stage container.
    auto offStage = std::make_shared<platform::Sprite>();
    auto clip = templates::AutoDestroyClip::create(std::make_shared<platform::Timeline>(3));
    offStage->addChild(clip);
    runner.runFrames(5);
    EXPECT_EQ(clip->parent(), offStage.get());
    EXPECT_FALSE(clip->isPlaying());

    tools::lvld::DepthMgr depth(runner.stage());
    runner.stage().addChild(clip);
    depth.addDepth(clip, 1);
    // The link is set by hand. At its end the clip uses it to leave the depth manager and then
    // clears it, so no pointer to the local depth object remains when the test returns.
    clip->depthMgr = &depth;
    EXPECT_TRUE(clip->isPlaying());
    // The clip starts on frame 1. One event takes it to frame 2, the next to frame 3, its last,
    // and there it removes itself from its parent.
    runner.runFrames(1);
    EXPECT_TRUE(clip->parent());  // frame 2 of 3
    runner.runFrames(1);
    EXPECT_FALSE(clip->parent());
    EXPECT_FALSE(depth.isManaged(*clip));
    EXPECT_EQ(clip->depthMgr, nullptr);

    // Set up while it already has a parent (an authored child): it starts at once, even off stage.
    auto authored = std::make_shared<templates::AutoDestroyClip>(std::make_shared<platform::Timeline>(4));
    offStage->addChild(authored);
    // create() is bypassed here, so setup has to be called by hand, and only after addChild: the
    // parent it finds is what makes it start at once.
    authored->setup();
    EXPECT_TRUE(authored->isPlaying());
    EXPECT_EQ(authored->currentFrame(), 1);

    // One frame: destroyed at its first frame event.
    auto one = templates::AutoDestroyClip::create(std::make_shared<platform::Timeline>(1));
    runner.stage().addChild(one);
    runner.runFrames(1);
    EXPECT_FALSE(one->parent());
}

TEST_F(FrameDrivenTest, PlayOnceClipCountsPlays) {
    struct Case {
        // For several frames, the first play needs frames - 1 events and each later one needs
        // frames, the extra event being the jump back to frame 1. With 4 frames and 2 plays that
        // is 3 + 4 = 7. A one-frame anim has no such step and needs one event per play.
        int frames, playCount, expectedFrameEvents;
    };
    // A one-frame anim counts one play per frame event; playCount 0 ends like 1.
    for (Case c : {Case{1, 3, 3}, Case{1, 0, 1}, Case{1, 1, 1}, Case{4, 2, 7}}) {
        auto target = clipOf(1);
        auto anim = clipOf(c.frames);
        target->addChild(anim);
        runner.stage().addChild(target);
        // The test keeps no owning pointer, so the object has to stay alive by itself while the
        // anim plays. After the loop expired() shows that it has also released itself.
        std::weak_ptr<templates::PlayOnceClip> poc =
            templates::PlayOnceClip::create(target, anim, c.playCount);
        int n = 0;
        // The end is seen by the target losing its parent. The limit of 50 turns a clip that never
        // ends into a failed check instead of a hang.
        while (target->parent() && n < 50) {
            runner.runFrames(1);
            ++n;
        }
        EXPECT_EQ(n, c.expectedFrameEvents) << c.frames << " frames, " << c.playCount << " plays";
        EXPECT_TRUE(poc.expired());
    }
    EXPECT_EQ(ListenerMgr::gI().countInGroup(templates::PlayOnceClip::TAG), 0u);
}

TEST_F(FrameDrivenTest, PlayOnceClipDestroyEventKeepsOnlyTheLastOne) {
    auto target = clipOf(1);
    auto anim = clipOf(10);
    runner.stage().addChild(target);
    auto poc = templates::PlayOnceClip::create(target, anim, 15);
    poc->destroyOnEvent("FIRST");
    poc->destroyOnEvent("DESTROY_CURRENT_GAME");
    // No frames are run, so the 15 plays cannot finish and only an event can destroy the clip.
    // FIRST was replaced by the second destroyOnEvent and has no effect.
    tools::GlobalEventBus::gI()->dispatchEvent(Event("FIRST"));
    EXPECT_FALSE(poc->destroyed());
    tools::GlobalEventBus::gI()->dispatchEvent(Event("DESTROY_CURRENT_GAME"));
    EXPECT_TRUE(poc->destroyed());
    EXPECT_FALSE(target->parent());

    // A negative count is refused at debug level 1.
    tools::GameConfig::debugLevel = 1;
    EXPECT_THROW(templates::PlayOnceClip::create(clipOf(1), clipOf(1), -1), tools::AssertionError);
}

TEST_F(FrameDrivenTest, EnterFrameSpriteKeepsOneHandler) {
    // The sprite is never put on the stage, yet its handler runs: ENTER_FRAME also reaches objects
    // outside the display list.
    auto s = std::make_shared<templates::EnterFrameSprite>();
    int a = 0, b = 0;
    auto ha = platform::makeListener([&](Event&) { ++a; });
    auto hb = platform::makeListener([&](Event&) { ++b; });
    s->setOnEF(ha);
    // Setting the handler that is already in place must not subscribe it twice, or a would be 2
    // after one frame. Setting another one takes the old one off, so a stays 1 from then on.
    s->setOnEF(ha);
    runner.runFrames(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(s->listenerCount(Event::ENTER_FRAME), 1u);
    s->setOnEF(hb);
    runner.runFrames(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    s->setOnEF(nullptr);
    EXPECT_FALSE(s->hasEventListener(Event::ENTER_FRAME));

    struct Lazy : templates::ALazyInitSprite {
        int inits = 0;
        void init() override { ++inits; }
    };
    auto lazy = std::make_shared<Lazy>();
    EXPECT_TRUE(lazy->waitingInit());
    lazy->setWaitingInit(false);
    // The second call changes nothing in the flag but still runs init, so inits ends at 2. An init
    // that must run once has to guard itself.
    lazy->setWaitingInit(false);
    EXPECT_EQ(lazy->inits, 2);
}

TEST_F(FrameDrivenTest, FpsMeterSkipsHitchesAndDrivesThePerfSwitch) {
    bool perf = true;
    std::vector<bool> switches;
    // The two functions read and write the local perf by reference, so the meter sees the effect
    // of its own switching. They are taken out again before the test ends, while perf still
    // exists.
    tools::FpsMeter::setPerfSwitch({[&] { return perf; },
                                    [&](bool on) {
                                        perf = on;
                                        switches.push_back(on);
                                    }});
    auto& clock = runner.clock();
    tools::FpsMeter meter(stage(), clock);
    EXPECT_EQ(tools::FpsMeter::gI(), &meter);
    EXPECT_DOUBLE_EQ(meter.currentFps(), 30);
    // Of these 101 frames 100 are counted, which leaves the window one short; the next frame fills
    // it.
    runner.runFrames(101);
    EXPECT_FALSE(meter.windowFull());  // the first frame counts as a pause
    runner.runFrames(1);
    EXPECT_TRUE(meter.windowFull());
    EXPECT_NEAR(meter.currentFps(), 30, 1e-9);

    // One frame of 700 ms is skipped; five in a row: the fifth is counted.
    auto runWithExtra = [&](double extraMs) {
        // The frame itself adds 1000/30 ms to the clock at 30 fps, which is why callers subtract
        // that from 700 to get a frame of exactly 700 ms.
        clock.advance(extraMs);
        runner.runFrames(1);
    };
    runWithExtra(700 - 1000.0 / 30);
    EXPECT_NEAR(meter.currentFps(), 30, 1e-9);
    // Together with the frame above this makes five long frames in a row. The fifth enters the
    // average and pulls it below 30. The 200 normal frames that follow push it out of the window
    // again.
    for (int i = 0; i < 4; ++i) runWithExtra(700 - 1000.0 / 30);
    EXPECT_LT(meter.currentFps(), 30);
    // 800 ms or more is always a pause.
    runner.runFrames(200);
    EXPECT_NEAR(meter.currentFps(), 30, 1e-9);
    runWithExtra(5000);
    EXPECT_NEAR(meter.currentFps(), 30, 1e-9);
    EXPECT_TRUE(switches.empty());

    // A steady 12 fps switches the sound off; 20 leaves it; 24 switches it on again.
    runner.stage().setFrameRate(12);
    runner.runFrames(250);
    // Frames of 83 ms are slow but still counted. The switch is called on the change alone, so 250
    // frames leave a single entry. The same length of run at each rate is more than the window
    // holds, so old samples no longer weigh in.
    EXPECT_EQ(switches, std::vector<bool>{false});
    runner.stage().setFrameRate(20);
    runner.runFrames(250);
    EXPECT_EQ(switches, std::vector<bool>{false});
    runner.stage().setFrameRate(24);
    runner.runFrames(250);
    EXPECT_EQ(switches, (std::vector<bool>{false, true}));
    tools::FpsMeter::setPerfSwitch({});

    // A second meter is a level-1 "singleton" assertion; in release it replaces the first.
    tools::GameConfig::debugLevel = 1;
    try {
        tools::FpsMeter second(stage());
        FAIL();
    } catch (const tools::AssertionError& e) {
        EXPECT_STREQ(e.what(), "singleton");
    }
    tools::GameConfig::debugLevel = 0;
    {
        // The inner block destroys this meter before the first one.
        tools::FpsMeter second(stage());
        EXPECT_EQ(tools::FpsMeter::gI(), &second);
    }
}

// A scripted teardown: everything that subscribed is torn down by its group and the report ends
// with no listener left.
TEST_F(FrameDrivenTest, ScriptedTeardownLeavesNoListener) {
    auto& lm = ListenerMgr::gI();
    auto clock = std::make_shared<FakeTickClock>();
    auto sprite = std::make_shared<platform::Sprite>();
    runner.stage().addChild(sprite);
    std::vector<platform::Listener> handlers;
    for (int wave = 1; wave <= 3; ++wave) {
        handlers.push_back(platform::makeListener([](Event&) {}));
        // Each wave gets a group of its own with a shared prefix, so that one
        // destroyGroupsStartingBy call can remove all three.
        lm.addListener(clock, LvlDEvent::DO_ACTION, handlers.back(), "Wave_" + std::to_string(wave));
    }
    handlers.push_back(platform::makeListener([](Event&) {}));
    lm.addListener(sprite, "click", handlers.back(), "GUITowerMenu", 5);
    clock->startGame(stage());
    auto efs = std::make_shared<templates::EnterFrameSprite>();
    efs->setOnEF(platform::makeListener([](Event&) {}));
    auto target = clipOf(1);
    runner.stage().addChild(target);
    auto poc = templates::PlayOnceClip::create(target, clipOf(8), 15);
    poc->destroyOnEvent("DESTROY_CURRENT_GAME");
    ALoadingScreen::show<FakeLoadingScreen>([] {});
    // Ten frames are enough for the loading screen's start wait to finish and unsubscribe. The
    // clip would need 8 × 15 - 1 = 119, so it is still playing and leaves through its event.
    runner.runFrames(10);
    // Makes sure there is something to tear down, so the zero in the report is not reached
    // trivially.
    EXPECT_GT(lm.countAll(), 5u);

    tools::GlobalEventBus::gI()->dispatchEvent(Event("DESTROY_CURRENT_GAME"));
    clock->destroyGame();
    lm.destroyGroupsStartingBy("Wave_");
    lm.destroyGroup("GUITowerMenu");
    efs->destroy();
    lm.deleteEmptyGroups();
    std::string report = lm.toString(true);
    EXPECT_TRUE(report.ends_with("ListernerMgr::toString total of 0 listeners left.\n")) << report;
    // The first deleteEmptyGroups has already taken the groups that the teardown left empty, so a
    // second pass finds none.
    EXPECT_EQ(lm.deleteEmptyGroups(), 0u);
}

}  // namespace

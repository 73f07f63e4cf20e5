// ctest-label: core
#include "platform/display/MovieClip.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/input/PointerDriver.hpp"
#include "platform/input/PointerInput.hpp"
#include "platform/runtime/HeadlessRunner.hpp"
#include "platform/runtime/Timer.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

// What one runtime drives: a playing clip and an off-stage sprite counting its frame events.
struct Driven {
    std::shared_ptr<MovieClip> clip = std::make_shared<MovieClip>(std::make_shared<Timeline>(10));
    std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
    int enters = 0;
    int exits = 0;
    Listener onEnter = makeListener([this](Event&) { ++enters; });
    Listener onExit = makeListener([this](Event&) { ++exits; });

    Driven() {
        sprite->addEventListener(Event::ENTER_FRAME, onEnter);
        sprite->addEventListener(Event::EXIT_FRAME, onExit);
    }
};

}  // namespace

TEST(RuntimeIsolation, EachRuntimeDrivesOnlyItsOwnClipsAndListeners) {
    HeadlessRunner a;
    Driven ofA;  // made while a is current
    HeadlessRunner b;
    Driven ofB;  // b is the newest runtime now
    ASSERT_EQ(Runtime::current(), &b.runtime());
    EXPECT_EQ(ofA.clip->playheadList(), &a.runtime().playheads());
    EXPECT_EQ(ofB.clip->playheadList(), &b.runtime().playheads());
    EXPECT_EQ(a.runtime().broadcasts().listenerObjectCount(FrameBroadcast::EnterFrame), 1u);
    EXPECT_EQ(b.runtime().broadcasts().listenerObjectCount(FrameBroadcast::ExitFrame), 1u);

    // A listener added while b is current to an object bound to a keeps it with a.
    int lateEnters = 0;
    auto late = makeListener([&](Event&) { ++lateEnters; });
    ofA.sprite->addEventListener(Event::ENTER_FRAME, late, false, 1);

    // The first frame runs the first frame's script only; every later one moves the playhead.
    a.runFrames(4);
    EXPECT_EQ(ofA.clip->currentFrame(), 4);
    EXPECT_EQ(ofA.enters, 4);
    EXPECT_EQ(ofA.exits, 4);
    EXPECT_EQ(lateEnters, 4);
    EXPECT_EQ(ofB.clip->currentFrame(), 1);
    EXPECT_EQ(ofB.enters, 0);
    EXPECT_EQ(ofB.exits, 0);

    b.runFrames(3);
    EXPECT_EQ(ofB.clip->currentFrame(), 3);
    EXPECT_EQ(ofB.enters, 3);
    EXPECT_EQ(ofB.exits, 3);
    EXPECT_EQ(ofA.clip->currentFrame(), 4);
    EXPECT_EQ(ofA.enters, 4);
    EXPECT_EQ(lateEnters, 4);

    // Broadcasts sent outside a frame (focus changes, scripted pointers) stay with their runtime.
    PointerInput input(b.runtime().stagePtr());
    PointerDriver driver(input);  // its frames broadcast on the current runtime: b
    driver.frames(2);
    EXPECT_EQ(ofB.enters, 5);
    EXPECT_EQ(ofA.enters, 4);
    int activations = 0;
    auto onActivate = makeListener([&](Event&) { ++activations; });
    ofA.sprite->addEventListener(Event::ACTIVATE, onActivate);
    b.runtime().broadcasts().broadcast(FrameBroadcast::Activate);
    EXPECT_EQ(activations, 0);
    a.runtime().broadcasts().broadcast(FrameBroadcast::Activate);
    EXPECT_EQ(activations, 1);
}

TEST(RuntimeIsolation, ObjectsMadeDuringAFrameBindToTheRuntimeRunningIt) {
    HeadlessRunner a;
    std::shared_ptr<MovieClip> made;
    std::shared_ptr<Sprite> madeListening;
    int madeEnters = 0;
    auto onMadeEnter = makeListener([&](Event&) { ++madeEnters; });
    auto onHost = makeListener([&](Event&) {
        if (made) return;
        made = std::make_shared<MovieClip>(std::make_shared<Timeline>(10));
        madeListening = std::make_shared<Sprite>();
        madeListening->addEventListener(Event::ENTER_FRAME, onMadeEnter);
    });
    auto host = std::make_shared<Sprite>();
    host->addEventListener(Event::ENTER_FRAME, onHost);  // binds to a
    HeadlessRunner b;                                    // newest, so current outside frames

    a.runFrames(1);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->playheadList(), &a.runtime().playheads());
    EXPECT_EQ(a.runtime().broadcasts().listenerObjectCount(FrameBroadcast::EnterFrame), 2u);
    EXPECT_EQ(Runtime::current(), &b.runtime());

    b.runFrames(3);
    EXPECT_EQ(madeEnters, 0);
    EXPECT_EQ(made->currentFrame(), 1);
    // Made during a's first broadcast: heard from the next one; its first step runs the script.
    a.runFrames(3);
    EXPECT_EQ(madeEnters, 3);
    EXPECT_EQ(made->currentFrame(), 3);
}

TEST(RuntimeIsolation, AStageAndWhatIsMadeInACurrentScopeBindToTheirRuntime) {
    HeadlessRunner a;
    HeadlessRunner b;  // newest
    int stageEnters = 0;
    auto onStage = makeListener([&](Event&) { ++stageEnters; });
    a.stage().addEventListener(Event::ENTER_FRAME, onStage);  // a's stage: a's, whoever is current

    std::unique_ptr<Driven> ofA;
    {
        Runtime::CurrentScope scope(a.runtime());
        EXPECT_EQ(Runtime::current(), &a.runtime());
        ofA = std::make_unique<Driven>();
    }
    EXPECT_EQ(Runtime::current(), &b.runtime());
    EXPECT_EQ(ofA->clip->playheadList(), &a.runtime().playheads());

    b.runFrames(2);
    EXPECT_EQ(stageEnters, 0);
    EXPECT_EQ(ofA->enters, 0);
    a.runFrames(2);
    EXPECT_EQ(stageEnters, 2);
    EXPECT_EQ(ofA->enters, 2);
    EXPECT_EQ(ofA->clip->currentFrame(), 2);

    // A scope that outlives the runtime it saved gives back the newest live one.
    auto c = std::make_unique<HeadlessRunner>();
    {
        Runtime::CurrentScope scope(a.runtime());
        c.reset();
    }
    EXPECT_EQ(Runtime::current(), &b.runtime());
}

TEST(RuntimeIsolation, ARuntimeDestroyedFirstLeavesItsObjectsHarmless) {
    auto a = std::make_unique<HeadlessRunner>();
    Driven ofA;
    std::shared_ptr<Stage> stageOfA = a->runtime().stagePtr();
    int stageEnters = 0;
    auto onStage = makeListener([&](Event&) { ++stageEnters; });
    stageOfA->addEventListener(Event::ENTER_FRAME, onStage);
    auto onStageClip = std::make_shared<MovieClip>(std::make_shared<Timeline>(10));
    stageOfA->addChild(onStageClip);
    auto timer = std::make_shared<Timer>(10.0);
    int ticks = 0;
    timer->addEventListener(TimerEvent::TIMER, makeListener([&](Event&) { ++ticks; }));
    timer->start();
    a->runFrames(2);
    ASSERT_EQ(ofA.enters, 2);
    ASSERT_EQ(ofA.clip->currentFrame(), 2);
    const int ticksOfA = ticks;

    HeadlessRunner b;
    a.reset();
    EXPECT_EQ(Runtime::current(), &b.runtime());
    EXPECT_EQ(ofA.clip->playheadList(), nullptr);
    EXPECT_FALSE(timer->running());

    // Nothing drives them now ...
    b.runFrames(3);
    EXPECT_EQ(ofA.enters, 2);
    EXPECT_EQ(ofA.exits, 2);
    EXPECT_EQ(stageEnters, 2);
    EXPECT_EQ(ofA.clip->currentFrame(), 2);
    EXPECT_EQ(onStageClip->currentFrame(), 2);
    EXPECT_EQ(ticks, ticksOfA);
    EXPECT_EQ(b.runtime().broadcasts().listenerObjectCount(FrameBroadcast::EnterFrame), 0u);

    // ... and they still work by hand and come apart cleanly (the sanitizers watch the frees).
    ofA.clip->gotoAndStop(7);
    EXPECT_EQ(ofA.clip->currentFrame(), 7);
    ofA.sprite->removeEventListener(Event::EXIT_FRAME, ofA.onExit);
    EXPECT_FALSE(ofA.sprite->hasEventListener(Event::EXIT_FRAME));

    // A broadcast listener added now binds the object to the runtime current now.
    ofA.sprite->addEventListener(Event::ENTER_FRAME, ofA.onEnter);
    b.runFrames(1);
    EXPECT_EQ(ofA.enters, 3);
    EXPECT_EQ(b.runtime().broadcasts().listenerObjectCount(FrameBroadcast::EnterFrame), 1u);
    ofA.sprite->removeEventListener(Event::ENTER_FRAME, ofA.onEnter);
    EXPECT_EQ(b.runtime().broadcasts().listenerObjectCount(FrameBroadcast::EnterFrame), 0u);

    stageOfA->removeChild(onStageClip);
    onStageClip.reset();
    stageOfA.reset();
    timer.reset();
    ofA.clip.reset();
    ofA.sprite.reset();
}

TEST(RuntimeIsolation, ObjectsOutlivingEveryRuntimeCanStillBeUsedAndFreed) {
    Runtime* const before = Runtime::current();
    std::shared_ptr<MovieClip> clip;
    auto sprite = std::make_shared<Sprite>();
    auto onEnter = makeListener([](Event&) {});
    {
        HeadlessRunner only;
        clip = std::make_shared<MovieClip>(std::make_shared<Timeline>(3));
        sprite->addEventListener(Event::ENTER_FRAME, onEnter);
        only.runFrames(2);
        EXPECT_EQ(clip->currentFrame(), 2);
    }
    EXPECT_EQ(Runtime::current(), before);
    if (!before) {
        // Without a runtime, an add binds to nothing and changes no frame state.
        auto other = std::make_shared<Sprite>();
        other->addEventListener(Event::EXIT_FRAME, onEnter);
        other->removeEventListener(Event::EXIT_FRAME, onEnter);
        EXPECT_EQ(std::make_shared<MovieClip>()->playheadList(), nullptr);
    }
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 3);
    sprite->removeAllEventListeners();
    clip.reset();
    sprite.reset();
}

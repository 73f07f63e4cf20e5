// ctest-label: core
#include "platform/display/MovieClip.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/ErrorLog.hpp"
#include "platform/events/FatalError.hpp"
#include "platform/runtime/HeadlessRunner.hpp"
#include "platform/runtime/Random.hpp"
#include "platform/runtime/Timer.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

// Drives a Runtime frame by frame through HeadlessRunner and checks what runs in a frame, in which
// order, and what happens when objects come and go meanwhile. Time is simulated: a frame runs at
// the current clock value, then the clock moves on by 1000 / 30 ms, so timer ticks can be
// predicted exactly. Most tests let callbacks append to a log or raise a counter, run some frames
// and compare. The rest covers timers, seeded random streams, tasks posted from another thread and
// which runtime is the current one.
TEST(FrameLoop, RunsInputTimersPlayheadsEnterExitRenderInThatOrder) {
    HeadlessRunner runner;
    Runtime& rt = runner.runtime();
    std::vector<std::string> log;

    auto timeline = std::make_shared<Timeline>(3);
    auto clip = rt.stage().addChild(std::make_shared<MovieClip>(timeline));
    clip->addFrameScript(2, [&] { log.push_back("playhead"); });

    auto timer = std::make_shared<Timer>(10.0);
    auto onTick = makeListener([&](Event&) { log.push_back("timer"); });
    timer->addEventListener(TimerEvent::TIMER, onTick);
    timer->start();

    auto offStage = std::make_shared<Sprite>();  // never added anywhere
    auto onEnter = makeListener([&](Event& e) {
        log.push_back("enter");
        EXPECT_EQ(e.target(), offStage.get());
    });
    auto onExit = makeListener([&](Event&) { log.push_back("exit"); });
    offStage->addEventListener(Event::ENTER_FRAME, onEnter);
    offStage->addEventListener(Event::EXIT_FRAME, onExit);
    // The hook stands in for drawing, so the log shows where rendering falls in the frame; an
    // empty frame is enough as its result.
    rt.setRenderHook([&](Stage&) {
        log.push_back("render");
        return RenderedFrame{};
    });

    runner.runFrames(1);  // t = 0: no timer yet; the clip's first frame only settles
    rt.postInput([&] { log.push_back("input"); });
    // Posting only queues the input, so clearing here drops the first frame's entries and loses
    // nothing of the second.
    log.clear();
    runner.runFrames(1);  // t = 33.3
    // The 10 ms timer was due at 10, 20 and 30 ms. All three ticks are made up for within the one
    // frame at 33.3 ms, before the playhead moves.
    EXPECT_EQ(log, (std::vector<std::string>{"input", "timer", "timer", "timer", "playhead", "enter", "exit",
                                             "render"}));
    EXPECT_EQ(clip->currentFrame(), 2);
    // The clock has already moved past the second frame, to 66.7 ms.
    EXPECT_NEAR(Runtime::nowMs(), 1000.0 / 30 * 2, 1e-9);
}

TEST(FrameLoop, OnlyMovingClipsStepAndTheyStepInTheOrderTheyWereMade) {
    HeadlessRunner runner;
    std::vector<std::string> log;
    auto timeline = std::make_shared<Timeline>(3);
    std::vector<std::shared_ptr<MovieClip>> clips;
    for (int k = 0; k < 3; ++k) {
        clips.push_back(std::make_shared<MovieClip>(timeline));
        // Each frame of the timeline gets a script, so a clip logs its name whenever its playhead
        // enters a frame. The index k is captured by value because the loop variable is gone when
        // the scripts run.
        for (int f = 1; f <= 3; ++f)
            clips[k]->addFrameScript(f, [&log, k] { log.push_back("clip" + std::to_string(k)); });
    }
    auto single = std::make_shared<MovieClip>(std::make_shared<Timeline>(1));
    single->addFrameScript(1, [&] { log.push_back("single"); });
    // The first frame's scripts run once, playing or not; a clip of one frame never moves after that.
    clips[1]->stop();
    runner.runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"clip0", "clip1", "clip2", "single"}));
    log.clear();
    runner.runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"clip0", "clip2"}));
    // Started again (by play or gotoAndPlay), a clip steps in its own place; stopped, it is left alone.
    log.clear();
    clips[1]->play();
    clips[0]->stop();
    clips[2]->gotoAndStop(1);
    // Drops whatever the calls above logged themselves, so that only steps made by the frame loop
    // are compared.
    log.clear();
    runner.runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"clip1"}));
    log.clear();
    clips[2]->gotoAndPlay(1);
    // Moves clip 0 from frame 2 to 3 without starting it, so it must stay out of the next two
    // frames.
    clips[0]->nextFrame();
    log.clear();
    runner.runFrames(2);
    // Clip 1 goes from frame 2 to 3 and then wraps round to 1, while clip 2 goes from 1 to 2 and
    // 3. Clip 1 comes first although clip 2 was restarted later, since the order is that of
    // creation.
    EXPECT_EQ(log, (std::vector<std::string>{"clip1", "clip2", "clip1", "clip2"}));
    EXPECT_EQ(clips[0]->currentFrame(), 3);
    EXPECT_FALSE(clips[0]->isPlaying());
}

TEST(FrameLoop, EnterFrameSkipsObjectsDestroyedDuringTheBroadcast) {
    HeadlessRunner runner;
    std::vector<std::shared_ptr<Sprite>> objects;
    std::vector<int> calls(4, 0);
    for (int i = 0; i < 4; ++i) objects.push_back(std::make_shared<Sprite>());
    std::vector<Listener> listeners;
    for (int i = 0; i < 4; ++i) {
        listeners.push_back(makeListener([&, i](Event&) {
            ++calls[static_cast<std::size_t>(i)];
            if (i == 1) {
                // The vector holds the only owning pointer, so this frees the sprite at once,
                // while the broadcast is still under way. The listeners vector keeps the running
                // closure alive when its own sprite goes next.
                objects[2].reset();  // destroys a later receiver
                objects[1].reset();  // and itself
            }
        }));
        objects[static_cast<std::size_t>(i)]->addEventListener(Event::ENTER_FRAME, listeners.back());
    }
    FrameBroadcast& broadcasts = runner.runtime().broadcasts();
    EXPECT_EQ(broadcasts.listenerObjectCount(FrameBroadcast::EnterFrame), 4u);
    runner.runFrames(2);
    // Object 0 and 3 are called in both frames, object 1 only before it destroyed itself, and
    // object 2 never.
    EXPECT_EQ(calls, (std::vector<int>{2, 1, 0, 2}));
    EXPECT_EQ(broadcasts.listenerObjectCount(FrameBroadcast::EnterFrame), 2u);

    // Removing the last listener leaves the broadcast too.
    objects[0]->removeEventListener(Event::ENTER_FRAME, listeners[0]);
    runner.runFrames(1);
    EXPECT_EQ(calls[0], 2);
}

TEST(FrameLoop, ObjectRegisteredDuringTheBroadcastStartsNextFrame) {
    HeadlessRunner runner;
    auto first = std::make_shared<Sprite>();
    auto second = std::make_shared<Sprite>();
    int secondCalls = 0;
    auto onSecond = makeListener([&](Event&) { ++secondCalls; });
    // This runs in both frames and adds the same listener again in the second, yet the count below
    // stays at 1: a repeated registration does not double the call.
    auto onFirst = makeListener([&](Event&) { second->addEventListener(Event::ENTER_FRAME, onSecond); });
    first->addEventListener(Event::ENTER_FRAME, onFirst);
    runner.runFrames(1);
    EXPECT_EQ(secondCalls, 0);
    runner.runFrames(1);
    EXPECT_EQ(secondCalls, 1);
}

TEST(FrameLoop, FatalErrorLeavesRunFrame) {
    HeadlessRunner runner;
    auto s = std::make_shared<Sprite>();
    auto boom = makeListener([](Event&) { throw FatalError("cannot continue"); });
    s->addEventListener(Event::ENTER_FRAME, boom);
    EXPECT_THROW(runner.runFrames(1), FatalError);
}

TEST(Timer, RepeatCountThenCompleteAndReset) {
    HeadlessRunner runner;
    auto timer = std::make_shared<Timer>(50.0, 3);
    std::vector<std::string> log;
    auto onTick = makeListener([&](Event& e) {
        // The count already includes the current tick when the listener runs, so the first entry
        // is tick1.
        log.push_back("tick" + std::to_string(static_cast<Timer*>(e.target())->currentCount()));
    });
    auto onDone = makeListener([&](Event&) { log.push_back("done"); });
    timer->addEventListener(TimerEvent::TIMER, onTick);
    timer->addEventListener(TimerEvent::TIMER_COMPLETE, onDone);
    timer->start();
    // Ticks fall due at 50, 100 and 150 ms and are delivered by the frames at 66.7, 100 and 166.7
    // ms. The completion event follows the third tick.
    runner.runFrames(10);  // 0 .. 300 ms
    EXPECT_EQ(log, (std::vector<std::string>{"tick1", "tick2", "tick3", "done"}));
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(timer->currentCount(), 3);

    log.clear();
    timer->reset();
    EXPECT_EQ(timer->currentCount(), 0);
    // The clock stands at 333.3 ms, so the next tick is due at 383.3 ms and comes with the third
    // frame, at 400 ms.
    timer->start();
    runner.runFrames(3);  // 66 ms on: one tick
    EXPECT_EQ(log, (std::vector<std::string>{"tick1"}));
    timer->stop();
    // Without the stop, the tick due at 433.3 ms would fall within these frames.
    runner.runFrames(5);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_THROW(Timer(-1), std::invalid_argument);
}

TEST(Timer, RunningTimerIsKeptAliveByTheRuntime) {
    HeadlessRunner runner;
    int ticks = 0;
    {
        auto timer = std::make_shared<Timer>(10.0, 2);
        timer->addEventListener(TimerEvent::TIMER, makeListener([&](Event&) { ++ticks; }));
        timer->start();
    }
    // The local pointer is gone by now. Both ticks, due at 10 and 20 ms, come in the second frame,
    // after which the runtime no longer counts the timer as running.
    runner.runFrames(3);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(runner.runtime().timers().runningCount(), 0u);
}

TEST(Random, SameSeedSameStreamAndBoundedInts) {
    Random a(42), b(42), c(43);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.nextU64(), b.nextU64());
    EXPECT_NE(a.nextU64(), c.nextU64());
    // Pinned values: a change of the generator would change every seeded battle and replay.
    Random fixed(1);
    // The calls share one stream, so the expected values depend on their order; a call added in
    // between would shift the ones after it.
    EXPECT_EQ(fixed.nextU64(), 12966619160104079557ull);
    EXPECT_EQ(fixed.nextU64(), 9600361134598540522ull);
    EXPECT_DOUBLE_EQ(fixed.nextDouble(), 0.5741057000197225);
    EXPECT_EQ(fixed.nextInt(1000), 383);

    Random r(7);
    std::set<std::int64_t> seen;
    // With a fixed seed the outcome is the same on every run, and 2000 draws are ample to meet all
    // six values.
    for (int i = 0; i < 2000; ++i) {
        std::int64_t v = r.nextInt(6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        seen.insert(v);
        double d = r.nextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(r.nextInt(0), 0);

    Random::State saved = r.state();
    const auto next = r.nextU64();
    r.setState(saved);
    EXPECT_EQ(r.nextU64(), next);

    HeadlessRunner runner({.seed = 99});
    Random battle = Random::derived(99, "battle");
    EXPECT_EQ(runner.runtime().stream("battle").nextU64(), battle.nextU64());
    // A newly derived stream is needed here because battle has already been advanced by the line
    // before; both sides are thus first draws.
    EXPECT_NE(runner.runtime().stream("view").nextU64(), Random::derived(99, "battle").nextU64());
}

TEST(FrameLoop, TasksFromOtherThreadsRunOnTheMainThreadFirst) {
    HeadlessRunner runner;
    std::vector<std::string> log;
    std::thread::id ranOn;
    runner.runtime().postInput([&] { log.push_back("input"); });
    std::thread worker([&] {
        runner.runtime().postFromAnyThread([&] {
            ranOn = std::this_thread::get_id();
            log.push_back("worker");
        });
    });
    // Joining first makes it certain that the task is queued, and that the log can be read without
    // a race. The log is still empty, as posting runs nothing.
    worker.join();
    EXPECT_TRUE(log.empty());
    runner.runFrames(1);
    // The input was posted before the worker's task but runs after it.
    EXPECT_EQ(log, (std::vector<std::string>{"worker", "input"}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// A fixture that replaces its runner (new one made, then the old one freed) must not leave the
// current runtime pointing at the freed one once the newer runner goes too.
TEST(FrameLoop, CurrentRuntimeIsTheNewestLiveOneWhateverTheOrderOfDestruction) {
    Runtime* const before = Runtime::current();
    auto older = std::make_unique<HeadlessRunner>();
    auto newer = std::make_unique<HeadlessRunner>(HeadlessRunner::Options{.startMs = 500.0});
    EXPECT_EQ(Runtime::current(), &newer->runtime());

    // Freeing a runtime that is not the current one must leave the current one alone.
    older.reset();
    EXPECT_EQ(Runtime::current(), &newer->runtime());
    newer->runFrames(1);
    EXPECT_EQ(Runtime::current(), &newer->runtime());

    auto third = std::make_unique<HeadlessRunner>();
    newer.reset();
    EXPECT_EQ(Runtime::current(), &third->runtime());
    // Both earlier runners are freed by now, so the search for a live runtime must skip them and
    // end at the one found at the start, which may be null.
    third.reset();
    EXPECT_EQ(Runtime::current(), before);
    EXPECT_EQ(Runtime::nowMs(), before ? before->clock().nowMs() : 0.0);
}

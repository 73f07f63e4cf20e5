// ctest-label: core
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/ErrorLog.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/events/FatalError.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Silences the stderr echo and counts reported errors for the duration of a test.
class QuietErrors {
  public:
    // The current echo setting is read into echo_ before the body switches it off; the other way
    // round the destructor would restore false.
    QuietErrors()
        : echo_(ErrorLog::echoToStderr()), sink_([this](const ErrorRecord& r) { records.push_back(r); }) {
        ErrorLog::setEchoToStderr(false);
    }
    ~QuietErrors() { ErrorLog::setEchoToStderr(echo_); }
    std::vector<ErrorRecord> records;

  private:
    bool echo_;
    // Declared after records, so it is built later and destroyed earlier: the sink's lambda writes
    // to records through this, and the vector has to outlive it.
    ErrorLog::ScopedSink sink_;
};

// Bubbles and is cancelable, so preventDefault takes effect on it. The clone override goes through
// the derived type, which lets a repeated dispatch deliver points as well.
struct ScoreEvent : Event {
    explicit ScoreEvent(int p) : Event("score", true, true), points(p) {}
    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
    int points;
};

}  // namespace

TEST(EventDispatcher, HigherPriorityFirstThenOrderAddedAndDuplicatesIgnored) {
    auto d = std::make_shared<EventDispatcher>();
    std::string log;
    auto a = makeListener([&](Event&) { log += "a"; });
    auto b = makeListener([&](Event&) { log += "b"; });
    auto c = makeListener([&](Event&) { log += "c"; });
    auto hi = makeListener([&](Event&) { log += "H"; });
    auto lo = makeListener([&](Event&) { log += "L"; });
    d->addEventListener("x", a);
    d->addEventListener("x", lo, false, -5);
    d->addEventListener("x", b);
    d->addEventListener("x", hi, false, 10);
    d->addEventListener("x", c);
    // Ignored means the priority stays as first given too: had 100 replaced the default, "a" would
    // run before "H". The default lies between -5 and 10, so a, b and c keep the order they were
    // added in.
    d->addEventListener("x", a, false, 100);  // same (type, listener, capture): ignored
    d->dispatchEvent(Event("x"));
    EXPECT_EQ(log, "HabcL");
    EXPECT_EQ(d->listenerCount("x"), 5u);

    d->removeEventListener("x", b);
    d->removeEventListener("x", b);  // removing twice is harmless
    EXPECT_TRUE(d->hasEventListener("x", a));
    EXPECT_FALSE(d->hasEventListener("x", b));
    log.clear();
    d->dispatchEvent(Event("x"));
    EXPECT_EQ(log, "HacL");
    // A null listener is refused when it is added, not when an event arrives.
    EXPECT_THROW(d->addEventListener("x", Listener{}), std::invalid_argument);
}

TEST(EventDispatcher, ListenerListIsSnapshotDuringDispatch) {
    auto d = std::make_shared<EventDispatcher>();
    std::string log;
    Listener late = makeListener([&](Event&) { log += "late"; });
    Listener second = makeListener([&](Event&) { log += "second;"; });
    // Captures the locals by reference, so late and second must be declared before it and stay in
    // scope for both dispatches.
    Listener first = makeListener([&](Event&) {
        log += "first;";
        d->addEventListener("x", late);       // not called by this dispatch
        d->removeEventListener("x", second);  // still called by this dispatch
    });
    d->addEventListener("x", first);
    d->addEventListener("x", second);
    d->dispatchEvent(Event("x"));
    EXPECT_EQ(log, "first;second;");
    log.clear();
    // Here first runs again and repeats both calls. Adding late is now a duplicate and second is
    // already gone, so "late" is logged once.
    d->dispatchEvent(Event("x"));
    EXPECT_EQ(log, "first;late");
}

TEST(EventDispatcher, CaptureTargetBubbleOrderWithPhases) {
    Stage stage;
    auto outer = stage.addChild(std::make_shared<Sprite>());
    auto inner = outer->addChild(std::make_shared<Sprite>());
    std::vector<std::string> log;
    auto rec = [&](const char* who) {
        return makeListener([&log, who](Event& e) {
            // Logs the phase as its number, read while the listener runs because it is reset once
            // the dispatch ends: 1 is capture, 2 is target, 3 is bubble.
            log.push_back(std::string(who) + ":" + std::to_string(static_cast<int>(e.eventPhase())));
        });
    };
    auto sc = rec("stageC"), sb = rec("stageB"), oc = rec("outerC"), ob = rec("outerB"), ic = rec("innerC"),
         ib = rec("innerB");
    stage.addEventListener("ping", sc, true);
    stage.addEventListener("ping", sb);
    outer->addEventListener("ping", oc, true);
    outer->addEventListener("ping", ob);
    inner->addEventListener("ping", ic, true);  // capture listeners of the target are not called
    inner->addEventListener("ping", ib);

    // A named event rather than a temporary, so that its target and phase can be read after the
    // dispatch.
    Event ping("ping", true);
    inner->dispatchEvent(ping);
    EXPECT_EQ(log, (std::vector<std::string>{"stageC:1", "outerC:1", "innerB:2", "outerB:3", "stageB:3"}));
    EXPECT_EQ(ping.target(), inner.get());
    EXPECT_EQ(ping.eventPhase(), EventPhase::NONE);

    log.clear();
    inner->dispatchEvent(Event("ping", false));  // no bubbling
    // Turning bubbling off drops just the phase 3 entries; the ancestors' capture listeners are
    // still called on the way down.
    EXPECT_EQ(log, (std::vector<std::string>{"stageC:1", "outerC:1", "innerB:2"}));
    EXPECT_TRUE(inner->willTrigger("ping"));
    EXPECT_FALSE(inner->willTrigger("pong"));
}

TEST(EventDispatcher, PathIsFixedBeforeTheFirstListener) {
    Stage stage;
    auto outer = stage.addChild(std::make_shared<Sprite>());
    auto inner = outer->addChild(std::make_shared<Sprite>());
    bool outerCalled = false;
    // Cuts outer off from the stage while the target's listener is running. Looking up parents
    // step by step would find none above outer from then on, and the stage would miss the event.
    auto detach = makeListener([&](Event&) { stage.removeChild(outer); });
    inner->addEventListener("ping", detach);
    // The dispatcher holds the only lasting reference to this listener, and that is enough to keep
    // it callable.
    outer->addEventListener("ping", makeListener([&](Event&) { outerCalled = true; }));
    bool stageCalled = false;
    auto onStage = makeListener([&](Event&) { stageCalled = true; });
    stage.addEventListener("ping", onStage);
    inner->dispatchEvent(Event("ping", true));
    EXPECT_TRUE(outerCalled);
    EXPECT_TRUE(stageCalled);  // the stage was on the path when the dispatch began
    EXPECT_EQ(outer->parent(), nullptr);
}

TEST(EventDispatcher, StopPropagationFinishesTheNodeStopImmediateDoesNot) {
    struct Case {
        bool immediate;
        std::string expected;
    };
    for (const Case& c : {Case{false, "t1t2"}, Case{true, "t1"}}) {
        Stage stage;
        auto child = stage.addChild(std::make_shared<Sprite>());
        std::string log;
        auto t1 = makeListener([&](Event& e) {
            log += "t1";
            if (c.immediate)
                e.stopImmediatePropagation();
            else
                e.stopPropagation();
        });
        auto t2 = makeListener([&](Event&) { log += "t2"; });
        auto parent = makeListener([&](Event&) { log += "parent"; });
        child->addEventListener("x", t1);
        child->addEventListener("x", t2);
        stage.addEventListener("x", parent);
        // The event bubbles, so "parent" would show up in the log if the stop did not hold. Both
        // cases keep it out; they differ in whether t2, on the same node, still runs.
        child->dispatchEvent(Event("x", true));
        EXPECT_EQ(log, c.expected) << "immediate=" << c.immediate;
    }
}

TEST(EventDispatcher, ThrowingListenerIsContainedAndReported) {
    QuietErrors quiet;
    auto d = std::make_shared<EventDispatcher>();
    std::string log;
    auto bad = makeListener([&](Event&) {
        log += "bad;";
        throw std::runtime_error("boom");
    });
    // Throws an int, which a handler for std::exception alone would miss. It logs nothing, so its
    // trace is the second error record.
    auto alsoBad = makeListener([&](Event&) { throw 42; });
    auto good = makeListener([&](Event&) { log += "good;"; });
    d->addEventListener("x", bad);
    d->addEventListener("x", alsoBad);
    d->addEventListener("x", good);
    EXPECT_NO_THROW(d->dispatchEvent(Event("x")));
    EXPECT_EQ(log, "bad;good;");
    ASSERT_EQ(quiet.records.size(), 2u);
    EXPECT_EQ(quiet.records[0].message, "boom");
    // The place recorded with the error includes the event type in quotes.
    EXPECT_NE(quiet.records[0].where.find("\"x\""), std::string::npos);
}

TEST(EventDispatcher, FatalErrorIsNeverContained) {
    auto d = std::make_shared<EventDispatcher>();
    bool later = false;
    // Added first at the same priority as the next listener, so the exception leaves the dispatch
    // before that one is reached.
    d->addEventListener("x", makeListener([](Event&) { throw FatalError("schema version unreachable", 3); }));
    d->addEventListener("x", makeListener([&](Event&) { later = true; }));
    try {
        d->dispatchEvent(Event("x"));
        FAIL() << "FatalError was swallowed";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "schema version unreachable");
        EXPECT_EQ(e.exitCode(), 3);
    }
    EXPECT_FALSE(later);
}

TEST(EventDispatcher, TypedEventsCloneAndPreventDefault) {
    auto d = std::make_shared<EventDispatcher>();
    int seen = 0;
    auto l = makeListenerFor<ScoreEvent>([&](ScoreEvent& e) {
        seen += e.points;
        e.preventDefault();
    });
    d->addEventListener("score", l);
    ScoreEvent e(7);
    // dispatchEvent returns false when a listener prevented the default and true otherwise.
    EXPECT_FALSE(d->dispatchEvent(e));  // prevented
    EXPECT_TRUE(e.isDefaultPrevented());
    // A second dispatch of the same object sends a clone with the same payload.
    EXPECT_FALSE(d->dispatchEvent(e));
    // 7 from each dispatch: the clone reached the typed listener as a ScoreEvent with its points
    // intact.
    EXPECT_EQ(seen, 14);

    Event plain("score", false, false);
    // The typed listener is taken off first, so the plain Event of the same type name meets just
    // the untyped one added next.
    d->removeEventListener("score", l);
    d->addEventListener("score", makeListener([](Event& ev) { ev.preventDefault(); }));
    EXPECT_TRUE(d->dispatchEvent(plain));  // not cancelable
}

TEST(EventDispatcher, BoundListenerDoesNotKeepItsObjectAlive) {
    struct Counter : EventDispatcher {
        int hits = 0;
        void onScore(ScoreEvent& e) { hits += e.points; }
        void onAny() { hits += 100; }
    };
    auto source = std::make_shared<EventDispatcher>();
    auto counter = std::make_shared<Counter>();
    std::weak_ptr<Counter> weak = counter;
    Listener typed = bindListener(counter, &Counter::onScore);
    // Binding works from a weak_ptr as well as a shared_ptr, and to a method that takes no event.
    Listener any = bindListener(weak, &Counter::onAny);
    source->addEventListener("score", typed);
    source->addEventListener("score", any);
    source->dispatchEvent(ScoreEvent(2));
    // 2 points from onScore plus 100 from onAny.
    EXPECT_EQ(counter->hits, 102);
    counter.reset();
    // Both listeners are still registered on source here, so expiry shows that neither owns the
    // counter.
    EXPECT_TRUE(weak.expired());
    EXPECT_NO_THROW(source->dispatchEvent(ScoreEvent(2)));  // listeners are now no-ops
}

TEST(EventDispatcher, TargetDestroyedByItsOwnListenerStaysValidDuringDispatch) {
    // The extra level of shared_ptr lets a listener drop the dispatcher's owner from inside the
    // call. The first listener holds the holder, which holds the dispatcher, which holds the
    // listener; its reset also breaks that cycle.
    auto holder = std::make_shared<std::shared_ptr<EventDispatcher>>(std::make_shared<EventDispatcher>());
    EventDispatcher* raw = holder->get();
    bool secondRan = false;
    (*holder)->addEventListener("x", makeListener([holder](Event&) { holder->reset(); }));
    (*holder)->addEventListener("x", makeListener([&](Event& e) { secondRan = e.currentTarget() == raw; }));
    // Called through the raw pointer, so the caller adds no owner: after the first listener's
    // reset, the dispatch itself has to keep the target alive for the second.
    raw->dispatchEvent(Event("x"));
    EXPECT_TRUE(secondRan);
    EXPECT_EQ(*holder, nullptr);
}

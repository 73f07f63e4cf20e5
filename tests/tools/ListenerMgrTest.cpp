// ctest-label: core
#include "platform/display/Sprite.hpp"
#include "platform/events/Event.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/events/Listener.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tools/ListenerMgr.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::Event;
using platform::EventDispatcher;
using platform::Listener;
using tools::ListenerMgr;

namespace {

// Exercises the listener registry, which subscribes listeners on event dispatchers and records
// them under group tags. Most tests add through the registry, send an event and compare the names
// collected in the shared call list with the records the registry reports. The platform's own
// subscription is checked separately, because the two sides can disagree. The listeners write into
// the fixture, so they must not be called after it is gone.
class ListenerMgrTest : public test_support::StaticStateTest {
  protected:
    Listener counting(std::string name) {
        return platform::makeListener([this, name](Event&) { calls.push_back(name); });
    }
    void send(EventDispatcher& d, const char* type) {
        Event e(type);
        d.dispatchEvent(e);
    }

    ListenerMgr& lm = ListenerMgr::gI();
    std::shared_ptr<EventDispatcher> a = std::make_shared<EventDispatcher>();
    std::shared_ptr<EventDispatcher> b = std::make_shared<EventDispatcher>();
    std::vector<std::string> calls;
};

TEST_F(ListenerMgrTest, IsASingleton) {
    EXPECT_EQ(&ListenerMgr::gI(), &lm);
    try {
        // FAIL is reached only if the constructor returns; the expected path leaves by the
        // exception.
        ListenerMgr second;
        FAIL() << "a second registry was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "singleton");
    }
}

TEST_F(ListenerMgrTest, AddSubscribesAndRemoveUnsubscribes) {
    Listener l = counting("l");
    EXPECT_TRUE(lm.addListener(a, "ping", l, "G"));
    EXPECT_TRUE(lm.hasListener(a, "ping", l));
    EXPECT_TRUE(lm.hasListenersOfType(a, "ping"));
    EXPECT_TRUE(lm.hasListeners(a));
    EXPECT_FALSE(lm.hasListeners(b));
    send(*a, "ping");
    EXPECT_EQ(calls.size(), 1u);

    EXPECT_TRUE(lm.removeListener(a, "ping", l, "G"));
    EXPECT_FALSE(lm.hasListeners(a));
    EXPECT_FALSE(a->hasEventListener("ping"));
    send(*a, "ping");
    EXPECT_EQ(calls.size(), 1u);
    // The group stays (empty) until destroyGroup or deleteEmptyGroups.
    EXPECT_TRUE(lm.hasGroup("G"));
    EXPECT_EQ(lm.countInGroup("G"), 0u);
}

TEST_F(ListenerMgrTest, SecondAddUnderAnotherTagIsRefusedAndKeepsTheFirstTag) {
    Listener l = counting("l");
    EXPECT_TRUE(lm.addListener(a, "ping", l, "first", 0));
    // The same target, type and listener are already recorded, so the new tag and the priority 7
    // are both dropped and the dispatcher still holds one subscription.
    EXPECT_FALSE(lm.addListener(a, "ping", l, "second", 7));
    EXPECT_EQ(a->listenerCount("ping"), 1u);

    // The listener was never recorded under this tag, so destroying the group must not unsubscribe
    // it. Only the first tag owns it.
    lm.destroyGroup("second");
    EXPECT_TRUE(a->hasEventListener("ping", l));
    send(*a, "ping");
    EXPECT_EQ(calls.size(), 1u);

    lm.destroyGroup("first");
    EXPECT_FALSE(a->hasEventListener("ping"));
    EXPECT_FALSE(lm.hasListeners(a));
}

TEST_F(ListenerMgrTest, RemoveTakesOffADirectPlatformSubscription) {
    Listener l = counting("l");
    a->addEventListener("ping", l);
    // The result tells whether the registry had a record, not whether something was unsubscribed:
    // it is false here, yet the subscription made directly on the dispatcher is gone.
    EXPECT_FALSE(lm.removeListener(a, "ping", l, "Any"));
    EXPECT_FALSE(a->hasEventListener("ping"));
}

TEST_F(ListenerMgrTest, ReplaceUnderTheSameTagKeepsOneSubscriptionWithTheNewPriority) {
    Listener low = counting("low");
    Listener mid = counting("mid");
    lm.addListener(a, "click", low, "Menu", 0);
    lm.addListener(a, "click", mid, "Other", 3);
    send(*a, "click");
    // Higher priority is delivered first, so 3 comes before 0 although it was added later.
    EXPECT_EQ(calls, (std::vector<std::string>{"mid", "low"}));

    calls.clear();
    // With priority 5 the listener now runs before the one with 3. The count stays at 2 because
    // the old subscription is removed before the new one is made.
    EXPECT_TRUE(lm.addListenerReplace(a, "click", low, "Menu", 5));
    EXPECT_EQ(a->listenerCount("click"), 2u);
    send(*a, "click");
    EXPECT_EQ(calls, (std::vector<std::string>{"low", "mid"}));
}

TEST_F(ListenerMgrTest, RemovingUnderAnotherTagIsAnInconsistency) {
    Listener l = counting("l");
    lm.addListener(a, "ping", l, "Owner");
    try {
        // Replacing begins with a removal under the tag passed in. The record belongs to another
        // group, so the call throws after the dispatcher has already been unsubscribed and before
        // a new subscription is made.
        lm.addListenerReplace(a, "ping", l, "Intruder");
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("inconsistency detected !"), std::string::npos);
        EXPECT_NE(what.find("clearListenerInGroups"), std::string::npos);
    }
    // Unsubscribed on the platform, still recorded; destroying the real group clears the records.
    EXPECT_FALSE(a->hasEventListener("ping"));
    EXPECT_TRUE(lm.hasListener(a, "ping", l));
    EXPECT_EQ(lm.countInGroup("Owner"), 1u);
    lm.destroyGroup("Owner");
    EXPECT_FALSE(lm.hasListener(a, "ping", l));
    EXPECT_EQ(lm.countAll(), 0u);
}

TEST_F(ListenerMgrTest, CountsDistinctTargetTypePairs) {
    Listener l1 = counting("1"), l2 = counting("2"), l3 = counting("3");
    lm.addListener(a, "ping", l1, "G");
    lm.addListener(a, "ping", l2, "G");  // same pair as above
    lm.addListener(a, "pong", l3, "G");
    lm.addListener(b, "ping", l1, "H");
    // Two listeners on the same target and type count once: ping and pong on the first dispatcher
    // make 2, and ping on the second makes 1, for a total of 3. An unknown group counts as 0.
    EXPECT_EQ(lm.countInGroup("G"), 2u);
    EXPECT_EQ(lm.countInGroup("H"), 1u);
    EXPECT_EQ(lm.countInGroup("nope"), 0u);
    EXPECT_EQ(lm.countAll(), 3u);
    std::string report = lm.toString();
    EXPECT_NE(report.find("G has 2 listeners left.\n"), std::string::npos);
    EXPECT_NE(report.find("H has 1 listeners left.\n"), std::string::npos);
    EXPECT_TRUE(report.ends_with("ListernerMgr::toString total of 3 listeners left.\n")) << report;
}

TEST_F(ListenerMgrTest, DetailedReportHasOneLinePerPair) {
    Listener l = counting("l");
    lm.addListener(a, "ping", l, "G");
    std::string report = lm.toString(true);
    // A target without a name leaves the parentheses empty, while a named display object shows its
    // name there.
    EXPECT_NE(report.find("\tG - [object EventDispatcher] () - ping\n"), std::string::npos) << report;
    auto btn = std::make_shared<platform::Sprite>();
    btn->setName("btnPlay");
    lm.addListener(btn, "click", l, "Menu");
    report = lm.toString(true);
    EXPECT_NE(report.find("\tMenu - [object Sprite] (name btnPlay) - click\n"), std::string::npos) << report;
}

TEST_F(ListenerMgrTest, KeepingAnEmptiedGroupAndDeletingItLater) {
    Listener l = counting("l");
    lm.addListener(a, "ping", l, "Keep");
    // Passing false removes the listeners but keeps the group entry, so the report still lists it
    // with 0 until the empty groups are deleted.
    EXPECT_TRUE(lm.destroyGroup("Keep", false));
    EXPECT_NE(lm.toString().find("Keep has 0 listeners left.\n"), std::string::npos);
    lm.deleteEmptyGroups();
    EXPECT_EQ(lm.toString().find("Keep has"), std::string::npos);
}

TEST_F(ListenerMgrTest, DeleteEmptyGroupsOnAFreshRegistryDropsTheDefaultGroup) {
    EXPECT_TRUE(lm.hasGroup(ListenerMgr::DEFAULT_GROUP));
    // The return value reflects what is left, not what was deleted: 0 here although the default
    // group is dropped, and 1 further down, where that group still has a listener.
    EXPECT_EQ(lm.deleteEmptyGroups(), 0u);
    EXPECT_FALSE(lm.hasGroup(ListenerMgr::DEFAULT_GROUP));
    Listener l = counting("l");
    // Without a tag the listener goes to the default group, which is created again on demand.
    lm.addListener(a, "ping", l);
    EXPECT_TRUE(lm.hasGroup(ListenerMgr::DEFAULT_GROUP));
    EXPECT_EQ(lm.countInGroup(ListenerMgr::DEFAULT_GROUP), 1u);
    EXPECT_EQ(lm.deleteEmptyGroups(), 1u);
}

TEST_F(ListenerMgrTest, DestroyingAnUnknownGroupChangesNothing) {
    Listener l = counting("l");
    lm.addListener(a, "ping", l, "G");
    // Comparing the whole detailed report catches a change in groups, targets or types, not just
    // in the total.
    std::string before = lm.toString(true);
    EXPECT_FALSE(lm.destroyGroup("never"));
    EXPECT_EQ(lm.toString(true), before);
}

TEST_F(ListenerMgrTest, GroupsByPrefixTypeAndTarget) {
    Listener l1 = counting("1"), l2 = counting("2"), l3 = counting("3");
    lm.addListener(a, "tick", l1, "Wave_1");
    lm.addListener(a, "tick", l2, "Wave_2");
    lm.addListener(a, "tick", l3, "Other");
    lm.destroyGroupsStartingBy("Wave_");
    EXPECT_FALSE(lm.hasGroup("Wave_1"));
    EXPECT_FALSE(lm.hasGroup("Wave_2"));
    EXPECT_EQ(a->listenerCount("tick"), 1u);

    lm.addListener(b, "tick", l1, "X");
    lm.addListener(b, "tock", l2, "Y");
    // Removal by type cuts across targets and groups: it takes the remaining tick listener from
    // both dispatchers and leaves only tock, hence the total of 1.
    lm.removeAllListenersOfType("tick");
    EXPECT_FALSE(a->hasEventListener("tick"));
    EXPECT_FALSE(b->hasEventListener("tick"));
    EXPECT_TRUE(b->hasEventListener("tock"));
    EXPECT_EQ(lm.countAll(), 1u);

    EXPECT_TRUE(lm.removeAllListenersOf(b));
    // The second call finds nothing left for this target and says so with false.
    EXPECT_FALSE(lm.removeAllListenersOf(b));
    EXPECT_FALSE(b->hasEventListener("tock"));
    EXPECT_EQ(lm.countAll(), 0u);
}

TEST_F(ListenerMgrTest, KeepsTargetsAliveWhileRegistered) {
    std::weak_ptr<EventDispatcher> watch;
    {
        auto temp = std::make_shared<EventDispatcher>();
        watch = temp;
        // The registry holds a strong reference to the target, so the dispatcher outlives the
        // local pointer of this block. Destroying the group releases the last reference, so a
        // group that is never destroyed keeps its targets in memory.
        lm.addListener(temp, "ping", counting("t"), "Temp");
    }
    EXPECT_FALSE(watch.expired());
    lm.destroyGroup("Temp");
    EXPECT_TRUE(watch.expired());
}

TEST_F(ListenerMgrTest, ListenersMayChangeTheRegistryDuringDelivery) {
    Listener second = counting("second");
    Listener first = platform::makeListener([&](Event&) {
        calls.push_back("first");
        // The running listener destroys its own group, which also unsubscribes the one due next.
        // This checks that delivery copes with the registry changing under it.
        lm.destroyGroup("G");
        lm.addListener(a, "ping", counting("late"), "H");
    });
    lm.addListener(a, "ping", first, "G");
    lm.addListener(a, "ping", second, "G");
    send(*a, "ping");
    // The platform's snapshot still delivers "second"; "late" comes with the next event.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    // Only the listener added during the first delivery is still subscribed, so neither of the
    // original two runs again.
    send(*a, "ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST_F(ListenerMgrTest, AcceptsRawPointersToSharedTargetsAsTheSameTarget) {
    Listener l = counting("l");
    // A raw pointer or a reference must lead to the same record as the shared pointer, so the ways
    // of naming a target can be mixed between adding, asking and removing.
    lm.addListener(a.get(), "ping", l, "G");
    EXPECT_TRUE(lm.hasListener(a, "ping", l));
    EXPECT_TRUE(lm.removeListener(*a, "ping", l, "G"));
    // The cast gives the null the dispatcher pointer type, so this checks the raw pointer form. A
    // null target and an empty listener are both refused with an exception.
    EXPECT_THROW(lm.addListener(static_cast<EventDispatcher*>(nullptr), "ping", l), std::invalid_argument);
    EXPECT_THROW(lm.addListener(a, "ping", Listener{}), std::invalid_argument);
}

}  // namespace

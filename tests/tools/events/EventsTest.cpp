// ctest-label: core
#include "platform/events/EventDispatcher.hpp"
#include "platform/events/Listener.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/events/CheatEvent.hpp"
#include "tools/events/ChestItemEvent.hpp"
#include "tools/events/FileLoaderEvent.hpp"
#include "tools/events/LoaderIOErrorEvent.hpp"
#include "tools/events/LvlDEvent.hpp"
#include "tools/events/MapContainerEvent.hpp"
#include "tools/events/ProgressValueEvent.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace tools::events;
using platform::Event;
using platform::EventDispatcher;
using tools::GlobalEventBus;
using tools::ListenerMgr;

namespace {

// A small class tree for the list request below: an Archer is also a Tower and must be collected
// with the towers, while a Monster must be left out.
struct Tower : EventDispatcher {};
struct Archer : Tower {};
struct Monster : EventDispatcher {};

// Listeners are matched to events by these texts, so a changed spelling silently cuts off code
// that registers with the literal. The mixed styles are therefore pinned exactly as they stand.
TEST(SharedEvents, TypeTextsAreExact) {
    EXPECT_STREQ(LvlDEvent::DO_ACTION, "LvlDEvent.doAction");
    EXPECT_STREQ(LvlDEvent::GAME_START, "LvlDEvent.GAME_START");
    EXPECT_STREQ(LvlDEvent::END_WAVE, "LvlDEvent.END_WAVE");
    EXPECT_STREQ(LvlDEvent::SWITCH_PAUSE, "LvlDEvent.switchPause");
    EXPECT_STREQ(LvlDEvent::DESTROY_ASPRITES, "LvlDEvent.DESTROY_ASPRITES");
    EXPECT_STREQ(LvlDEvent::DESTROY, "LvlDEvent.DESTROY");
    EXPECT_STREQ(LvlDEvent::SWITCH_ABASE_SHOOTERS, "LvlDEvent.SWITCH_ABASE_SHOOTERS");
    EXPECT_STREQ(LvlDEvent::SWITCH_SHOW_MONSTERS, "LvlDEvent.SWITCH_SHOW_MONSTERS");
    EXPECT_STREQ(LvlDEvent::GETLIST, "LvlDEvent.GETLIST");
    EXPECT_STREQ(CheatEvent::ADD_RESOURCES, "CheatEvent.ADD_RESOURCES");
    EXPECT_STREQ(CheatEvent::KILL_MONSTERS, "CheatEvent.KILL_MONSTERS");
    EXPECT_STREQ(ChestItemEvent::UPDATE_VALUE, "ChestItemEventt.UPDATE_VALUE");
    EXPECT_STREQ(MapContainerEvent::READY, "MapContainerEvent.READY");
    EXPECT_STREQ(FileLoaderEvent::ONEFILELOADED, "FileLoaderEvent_ONEFILELOADED");
}

TEST(SharedEvents, DefaultsAndPlainness) {
    CheatEvent c(CheatEvent::KILL_MONSTERS);
    EXPECT_EQ(c.value, -1);
    EXPECT_TRUE(c.animated);
    EXPECT_FALSE(c.bubbles());
    EXPECT_FALSE(c.cancelable());
    LvlDEvent e(LvlDEvent::SWITCH_PAUSE);
    EXPECT_TRUE(e.flag);
    EXPECT_FALSE(e.listClass.has_value());
    EXPECT_FALSE(e.list.has_value());
    LoaderIOErrorEvent io(LoaderIOErrorEvent::IO_ERROR, true, true, "gone", 0);
    EXPECT_TRUE(io.bubbles());
    EXPECT_TRUE(io.cancelable());
    EXPECT_EQ(io.text, "gone");
    EXPECT_EQ(io.errorID, 0);
    // Clones keep their class and payload.
    ChestItemEvent ch(ChestItemEvent::UPDATE_VALUE, "Bomb");
    // The cast succeeds only if the clone kept its derived class; a copy reduced to the base event
    // would give null here.
    auto copy = std::dynamic_pointer_cast<ChestItemEvent>(ch.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->itemKind, "Bomb");
    ProgressValueEvent pv(ProgressValueEvent::PROGRESS, 0.25);
    auto pcopy = std::dynamic_pointer_cast<ProgressValueEvent>(pv.clone());
    ASSERT_TRUE(pcopy);
    EXPECT_DOUBLE_EQ(pcopy->progress, 0.25);
}

TEST(SharedEvents, GetListCollectsInstancesOfTheAskedClass) {
    auto level = std::make_shared<EventDispatcher>();
    auto t1 = std::make_shared<Tower>();
    auto t2 = std::make_shared<Archer>();
    auto m = std::make_shared<Monster>();
    auto& lm = ListenerMgr::gI();
    std::vector<platform::Listener> answers;
    // The monster stands between the two towers, so the result shows both that it is filtered out
    // and that the order of registration is kept.
    for (std::shared_ptr<EventDispatcher> s :
         {std::shared_ptr<EventDispatcher>(t1), std::shared_ptr<EventDispatcher>(m),
          std::shared_ptr<EventDispatcher>(t2)}) {
        // Every sprite offers itself, monster included, and the event does the filtering. The
        // sprite is captured by value because the listener runs after the loop variable is gone.
        answers.push_back(platform::makeListenerFor<LvlDEvent>([s](LvlDEvent& e) { e.offer(s); }));
        lm.addListener(level, LvlDEvent::GETLIST, answers.back(), "Sprites");
    }
    // Naming a class gives the event an empty list to fill, whereas the default event above has no
    // list at all.
    LvlDEvent ask(LvlDEvent::GETLIST, true, LvlDEvent::ListClass::of<Tower>("Tower"));
    ASSERT_TRUE(ask.list.has_value());
    EXPECT_TRUE(ask.list->empty());
    // Dispatch runs the listeners before it returns and hands them this same object, so the
    // answers can be read from it straight away.
    level->dispatchEvent(ask);
    auto towers = ask.listAs<Tower>();
    ASSERT_EQ(towers.size(), 2u);
    EXPECT_EQ(towers[0], t1);
    EXPECT_EQ(towers[1], t2);
    // The listener manager is shared by the whole process, so the group is removed to keep it from
    // reaching later tests.
    lm.destroyGroup("Sprites");
}

TEST(SharedEvents, ChestItemTypeWithOneTHearsNothing) {
    auto bus = GlobalEventBus::gI();
    int right = 0, wrong = 0;
    auto lRight = platform::makeListener([&](Event&) { ++right; });
    auto lWrong = platform::makeListener([&](Event&) { ++wrong; });
    auto& lm = ListenerMgr::gI();
    lm.addListener(bus, ChestItemEvent::UPDATE_VALUE, lRight, "Panel");
    lm.addListener(bus, "ChestItemEvent.UPDATE_VALUE", lWrong, "Panel");
    bus->dispatchEvent(ChestItemEvent(ChestItemEvent::UPDATE_VALUE, "Lives"));
    EXPECT_EQ(right, 1);
    EXPECT_EQ(wrong, 0);
    // The bus outlives this test while the listeners hold references to its local counters;
    // leaving them registered would let a later dispatch write to dead variables.
    lm.destroyGroup("Panel");
}

TEST(GlobalEventBusTest, IsOneObject) {
    EXPECT_EQ(GlobalEventBus::gI(), GlobalEventBus::gI());
    EXPECT_EQ(GlobalEventBus::getInstance(), GlobalEventBus::gI());
    // The instance already exists from the calls above, so constructing another must throw.
    // Catching it by hand allows the message to be checked too.
    try {
        GlobalEventBus second;
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "singleton");
    }
}

}  // namespace

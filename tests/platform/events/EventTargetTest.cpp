// ctest-label: core
#include "platform/display/Sprite.hpp"
#include "platform/events/Event.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/runtime/HeadlessRunner.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace platform;

namespace {

// How an event reaches its target: dispatched on it, bubbled up from it to a parent, or sent by
// the frame broadcast.
struct Route {
    const char* name;
    std::function<void(const std::shared_ptr<Sprite>& target, const std::shared_ptr<Event>& event)> send;
};

const Route kRoutes[] = {
    {"dispatchEvent", [](const auto& target, const auto& event) { target->dispatchEvent(event); }},
    {"bubbling",
     [](const auto& target, const auto& event) {
         auto parent = std::make_shared<Sprite>();
         parent->addChild(target);
         target->dispatchEvent(event);
         parent->removeChild(target);
     }},
    {"broadcast",
     [](const auto& target, const auto& event) {
         HeadlessRunner runner;
         auto l = makeListener([](Event&) {});
         target->addEventListener(Event::ENTER_FRAME, l);
         runner.runtime().broadcasts().broadcast(FrameBroadcast::EnterFrame, *event);
         target->removeEventListener(Event::ENTER_FRAME, l);
     }},
};

}  // namespace

// An event kept past its dispatch (a listener stored it, a queue holds it) must not lead back to
// its target once the target has died.
TEST(EventTarget, KeptEventReadsNullOnceTheTargetHasDied) {
    for (const Route& route : kRoutes) {
        SCOPED_TRACE(route.name);
        auto event = std::make_shared<Event>(Event::ENTER_FRAME, true);
        EventDispatcher* seenInListener = nullptr;
        {
            auto target = std::make_shared<Sprite>();
            auto l = makeListener([&](Event& e) { seenInListener = e.target(); });
            target->addEventListener(Event::ENTER_FRAME, l);
            route.send(target, event);
            EXPECT_EQ(seenInListener, target.get());
            // After the dispatch, while the target lives, the event still names it.
            EXPECT_EQ(event->target(), target.get());
            EXPECT_EQ(event->targetShared(), target);
            EXPECT_EQ(event->targetAs<Sprite>(), target.get());
            EXPECT_EQ(event->currentTarget(), nullptr);
        }
        EXPECT_EQ(event->target(), nullptr);
        EXPECT_EQ(event->targetShared(), nullptr);
        EXPECT_EQ(event->targetAs<Sprite>(), nullptr);
        EXPECT_EQ(event->currentTargetShared(), nullptr);

        // Sent again, it goes as a fresh copy with a live target of its own.
        auto next = std::make_shared<Sprite>();
        EventDispatcher* nextSeen = nullptr;
        auto l = makeListener([&](Event& e) { nextSeen = e.targetShared().get(); });
        next->addEventListener(Event::ENTER_FRAME, l);
        next->dispatchEvent(*event);
        EXPECT_EQ(nextSeen, next.get());
        EXPECT_EQ(event->target(), nullptr);
    }
}

// A target without a shared owner cannot be watched: it is named during the dispatch only.
TEST(EventTarget, TargetWithoutSharedOwnerIsNamedDuringTheDispatchOnly) {
    auto event = std::make_shared<Event>("ping");
    EventDispatcher* seen = nullptr;
    std::shared_ptr<EventDispatcher> seenShared = std::make_shared<EventDispatcher>();
    {
        EventDispatcher local;
        auto l = makeListener([&](Event& e) {
            seen = e.target();
            seenShared = e.targetShared();
        });
        local.addEventListener("ping", l);
        local.dispatchEvent(*event);
        EXPECT_EQ(seen, &local);
        EXPECT_EQ(seenShared, nullptr);
        EXPECT_EQ(event->target(), nullptr);
    }
    EXPECT_EQ(event->target(), nullptr);
    EXPECT_EQ(event->targetShared(), nullptr);
}

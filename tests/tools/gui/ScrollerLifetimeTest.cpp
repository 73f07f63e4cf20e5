// ctest-label: newcomer
// A scroller whose release callback leaves the screen (the main menu's map strip, whose tap starts the
// map): the strip's owner, the scroller and the callback all go during the call, and the scroller's
// release handler still returns into a live object.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/events/MouseEvent.hpp"
#include "tests/support/WidgetScene.hpp"
#include "tools/gui/LockablePagedDragScrollControler.hpp"

namespace {

TEST(CallableLifetime, AScrollerDestroyedByItsReleaseCallbackReturnsIntoALiveScroller) {
    WidgetScene scene;
    auto strip = scene.stage->addChild(WidgetScene::box(900, 100));
    auto view = WidgetScene::box(300, 100);
    auto scroller = std::make_shared<tools::gui::LockablePagedDragScrollControler>(
        strip, view, nullptr, std::string("LifetimeTest"));
    const std::weak_ptr<tools::gui::LockablePagedDragScrollControler> watch = scroller;
    auto captured = std::make_shared<int>(1);
    const std::weak_ptr<int> token = captured;
    std::optional<bool> aliveAfterDrop;
    int releases = 0;
    scroller->onReleaseCallBack = [t = std::move(captured), &scroller, &aliveAfterDrop, &releases, watch,
                                   token](platform::MouseEvent&) {
        ++releases;
        scroller->destroy();  // as the strip's destroy does
        scroller.reset();
        aliveAfterDrop = !watch.expired() && !token.expired() && *t == 1;
    };
    scene.driver.click(50, 50);
    scene.driver.frames(2);
    scene.driver.click(50, 50);
    scene.driver.frames(1);
    ASSERT_EQ(releases, 1);
    EXPECT_TRUE(aliveAfterDrop.value_or(false));
    EXPECT_TRUE(watch.expired()) << "the scroller goes once the release has been handled";
    EXPECT_TRUE(token.expired());
}

}  // namespace

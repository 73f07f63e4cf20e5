// ctest-label: widgets
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include <unistd.h>
#include "tests/support/WidgetScene.hpp"

#include <cstdlib>
#include <filesystem>

#include "platform/display/BitmapData.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/text/TextField.hpp"
#include "tests/support/TempDir.hpp"
#include "tools/gui/DragScrollControler.hpp"
#include "tools/gui/LockableDragScrollControler.hpp"
#include "tools/gui/LockablePagedDragScrollControler.hpp"
#include "tools/gui/PagedDragScrollControler.hpp"
#include "tools/gui/PagedListLayout.hpp"
#include "tools/query/DisplayQuery.hpp"

using namespace tools::gui;
using platform::Point;
using platform::Rectangle;

namespace {

// A 300 by 200 viewport at (100, 100) over a content of 1000 by 800.
struct ScrollScene : WidgetScene {
    std::shared_ptr<platform::Sprite> holder = stage->addChild(std::make_shared<platform::Sprite>());
    std::shared_ptr<platform::Sprite> content = holder->addChild(box(1000, 800));
    std::shared_ptr<platform::Sprite> view = box(300, 200);

    ScrollScene() {
        holder->setX(100);
        holder->setY(100);
    }

    template <class T>
    std::shared_ptr<T> make(bool inertia = false) {
        auto c = std::make_shared<T>(content, view, nullptr, std::string("ScrollTest"), false, inertia);
        c->marginLeft = c->marginRight = c->marginTop = c->marginBottom = 0;
        c->activate();
        return c;
    }
};

}  // namespace

TEST(DragScroll, LimitsFollowBoundsViewAndMargins) {
    ScrollScene s;
    auto c = s.make<DragScrollControler>();
    EXPECT_EQ(*c->minPos, Point(-700, -600));
    EXPECT_EQ(*c->maxPos, Point(0, 0));
    // Content that fits on an axis together with its margins locks that axis at the midpoint.
    c->marginLeft = c->marginRight = 50;
    c->updateLimits(true, Rectangle(0, 0, 150, 800));
    EXPECT_TRUE(c->lockX);
    EXPECT_EQ(c->minPos->x, 75);  // the rounded midpoint of 100 (−150 − 50 + 300) and 50
    EXPECT_EQ(c->maxPos->x, 75);
    EXPECT_EQ(s.content->x(), 75);
    s.driver.drag(Point(200, 200), Point(150, 150), 2, 1);
    EXPECT_EQ(s.content->x(), 75);  // a locked axis does not follow the pointer
    EXPECT_EQ(s.content->y(), -50);
}

TEST(DragScroll, DragFollowsPointerAndHoldsAtLimits) {
    ScrollScene s;
    auto c = s.make<DragScrollControler>();
    s.driver.press(200, 200);
    s.driver.frames(1);
    s.driver.moveTo(150, 170, 1, 1);
    EXPECT_EQ(s.content->x(), -50);
    EXPECT_EQ(s.content->y(), -30);
    // Past the start: held at the limit; coming back moves the content at once.
    s.driver.moveTo(400, 400, 1, 1);
    EXPECT_EQ(s.content->x(), 0);
    EXPECT_EQ(s.content->y(), 0);
    s.driver.moveTo(390, 395, 1, 1);
    EXPECT_EQ(s.content->x(), -10);
    EXPECT_EQ(s.content->y(), -5);
    s.driver.release(390, 395);
    s.driver.frames(3);
    EXPECT_EQ(s.content->x(), -10);  // no glide without inertia
}

TEST(DragScroll, TapIsToldFromDrag) {
    ScrollScene s;
    auto c = s.make<DragScrollControler>();
    std::vector<bool> seen;
    c->onReleaseCallBack = [&](platform::MouseEvent&) { seen.push_back(c->hasDragged); };
    // A press and release between two frames is a tap.
    s.driver.click(200, 200);
    s.driver.frames(1);
    // Moving within the threshold over frames is still a tap.
    s.driver.press(200, 200);
    s.driver.frames(1);
    s.driver.moveTo(202, 201, 1, 1);
    s.driver.release(202, 201);
    s.driver.frames(1);
    // A real drag: the release handlers still see it, the next frame clears it.
    s.driver.press(200, 200);
    s.driver.frames(1);
    s.driver.moveTo(180, 200, 2, 1);
    s.driver.release(180, 200);
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(c->hasDragged);
    s.driver.frames(1);
    EXPECT_FALSE(c->hasDragged);
}

TEST(DragScroll, GlideDecaysWithFrictionThenDeceleration) {
    ScrollScene s;
    auto c = s.make<DragScrollControler>(true);
    c->moveTo(-400, 0);
    s.driver.press(300, 200);
    s.driver.frames(1);
    s.driver.moveTo(310, 200, 1, 1);  // last drag frame: speed 10
    s.driver.release(310, 200);
    std::vector<double> steps;
    double last = s.content->x();
    for (int i = 0; i < 40 && !c->atRest; ++i) {
        s.driver.frames(1);
        steps.push_back(s.content->x() - last);
        last = s.content->x();
    }
    ASSERT_GE(steps.size(), 3u);
    EXPECT_DOUBLE_EQ(steps[0], 10);
    EXPECT_NEAR(steps[1], 9.3, 1e-9);
    EXPECT_NEAR(steps[2], 8.614, 1e-9);
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i], steps[i - 1]);
    EXPECT_TRUE(c->atRest);
    EXPECT_LT(steps.back(), 0.7 / 0.98 + 0.5 + 1e-9);
    // A glide that meets a limit stops there on that axis.
    c->moveTo(-5, 0);
    c->speed = Point(8, 0);
    c->atRest = false;
    s.driver.frames(1);
    EXPECT_EQ(s.content->x(), 0);
    EXPECT_EQ(c->speed.x, 0);
}

TEST(DragScroll, WheelAndRatioAndLock) {
    ScrollScene s;
    auto c = std::make_shared<LockableDragScrollControler>(s.content, s.view, nullptr,
                                                           std::string("ScrollTest"), false);
    c->marginLeft = c->marginRight = c->marginTop = c->marginBottom = 0;
    c->wheelStep = Point(0, 40);
    c->activate();
    s.driver.move(200, 200);
    s.driver.wheel(-1);
    EXPECT_EQ(s.content->y(), -40);
    s.driver.wheel(1);
    s.driver.wheel(1);
    EXPECT_EQ(s.content->y(), 0);  // held at the start
    c->scrollToRatio(0, 0);
    EXPECT_EQ(s.content->x(), -700);
    EXPECT_EQ(s.content->y(), -600);
    s.driver.wheel(1);
    EXPECT_EQ(s.content->y(), -560);
    // Locked in the middle of a drag: the drag ends at the next frame; releases still reach the callback.
    int releases = 0;
    c->onReleaseCallBack = [&](platform::MouseEvent&) { ++releases; };
    s.driver.press(200, 200);
    s.driver.frames(1);
    c->locked = true;
    s.driver.moveTo(100, 100, 2, 1);
    EXPECT_EQ(s.content->x(), -700);
    EXPECT_FALSE(c->mousePointStart.has_value());
    s.driver.release(100, 100);
    EXPECT_EQ(releases, 1);
}

TEST(DragScroll, EntryAnimationEndsAtStartAndSignals) {
    ScrollScene s;
    auto c = s.make<DragScrollControler>();
    int ended = 0;
    c->addEventListener(DragScrollControler::ON_STARTSCROLL_END,
                        platform::makeListener([&](platform::Event&) { ++ended; }));
    c->startInitScroll(true);
    EXPECT_EQ(s.content->x(), -700);
    EXPECT_FALSE(s.content->mouseChildren());
    s.driver.frames(60);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(s.content->x(), 0);
    EXPECT_EQ(s.content->y(), 0);
    EXPECT_TRUE(s.content->mouseChildren());
    EXPECT_EQ(tools::ListenerMgr::gI().countInGroup(DragScrollControler::INIT_SCROLL_GROUP), 0u);
}

TEST(DragScroll, IndicatorsAndParallaxBackground) {
    ScrollScene s;
    auto bg = s.content->addChildAt(WidgetScene::box(2000, 2000, 0x111111), 0);
    auto c = std::make_shared<DragScrollControler>(s.content, s.view, bg, std::string("ScrollTest"), false);
    c->marginLeft = c->marginRight = c->marginTop = c->marginBottom = 0;
    c->indicatorUp = std::make_shared<platform::Sprite>();
    c->indicatorDown = std::make_shared<platform::Sprite>();
    c->activate();
    EXPECT_EQ(*c->minPos, Point(-700, -600));  // the background is left out of the measure
    EXPECT_EQ(s.content->getChildIndex(bg), 0);
    EXPECT_FALSE(c->indicatorUp->visible());
    EXPECT_FALSE(c->indicatorUp->mouseEnabled());
    s.driver.press(200, 300);
    s.driver.frames(1);
    s.driver.moveTo(200, 200, 1, 1);  // content moving up
    EXPECT_EQ(s.content->y(), -100);
    EXPECT_EQ(bg->y(), 10);
    EXPECT_TRUE(c->indicatorUp->visible());
    EXPECT_FALSE(c->indicatorDown->visible());
    s.driver.release(200, 200);
    // Without inertia the last drag speed stays: the indicator stays until a move the other way.
    s.driver.frames(5);
    EXPECT_TRUE(c->indicatorUp->visible());
    s.driver.drag(Point(200, 200), Point(200, 250), 1, 1);
    EXPECT_TRUE(c->indicatorDown->visible());
    s.driver.frames(20);
    EXPECT_FALSE(c->indicatorUp->visible());
}

TEST(DragScroll, DestroyDuringEntryAnimation) {
    ScrollScene s;
    auto c = s.make<DragScrollControler>();
    c->startInitScroll(true);
    c->destroy();
    s.driver.frames(2);
    EXPECT_EQ(tools::ListenerMgr::gI().countInGroup(DragScrollControler::INIT_SCROLL_GROUP), 0u);
    EXPECT_EQ(tools::ListenerMgr::gI().countInGroup("ScrollTest"), 0u);
    c.reset();  // gone while nothing refers to it any more
    s.driver.frames(2);
}

// ---- paged ----

namespace {

struct PagedScene : ScrollScene {
    std::shared_ptr<PagedDragScrollControler> c;
    std::vector<std::tuple<int, int, int, int>> pages;
    PagedScene(bool fling = false) {
        c = std::make_shared<PagedDragScrollControler>(content, view, nullptr, std::string("PagedTest"),
                                                       false);
        c->marginLeft = c->marginRight = c->marginTop = c->marginBottom = 0;
        c->pageWidth = 100;
        c->flingMode = fling;
        c->pageCallBack = [this](int a, int b, int la, int lb) { pages.emplace_back(a, b, la, lb); };
        c->activate();
        // Content that ends at -250 with a page of 100.
        c->updateLimits(true, Rectangle(0, 0, 350, 10), 100, 10);
    }
    double snapFrom(double x, double speedX) {
        content->setX(x);
        c->speed = Point(speedX, 0);
        c->snapped = false;
        c->snapGoal.reset();
        c->onEnterFrame();
        for (int i = 0; i < 50 && !c->snapped; ++i) c->onEnterFrame();
        return content->x();
    }
};

}  // namespace

TEST(PagedScroll, FarLimitReachesTheLastPage) {
    PagedScene s;
    EXPECT_EQ(s.c->minPos->x, -299);
    EXPECT_EQ(s.c->lastPageX, 3);
    EXPECT_TRUE(s.c->lockY);
    EXPECT_EQ(s.snapFrom(-290, 0), -300);
    EXPECT_EQ(s.c->minPos->x, -300);  // lowered so the cut-short last page shows
}

TEST(PagedScroll, SnapGoalsByReleaseSpeed) {
    struct Case {
        bool fling;
        double x, speed, expected;
    };
    const Case cases[] = {
        {false, -130, 7.9, -100}, {false, -130, -8, -200}, {false, -130, 8, -100},
        {false, -150, 0, -200},   {false, -149, 0, -100},  {true, -20, -12, -200},
        {true, -20, -50, -300},   {true, -280, 30, 0},     {true, -20, 5, 0},
    };
    for (const auto& k : cases) {
        PagedScene s(k.fling);
        EXPECT_EQ(s.snapFrom(k.x, k.speed), k.expected) << k.x << " " << k.speed << " fling " << k.fling;
    }
}

TEST(PagedScroll, SnapStepsAreCapped) {
    PagedScene s;
    s.c->pageWidth = 150;
    s.c->updateLimits(true, Rectangle(0, 0, 1000, 10), 100, 10);
    s.content->setX(-150 + 150);
    s.content->setX(-150);
    s.c->snapGoal = Point(0, 0);
    s.c->snapped = false;
    s.content->setX(-150);
    std::vector<double> xs;
    for (int i = 0; i < 3; ++i) {
        s.c->onEnterFrame();
        xs.push_back(s.content->x());
    }
    EXPECT_EQ(xs, (std::vector<double>{-90, -30, 0}));
    EXPECT_TRUE(s.c->snapped);
    // Fling: round(60 + 940 × 0.2) = 248, capped at 3 × 60.
    s.c->flingMode = true;
    s.c->updateLimits(true, Rectangle(0, 0, 3000, 10), 100, 10);
    s.content->setX(-1000);
    s.c->snapGoal = Point(0, 0);
    s.c->snapped = false;
    s.c->onEnterFrame();
    EXPECT_EQ(s.content->x(), -820);
}

TEST(PagedScroll, GoToPageReportsTwiceBeforeResting) {
    PagedScene s;
    s.pages.clear();
    s.c->goToPage(2, 0);
    EXPECT_EQ(s.content->x(), -200);
    s.content->setX(-230);
    s.driver.frames(1);
    ASSERT_EQ(s.pages.size(), 2u);
    EXPECT_EQ(s.pages[0], std::make_tuple(2, 0, 3, 0));
    EXPECT_EQ(s.pages[1], std::make_tuple(2, 0, 3, 0));
}

TEST(PagedScroll, LockedControllerNeitherDragsNorSnapsNorReleases) {
    ScrollScene s;
    auto c = std::make_shared<LockablePagedDragScrollControler>(s.content, s.view, nullptr, std::string("L"),
                                                                false);
    c->pageWidth = 100;
    c->marginLeft = c->marginRight = c->marginTop = c->marginBottom = 0;
    int releases = 0;
    c->onReleaseCallBack = [&](platform::MouseEvent&) { ++releases; };
    c->activate();
    s.driver.release(200, 200);  // the release of the tap that opened the screen
    EXPECT_EQ(releases, 0);
    c->locked = true;
    s.content->setX(-130);
    s.driver.drag(Point(200, 200), Point(100, 200), 3, 1);
    s.driver.frames(3);
    EXPECT_EQ(s.content->x(), -130);
    EXPECT_EQ(releases, 0);
    c->locked = false;
    s.driver.frames(3);
    EXPECT_EQ(s.content->x(), -100);
}

// ---- the paged list ----

namespace {

// A panel of 400 by 300 at (50, 100) holding 30 items of 80 by 60, each with a name text.
struct ListScene : WidgetScene {
    std::shared_ptr<platform::Sprite> panel = stage->addChild(std::make_shared<platform::Sprite>());
    std::shared_ptr<platform::Sprite> contentClip = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> viewArea = box(400, 300, 0x000000, 0.2);
    std::vector<std::shared_ptr<platform::Sprite>> items;
    std::shared_ptr<LockablePagedDragScrollControler> scroller;
    std::vector<std::tuple<int, int, int, int>> pages;
    std::vector<std::string> clicked;

    explicit ListScene(bool rasterise = true) {
        panel->setX(50);
        panel->setY(100);
        // An invisible background: presses between the items still reach the panel.
        panel->graphics().beginFill(0x000000, 0);
        panel->graphics().drawRect(0, 0, 400, 300);
        panel->graphics().endFill();
        viewArea->setName("mcViewArea");
        contentClip->setName("mcContent");
        panel->addChild(viewArea);
        panel->addChild(contentClip);
        for (int i = 0; i < 30; ++i) {
            auto item = box(80, 60, 0x225588 + static_cast<std::uint32_t>(i) * 0x050301);
            item->setName("item" + std::to_string(i));
            auto label = std::make_shared<platform::TextField>();
            label->setName("txtName");
            label->setText("Objet n°" + std::to_string(i));
            label->setWidth(76);
            label->setHeight(24);
            label->setX(2);
            label->setY(18);
            item->addChild(label);
            auto frame = std::make_shared<platform::Shape>();
            frame->graphics().beginFill(0xFFFFFF, 0.3);
            frame->graphics().drawRect(4, 4, 72, 10);
            frame->graphics().endFill();
            item->addChild(frame);
            items.push_back(item);
        }
        scroller = std::make_shared<LockablePagedDragScrollControler>(contentClip, viewArea, nullptr,
                                                                      std::string("ListTest"), false);
        scroller->flingMode = true;
        auto onClick = platform::makeListener([this](platform::Event& e) {
            clicked.push_back(static_cast<platform::DisplayObject*>(e.currentTarget())->name());
        });
        PagedListLayout::layOut(
            *scroller, *panel, items, onClick,
            [this](int a, int b, int la, int lb) { pages.emplace_back(a, b, la, lb); }, rasterise);
    }
};

}  // namespace

TEST(PagedList, ThirtyItemsInPagesOfTwelve) {
    ListScene s;
    // Four rows per column, three columns per page; the fourth column starts page 1 a page gap further.
    EXPECT_EQ(s.items[3]->y(), 230);
    EXPECT_EQ(s.items[4]->x(), 100);
    EXPECT_EQ(s.items[4]->y(), 5);
    EXPECT_EQ(s.items[12]->x(), 500);
    EXPECT_EQ(s.items[24]->x(), 1000);
    EXPECT_EQ(s.scroller->pageWidth, 500);
    EXPECT_EQ(s.scroller->marginLeft, 60);  // (400 − 280) / 2 centres the first page
    EXPECT_EQ(s.scroller->lastPageX, 2);
    EXPECT_FALSE(s.viewArea->visible());
    ASSERT_EQ(s.pages.size(), 1u);
    EXPECT_EQ(s.pages[0], std::make_tuple(0, 0, 2, 0));
    // Rasterised items still tell their texts.
    EXPECT_EQ(s.items[7]->numChildren(), 1);
    EXPECT_EQ(tools::query::DisplayQuery::text(*s.stage, "mcContent.item7.txtName"), std::nullopt);
    const auto info = tools::query::DisplayQuery::info(*s.panel, "mcContent.item7.txtName");
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->rasterised);
    EXPECT_EQ(info->text, "Objet n°7");
}

TEST(PagedList, ScriptedDragsSnapToPagesInOrder) {
    ListScene s;
    s.pages.clear();
    int starts = 0;
    s.scroller->onStartScrollCallBack = [&] { ++starts; };
    const double page0 = s.contentClip->x();
    EXPECT_EQ(page0, 60);
    // A slow drag of 200 pixels to the left: the nearest page is still page 0.
    s.driver.press(300, 200);
    s.driver.frames(1);
    s.driver.moveTo(100, 200, 40, 1);
    s.driver.frames(2);
    s.driver.release(100, 200);
    s.driver.frames(20);
    EXPECT_EQ(s.contentClip->x(), page0);
    // A short quick swipe (10 pixels a frame): on to page 1, and again to page 2, the last.
    s.driver.drag(Point(300, 200), Point(270, 200), 3, 1);
    s.driver.frames(30);
    EXPECT_EQ(s.contentClip->x(), page0 - 500);
    s.driver.drag(Point(300, 200), Point(270, 200), 3, 1);
    s.driver.frames(30);
    EXPECT_EQ(s.contentClip->x(), page0 - 1000);
    // A long fling further: there is no page 3.
    s.driver.drag(Point(400, 200), Point(100, 200), 3, 1);
    s.driver.frames(30);
    EXPECT_EQ(s.contentClip->x(), page0 - 1000);
    // A long fling to the right projects past the start: it stops at page 0.
    s.driver.drag(Point(100, 200), Point(400, 200), 2, 1);
    s.driver.frames(40);
    EXPECT_EQ(s.contentClip->x(), page0);
    // The first frame snaps the freshly laid-out list onto page 0; then one report per snap.
    const std::vector<std::tuple<int, int, int, int>> expected = {{0, 0, 2, 0}, {0, 0, 2, 0}, {1, 0, 2, 0},
                                                                  {2, 0, 2, 0}, {2, 0, 2, 0}, {0, 0, 2, 0}};
    EXPECT_EQ(s.pages, expected);
    EXPECT_EQ(starts, 5);  // once per drag that leaves a resting page
}

TEST(PagedList, TapOnAnItemClicksIt) {
    ListScene s;
    s.driver.release(0, 0);  // arms the lockable controller, as the tap that opened the screen would
    s.driver.click(50 + 60 + 100 + 40, 100 + 80 + 30);  // item 5: column 1, row 1
    EXPECT_EQ(s.clicked, (std::vector<std::string>{"item5"}));
}

TEST(PagedList, ScreenshotInMidScroll) {
    ListScene s;
    s.stage->setColor(0x202020);
    platform::Renderer renderer;
    renderer.renderStage(*s.stage);
    const auto before = renderer.frameBitmap();
    // Halfway through a drag to the left: the first page slides out, the second comes in.
    s.driver.press(400, 200);
    s.driver.frames(1);
    s.driver.moveTo(150, 200, 10, 1);
    renderer.renderStage(*s.stage);
    const auto during = renderer.frameBitmap();
    EXPECT_EQ(s.contentClip->x(), 60 - 250);
    ASSERT_EQ(during->width(), 800);
    ASSERT_EQ(during->height(), 600);
    // Item 12 (first of page 1) now sits 250 pixels left of where it was laid out.
    const double x12 = 50 + s.contentClip->x() + 500 + 40;
    EXPECT_EQ(during->getPixel32(static_cast<int>(x12), 100 + 5 + 50),
              0xFF000000u | (0x225588 + 12 * 0x050301));
    EXPECT_NE(before->getPixel32(static_cast<int>(x12), 155), during->getPixel32(static_cast<int>(x12), 155));
    const TempDir dir("galdrun-widgets");
    const auto file = (dir / "paged-list-mid-scroll.png").string();
    ASSERT_TRUE(renderer.writePng(file));
    const auto back = platform::BitmapData::loadPng(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getVector(back->rect()), during->getVector(during->rect()));
    if (const char* keep = std::getenv("GALDRUN_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / "paged-list-mid-scroll.png",
                                   std::filesystem::copy_options::overwrite_existing);
    s.driver.release(150, 200);
}

// ctest-label: widgets
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "tests/support/WidgetScene.hpp"
#include "tools/gui/ASimpleCheckBox.hpp"
#include "tools/gui/ModalShade.hpp"
#include "tools/gui/ScreenThumbnail.hpp"
#include "tools/gui/TutorialSpotlight.hpp"
#include "utils/Compression.hpp"

using namespace tools::gui;
using platform::MouseEvent;
using platform::Point;
using platform::Rectangle;

namespace {

struct Clicks {
    std::vector<std::string> log;
    platform::Listener on(const std::string& who) {
        return platform::makeListener([this, who](platform::Event& e) {
            const auto* t = dynamic_cast<const platform::DisplayObject*>(e.target());
            log.push_back(who + ":" + e.type() + "@" + (t ? t->name() : "?"));
        });
    }
};

}  // namespace

TEST(Shade, CoversTheStageInScaledParents) {
    WidgetScene s;
    auto layer = s.stage->addChild(std::make_shared<platform::Sprite>());
    layer->setScaleX(0.5);
    layer->setScaleY(0.5);
    layer->setX(40);
    layer->setY(30);
    auto popup = layer->addChild(WidgetScene::box(100, 100));
    auto shade = ModalShade::create(popup);
    EXPECT_EQ(layer->getChildIndex(shade), 0);
    EXPECT_EQ(layer->getChildIndex(popup), 1);
    const Rectangle r = shade->getBounds(shade.get());
    EXPECT_DOUBLE_EQ(r.x, -80 - 10);
    EXPECT_DOUBLE_EQ(r.y, -60 - 10);
    EXPECT_DOUBLE_EQ(r.width, (800 + 20) / 0.5);
    EXPECT_DOUBLE_EQ(r.height, (600 + 20) / 0.5);
    // Nothing under it takes the pointer; the popup over it does.
    auto under = s.stage->addChildAt(WidgetScene::box(800, 600), 0);
    under->setName("under");
    EXPECT_EQ(s.input.hitTarget(700, 500).get(), shade.get());
    EXPECT_EQ(s.input.hitTarget(60, 40).get(), popup.get());
    shade->destroy();
    EXPECT_EQ(shade->parent(), nullptr);
    EXPECT_EQ(s.input.hitTarget(700, 500).get(), under.get());
    // With a rectangle it covers only that.
    auto small = ModalShade::create(popup, 0, 0.5, Rectangle(0, 0, 10, 10));
    EXPECT_EQ(small->getBounds(small.get()), Rectangle(0, 0, 10, 10));
}

TEST(Spotlight, ForwardsThroughItsHoleAndBubblesFromThere) {
    WidgetScene s;
    Clicks clicks;
    auto bar = s.stage->addChild(std::make_shared<platform::Sprite>());
    bar->setName("bar");
    auto button = bar->addChild(WidgetScene::box(101, 60));
    button->setName("btnBuild");
    button->setX(10);
    button->setY(20);
    auto other = bar->addChild(WidgetScene::box(100, 60));
    other->setName("btnOther");
    other->setX(200);
    auto above = s.stage->addChild(WidgetScene::box(50, 50));
    above->setName("above");
    above->setX(700);
    for (auto* o : {static_cast<platform::DisplayObject*>(button.get()),
                    static_cast<platform::DisplayObject*>(other.get()),
                    static_cast<platform::DisplayObject*>(above.get())})
        for (const char* type : {MouseEvent::CLICK, MouseEvent::MOUSE_DOWN})
            o->addEventListener(type, clicks.on(o->name()));
    bar->addEventListener(MouseEvent::CLICK, clicks.on("bar"));
    s.stage->addEventListener(MouseEvent::CLICK, clicks.on("stage"));

    auto spot = TutorialSpotlight::create(bar);  // defaults: swapped just over the bar
    EXPECT_EQ(s.stage->getChildIndex(spot), s.stage->getChildIndex(bar) + 1);
    auto pointerLayer = s.stage->addChild(std::make_shared<platform::Sprite>());
    pointerLayer->setX(5);
    auto hole = spot->addHole(
        button, 0xFFFFFF, 0, true, [] { return WidgetScene::box(10, 10); }, pointerLayer);
    EXPECT_EQ(hole->name(), "mc0");
    // Circle over a 101 by 60 button at (10, 20): centre (60, 50), radius 50; pointer at 45 degrees.
    const Rectangle hb = hole->getBounds(spot.get());
    EXPECT_DOUBLE_EQ(hb.x, 10);
    EXPECT_DOUBLE_EQ(hb.width, 100);
    auto pointer = spot->pointerOf(0);
    ASSERT_TRUE(pointer);
    EXPECT_EQ(pointer->parent(), pointerLayer.get());
    EXPECT_EQ(pointer->x(), 25 - 5);
    EXPECT_EQ(pointer->y(), 15);

    // A click on the hole reaches the button as its own click and bubbles from it to the bar and stage.
    s.driver.click(60, 50);
    const std::vector<std::string> expected = {"btnBuild:mouseDown@btnBuild", "btnBuild:click@btnBuild",
                                               "bar:click@btnBuild", "stage:click@btnBuild",
                                               "stage:click@mc0"};
    EXPECT_EQ(clicks.log, expected);
    clicks.log.clear();
    // Elsewhere on the spotlight nothing underneath reacts; what lies above stays clickable.
    s.driver.click(250, 30);
    s.driver.click(720, 20);
    EXPECT_EQ(clicks.log, (std::vector<std::string>{"stage:click@" + spot->name(), "above:mouseDown@above",
                                                    "above:click@above", "stage:click@above"}));
    // A rectangle hole grows left and up only, and may forward elsewhere.
    auto rectHole =
        spot->addHoleRect(Rectangle(10, 20, 100, 60), other, 0xFFFFFF, 0, false, nullptr, nullptr, 20, 10);
    EXPECT_EQ(rectHole->name(), "mc1");
    EXPECT_EQ(rectHole->getBounds(spot.get()), Rectangle(0, 15, 110, 65));

    auto extra = s.stage->addChild(WidgetScene::box(5, 5));
    spot->attach(extra);
    const std::string group = spot->group();
    EXPECT_GT(tools::ListenerMgr::gI().countInGroup(group), 0u);
    spot->destroy();
    EXPECT_EQ(tools::ListenerMgr::gI().countInGroup(group), 0u);
    EXPECT_EQ(pointer->parent(), nullptr);
    EXPECT_EQ(extra->parent(), nullptr);
    EXPECT_EQ(spot->parent(), nullptr);
}

TEST(CheckBox, ClickTogglesAndCallsBack) {
    WidgetScene s;
    auto box = s.stage->addChild(std::make_shared<ASimpleCheckBox>());
    box->graphics().beginFill(0x444444);
    box->graphics().drawRect(0, 0, 30, 30);
    auto tick = box->addChild(WidgetScene::box(20, 20));
    tick->setName("mcTick");
    auto hit = box->addChild(WidgetScene::box(60, 30));
    hit->setName("mcHitArea");
    std::vector<bool> calls;
    box->init(false, [&](bool on) { calls.push_back(on); });
    EXPECT_EQ(hit->alpha(), 0);
    EXPECT_FALSE(box->selected());
    box->setSelected(true);
    EXPECT_TRUE(calls.empty());
    s.driver.click(50, 10);  // on the transparent hit area
    s.driver.click(10, 10);
    EXPECT_EQ(calls, (std::vector<bool>{false, true}));
    box->destroy();
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_EQ(tools::ListenerMgr::gI().countInGroup(ASimpleCheckBox::GROUP), 0u);
}

TEST(Thumbnail, RoundTripKeepsPixelsAndRecord) {
    WidgetScene s;
    auto scene = s.stage->addChild(std::make_shared<platform::Sprite>());
    scene->graphics().beginFill(0x204060, 1);
    scene->graphics().drawRect(0, 0, 800, 600);
    scene->graphics().beginFill(0xFF8800, 0.5);
    scene->graphics().drawCircle(400, 300, 200);
    scene->graphics().endFill();
    const ThumbnailRecord record = ScreenThumbnail::toThumbnail(*scene);
    EXPECT_EQ(record.width, 120);
    EXPECT_EQ(record.height, 90);
    const auto bytesBefore = record.bytes;
    const auto back = ScreenThumbnail::fromThumbnail(record);
    EXPECT_EQ(record.bytes, bytesBefore);
    ASSERT_EQ(back->width(), 120);
    ASSERT_EQ(back->height(), 90);
    const auto captured = ScreenThumbnail::capture(*scene);
    EXPECT_EQ(back->getVector(back->rect()), captured->getVector(captured->rect()));
    EXPECT_NE(back->getPixel32(60, 45), back->getPixel32(2, 2));  // the circle is there
    // Exact even for translucent pixels, which a premultiplied store would round.
    auto odd = platform::BitmapData::create(3, 1, true, 0);
    odd->setPixel32(0, 0, 0x01FF7F03);
    odd->setPixel32(1, 0, 0x80123456);
    odd->setPixel32(2, 0, 0x00ABCDEF);
    EXPECT_EQ(ScreenThumbnail::fromThumbnail(ScreenThumbnail::pack(*odd))->getVector(odd->rect()),
              odd->getVector(odd->rect()));
    EXPECT_THROW(ScreenThumbnail{}, std::logic_error);
}

TEST(Thumbnail, RefusesShortLongAndBrokenRecords) {
    auto bitmap = platform::BitmapData::create(4, 3, true, 0x80FF0000);
    ThumbnailRecord good = ScreenThumbnail::pack(*bitmap);
    ThumbnailRecord tall = good;
    tall.height = 4;  // claims more pixels than it holds
    EXPECT_THROW(ScreenThumbnail::fromThumbnail(tall), ThumbnailError);
    ThumbnailRecord narrow = good;
    narrow.width = 3;  // holds more than it claims
    EXPECT_THROW(ScreenThumbnail::fromThumbnail(narrow), ThumbnailError);
    ThumbnailRecord broken = good;
    broken.bytes.resize(broken.bytes.size() / 2);
    EXPECT_THROW(ScreenThumbnail::fromThumbnail(broken), ThumbnailError);
    ThumbnailRecord huge;
    huge.width = 100000;
    huge.height = 1;
    EXPECT_THROW(ScreenThumbnail::fromThumbnail(huge), ThumbnailError);
    ThumbnailRecord negative = good;
    negative.width = -4;
    EXPECT_THROW(ScreenThumbnail::fromThumbnail(negative), ThumbnailError);
    EXPECT_EQ(ScreenThumbnail::fromThumbnail(good)->getPixel32(3, 2), 0x80FF0000u);
}

TEST(Thumbnail, ShrinksByTheStageRatio) {
    WidgetScene s;
    s.stage->setStageSize(2048, 1536);
    auto big = s.stage->addChild(WidgetScene::box(2048, 1536));
    const auto bmp = ScreenThumbnail::capture(*big);
    EXPECT_EQ(bmp->width(), 120);
    EXPECT_EQ(bmp->height(), 90);
    const auto full = ScreenThumbnail::capture(*WidgetScene::box(33, 20), false);
    EXPECT_EQ(full->width(), 33);
    EXPECT_EQ(full->height(), 20);
}

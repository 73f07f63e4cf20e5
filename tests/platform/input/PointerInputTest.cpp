// ctest-label: widgets
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/display/SimpleButton.hpp"
#include "platform/events/FocusEvent.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/input/SdlInput.hpp"
#include "platform/text/TextField.hpp"
#include "tests/support/WidgetScene.hpp"
#include "tools/query/DisplayQuery.hpp"

using platform::MouseEvent;
using platform::Point;

namespace {

struct Log {
    std::vector<std::string> lines;
    platform::Listener on(const std::string& who) {
        return platform::makeListener([this, who](platform::Event& e) {
            std::string line = who + ":" + e.type();
            if (auto* m = dynamic_cast<MouseEvent*>(&e)) {
                if (m->type() == MouseEvent::MOUSE_WHEEL) line += "(" + std::to_string(m->delta) + ")";
                if (m->type() == MouseEvent::CLICK)
                    line += "@" + std::to_string(static_cast<int>(m->localX)) + "," +
                            std::to_string(static_cast<int>(m->localY));
            }
            if (auto* k = dynamic_cast<platform::KeyboardEvent*>(&e))
                line += "#" + std::to_string(k->keyCode);
            lines.push_back(line);
        });
    }
    void watch(platform::EventDispatcher& o, const std::string& who,
               std::initializer_list<const char*> types) {
        for (const char* t : types) o.addEventListener(t, on(who));
    }
};

}  // namespace

TEST(PointerHit, ShapesAlphaZeroAndMouseFlags) {
    WidgetScene s;
    auto back = s.stage->addChild(WidgetScene::box(400, 400));
    back->setName("back");
    auto ghost = s.stage->addChild(WidgetScene::box(100, 100, 0, 0));  // alpha 0 still hits
    ghost->setName("ghost");
    auto group = s.stage->addChild(std::make_shared<platform::Sprite>());
    group->setName("group");
    group->setX(200);
    auto inner = group->addChild(WidgetScene::box(50, 50));
    inner->setName("inner");
    auto circle = s.stage->addChild(std::make_shared<platform::Sprite>());
    circle->graphics().beginFill(0xFF0000);
    circle->graphics().drawCircle(350, 350, 40);
    circle->graphics().endFill();
    circle->setName("circle");

    EXPECT_EQ(s.input.hitTarget(50, 50), ghost);
    EXPECT_EQ(s.input.hitTarget(210, 10), inner);
    EXPECT_EQ(s.input.hitTarget(352, 352), circle);
    EXPECT_EQ(s.input.hitTarget(385, 385), back);  // inside the circle's bounds, outside its shape
    EXPECT_EQ(s.input.hitTarget(600, 500).get(), s.stage.get());
    group->setMouseChildren(false);
    EXPECT_EQ(s.input.hitTarget(210, 10), group);
    group->setMouseChildren(true);
    inner->setMouseEnabled(false);
    EXPECT_EQ(s.input.hitTarget(210, 10), back);
    ghost->setVisible(false);
    EXPECT_EQ(s.input.hitTarget(50, 50), back);
}

TEST(PointerEvents, ClickNeedsPressAndReleaseOnTheSameObject) {
    WidgetScene s;
    Log log;
    auto a = s.stage->addChild(WidgetScene::box(100, 100));
    a->setName("a");
    auto b = s.stage->addChild(WidgetScene::box(100, 100));
    b->setName("b");
    b->setX(200);
    log.watch(*a, "a",
              {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK, MouseEvent::RELEASE_OUTSIDE});
    log.watch(*b, "b", {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    log.watch(*s.stage, "stage", {MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    s.driver.click(30, 40);
    s.driver.press(30, 40);
    s.driver.release(230, 40);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a:mouseDown", "a:mouseUp", "stage:mouseUp",
                                                   "a:click@30,40", "stage:click@30,40", "a:mouseDown",
                                                   "b:mouseUp", "stage:mouseUp", "a:releaseOutside"}));
}

TEST(PointerEvents, RollOverOutAndButtonStates) {
    WidgetScene s;
    Log log;
    auto panel = s.stage->addChild(std::make_shared<platform::Sprite>());
    panel->setName("panel");
    auto up = WidgetScene::box(80, 30, 0x00FF00);
    auto button = panel->addChild(std::make_shared<platform::SimpleButton>(
        up, WidgetScene::box(80, 30, 0xFFFF00), WidgetScene::box(80, 30, 0xFF0000), nullptr));
    button->setName("btn");
    auto other = panel->addChild(WidgetScene::box(80, 30));
    other->setName("other");
    other->setY(100);
    log.watch(*panel, "panel",
              {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT, MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT});
    log.watch(*button, "btn", {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT});
    s.driver.move(10, 10);
    EXPECT_EQ(button->pointerState(), platform::ButtonState::Over);
    EXPECT_TRUE(s.input.wantsHandCursor());
    s.driver.press(10, 10);
    EXPECT_EQ(button->pointerState(), platform::ButtonState::Down);
    s.driver.move(10, 110);
    EXPECT_EQ(button->pointerState(), platform::ButtonState::Up);
    s.driver.release(10, 110);
    s.driver.move(500, 500);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"panel:rollOver", "btn:rollOver", "panel:mouseOver",
                                                   "panel:mouseOut", "btn:rollOut", "panel:mouseOver",
                                                   "panel:mouseOut", "panel:rollOut"}));
}

TEST(PointerEvents, WheelKeysAndFocus) {
    WidgetScene s;
    Log log;
    auto field = s.stage->addChild(WidgetScene::box(100, 100));
    log.watch(*field, "field",
              {MouseEvent::MOUSE_WHEEL, platform::KeyboardEvent::KEY_DOWN, platform::FocusEvent::FOCUS_IN,
               platform::FocusEvent::FOCUS_OUT});
    log.watch(*s.stage, "stage", {platform::KeyboardEvent::KEY_DOWN, platform::KeyboardEvent::KEY_UP});
    s.driver.move(50, 50);
    s.driver.wheel(-3);
    s.input.keyDown(platform::Keyboard::ESCAPE, 27);
    s.input.focus().setFocus(field);
    s.input.keyDown(platform::Keyboard::A, 'a');
    s.input.focus().setFocus(nullptr);
    s.input.keyUp(platform::Keyboard::A, 'a');
    EXPECT_EQ(log.lines, (std::vector<std::string>{"field:mouseWheel(-3)", "stage:keyDown#27",
                                                   "field:focusIn", "field:keyDown#65", "stage:keyDown#65",
                                                   "field:focusOut", "stage:keyUp#65"}));
    // Focus on an object that left the stage reads as none.
    s.input.focus().setFocus(field);
    s.stage->removeChild(field);
    EXPECT_EQ(s.input.focus().focus(), nullptr);
}

TEST(PointerEvents, RedispatchBubblesFromTheNewTarget) {
    WidgetScene s;
    Log log;
    auto left = s.stage->addChild(std::make_shared<platform::Sprite>());
    left->setName("left");
    auto source = left->addChild(WidgetScene::box(50, 50));
    auto right = s.stage->addChild(std::make_shared<platform::Sprite>());
    right->setName("right");
    right->setX(300);
    auto dest = right->addChild(WidgetScene::box(50, 50));
    dest->setX(10);
    std::vector<double> localX;
    source->addEventListener(MouseEvent::CLICK, platform::makeListenerFor<MouseEvent>([&](MouseEvent& e) {
                                 platform::PointerInput::redispatch(e, *dest);
                             }));
    dest->addEventListener(MouseEvent::CLICK, platform::makeListenerFor<MouseEvent>([&](MouseEvent& e) {
                               localX.push_back(e.localX);
                               EXPECT_EQ(e.target(), dest.get());
                           }));
    log.watch(*right, "right", {MouseEvent::CLICK});
    log.watch(*left, "left", {MouseEvent::CLICK});
    s.driver.click(20, 20);
    EXPECT_EQ(localX, (std::vector<double>{20 - 310}));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"right:click@-290,20", "left:click@20,20"}));
}

TEST(SdlInputTest, WindowEventsBecomePointerInput) {
    WidgetScene s;
    Log log;
    auto target = s.stage->addChild(WidgetScene::box(100, 100));
    log.watch(*target, "t", {MouseEvent::MOUSE_DOWN, MouseEvent::CLICK, MouseEvent::MOUSE_WHEEL});
    platform::SdlInput sdl(s.input);
    sdl.setViewport(40, 0, 2.0, 1680, 1200);  // the stage shown twice as large, 40 pixels from the left
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 40 + 2 * 50;
    e.button.y = 2 * 60;
    EXPECT_TRUE(sdl.handle(e));
    e.type = SDL_MOUSEBUTTONUP;
    sdl.handle(e);
    EXPECT_EQ(s.input.position(), Point(50, 60));
    // A touch tap, and the mouse events SDL makes from it, count once.
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.x = (40 + 2 * 10) / 1680.0f;
    f.tfinger.y = (2 * 10) / 1200.0f;
    sdl.handle(f);
    e.button.which = SDL_TOUCH_MOUSEID;
    e.type = SDL_MOUSEBUTTONDOWN;
    sdl.handle(e);
    f.type = SDL_FINGERUP;
    sdl.handle(f);
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = 2;
    sdl.handle(w);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"t:mouseDown", "t:click@50,60", "t:mouseDown",
                                                   "t:click@10,10", "t:mouseWheel(2)"}));
    EXPECT_EQ(platform::SdlInput::keyCodeOf(SDLK_ESCAPE), platform::Keyboard::ESCAPE);
    EXPECT_EQ(platform::SdlInput::keyCodeOf(SDLK_c), platform::Keyboard::A + 2);
}

TEST(DisplayQueryTest, FindsByPathAndReadsState) {
    WidgetScene s;
    auto slots = s.stage->addChild(std::make_shared<platform::Sprite>());
    slots->setName("mcSlots");
    auto slot = slots->addChild(std::make_shared<platform::Sprite>());
    slot->setName("mcSlot1");
    slot->setX(40);
    auto btn = slot->addChild(WidgetScene::box(10, 10));
    btn->setName("btnSlot");
    btn->setY(7);
    btn->setAlpha(0.25);
    using tools::query::DisplayQuery;
    EXPECT_EQ(DisplayQuery::find(*s.stage, "mcSlots.mcSlot1.btnSlot"), btn);
    EXPECT_EQ(DisplayQuery::find(*s.stage, "mcSlots.mcSlot2.btnSlot"), nullptr);
    auto info = DisplayQuery::info(*s.stage, "mcSlots.mcSlot1.btnSlot");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->y, 7);
    EXPECT_EQ(info->alpha, 0.25);
    EXPECT_TRUE(info->shown);
    slots->setVisible(false);
    EXPECT_FALSE(DisplayQuery::shown(*s.stage, "mcSlots.mcSlot1.btnSlot"));
    EXPECT_TRUE(DisplayQuery::info(*s.stage, "mcSlots.mcSlot1.btnSlot")->visible);
}

TEST(SdlInputTest, TypingGoesToTheFocusedInputField) {
    WidgetScene s;
    auto field = s.stage->addChild(std::make_shared<platform::TextField>());
    field->setType(platform::TextFieldType::INPUT);
    field->setWidth(200);
    field->setHeight(30);
    platform::SdlInput sdl(s.input);
    s.driver.click(20, 10);
    EXPECT_EQ(s.input.focus().focus(), field);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_e;
    sdl.handle(k);  // the character itself comes as text input
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof t.text.text, "%s", "\xC3\xA9t\xC3\xA9");
    sdl.handle(t);
    k.key.keysym.sym = SDLK_BACKSPACE;
    sdl.handle(k);
    EXPECT_EQ(field->text(), "\xC3\xA9t");
    s.driver.click(500, 500);  // elsewhere: the field lets go of the keyboard
    EXPECT_EQ(s.input.focus().focus(), nullptr);
    sdl.handle(t);
    EXPECT_EQ(field->text(), "\xC3\xA9t");
}

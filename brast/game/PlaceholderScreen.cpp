/*
 * Builds a panel out of display objects: a dark translucent backdrop, a title, an optional message
 * and a centred row of buttons. Both make() forms end in build(), which scales the text, gaps and
 * buttons by one sixteenth of the height and subscribes a click listener to each button. A click
 * goes through press() to the action stored at the same index in buttons_. shown_ and
 * clickListeners_ are filled in step, so destroy() can pair them again to unsubscribe before the
 * panel leaves its parent.
 */
#include "brast/game/PlaceholderScreen.hpp"

#include <algorithm>

#include "platform/display/Shape.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/text/TextField.hpp"
#include "platform/text/TextFormat.hpp"
#include "tools/ListenerMgr.hpp"

namespace brast::game {

namespace {

constexpr const char* kGroup = "PlaceholderScreen";

std::shared_ptr<platform::TextField> label(const std::string& text, double size, std::uint32_t colour,
                                           double x, double y, double w, double h) {
    auto tf = platform::TextField::create();
    tf->setDefaultTextFormat(platform::TextFormat("_sans", size, colour, true, std::nullopt, std::nullopt,
                                                  platform::TextFormatAlign::CENTER));
    tf->setMultiline(true);
    tf->setWordWrap(true);
    tf->setSelectable(false);
    tf->setX(x);
    tf->setY(y);
    tf->setWidth(w);
    tf->setHeight(h);
    tf->setText(text);
    tf->setMouseEnabled(false);
    return tf;
}

std::shared_ptr<platform::Shape> box(double w, double h, std::uint32_t colour) {
    auto s = std::make_shared<platform::Shape>();
    s->graphics().beginFill(colour);
    s->graphics().drawRoundRect(0, 0, w, h, h / 3, h / 3);
    s->graphics().endFill();
    return s;
}

}  // namespace

std::shared_ptr<PlaceholderScreen> PlaceholderScreen::make(const std::string& screenName, int width,
                                                           int height, std::function<void()> back,
                                                           const std::string& message) {
    return make(screenName, width, height, std::vector<Button>{{"Back", std::move(back)}}, message);
}

std::shared_ptr<PlaceholderScreen> PlaceholderScreen::make(const std::string& screenName, int width,
                                                           int height, std::vector<Button> buttons,
                                                           const std::string& message) {
    auto s = std::make_shared<PlaceholderScreen>();
    s->screenName_ = screenName;
    s->message_ = message;
    s->buttons_ = std::move(buttons);
    // An empty screen name gives the display object the name "notice", while screenName() and the
    // title stay empty.
    s->setName(screenName.empty() ? "notice" : screenName);
    // The floors keep the layout from collapsing on a zero or negative size: at height 48 the unit
    // is still 3.
    s->build(std::max(width, 64), std::max(height, 48));
    return s;
}

PlaceholderScreen::~PlaceholderScreen() = default;

void PlaceholderScreen::build(int width, int height) {
    const double w = width, h = height, unit = h / 16.0;
    graphics().beginFill(0x14213d, 0.92);
    graphics().drawRect(0, 0, w, h);
    graphics().endFill();
    auto title = label(screenName_, unit * 1.2, 0xfca311, 0, unit * 3, w, unit * 2);
    title->setName(TITLE_FIELD);
    addChild(title);
    if (!message_.empty()) {
        auto msg = label(message_, unit * 0.6, 0xf5f0e1, w * 0.1, unit * 5.5, w * 0.8, unit * 5);
        msg->setName(MESSAGE_FIELD);
        addChild(msg);
    }
    const double bw = unit * 5, bh = unit * 1.6, gap = unit;
    const double n = static_cast<double>(buttons_.size());
    // Centres the row: n buttons have n - 1 gaps between them. For 800 x 480 and two buttons the
    // unit is 30, the row is 2 * 150 + 30 = 330 wide, and the buttons start at 235 and 415.
    double x = (w - (n * bw + (n - 1) * gap)) / 2;
    for (std::size_t i = 0; i < buttons_.size(); ++i, x += bw + gap) {
        const std::string& text = buttons_[i].label;
        auto up = std::make_shared<platform::Sprite>();
        up->addChild(box(bw, bh, 0x1565c0));
        up->addChild(label(text, unit * 0.8, 0xffffff, 0, bh * 0.18, bw, bh));
        auto over = std::make_shared<platform::Sprite>();
        over->addChild(box(bw, bh, 0x1e88e5));
        over->addChild(label(text, unit * 0.8, 0xffffff, 0, bh * 0.18, bw, bh));
        // One sprite serves as both the over and the down state; the last argument is a plain box
        // of the full button size.
        auto button = std::make_shared<platform::SimpleButton>(up, over, over, box(bw, bh, 0));
        button->setName(i == 0 ? std::string(BACK_BUTTON) : "btn" + std::to_string(i));
        button->setX(x);
        button->setY(unit * 12);
        addChild(button);
        // The index is captured by value, so each listener keeps its own button after the loop
        // moves on.
        auto listener = platform::makeListener([this, i](platform::Event&) { press(i); });
        tools::ListenerMgr::gI().addListener(button, platform::MouseEvent::CLICK, listener, kGroup);
        shown_.push_back(button);
        clickListeners_.push_back(listener);
    }
}

void PlaceholderScreen::press(std::size_t index) {
    // Also covers pressBack() on a screen made with an empty button list.
    if (index >= buttons_.size()) return;
    // The action may tear this screen down: run a copy of it.
    if (auto action = buttons_[index].action) action();
}

void PlaceholderScreen::destroy() {
    // Removal passes the same button, event, listener and group that build() registered.
    for (std::size_t i = 0; i < shown_.size(); ++i)
        tools::ListenerMgr::gI().removeListener(shown_[i], platform::MouseEvent::CLICK, clickListeners_[i],
                                                kGroup);
    shown_.clear();
    clickListeners_.clear();
    // Labels and the button count survive, but a later press() finds an empty action and does
    // nothing.
    for (auto& b : buttons_) b.action = nullptr;
    if (auto p = parent()) p->removeChild(this);
}

}  // namespace brast::game

/*
 * Runs the status bar shown during a replay. The constructor finds the art's parts, and init wires
 * the speed buttons, disables the next-wave button, fills in the names and starts the blink. A
 * click goes through selectSpeed, which passes the index to the replay and repaints the buttons.
 * The replay is held weakly, so the bar keeps working as a display once it is gone. All listeners
 * added here share one group, which destroy or the destructor removes.
 */
#include "brast/gui/GUIReplayBar.hpp"

#include "brast/gui/GUIResource.hpp"
#include "brast/gui/GUIResources.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/multiplayer/MultiReplayMgr.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/Event.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/text/TextField.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"

namespace brast::gui {

namespace {

std::shared_ptr<platform::TextField> valueField(const std::shared_ptr<platform::DisplayObject>& holder) {
    return holder ? GUITools::txt(GUITools::child(*holder, "mcValue")) : nullptr;
}

std::string valueText(const std::shared_ptr<platform::DisplayObject>& holder) {
    auto tf = valueField(holder);
    return tf ? tf->text() : std::string();
}

// Null when the holder, its mcValue or the text field is absent; updateOpponent then falls back to
// writing the field directly.
std::shared_ptr<tools::CachedTextClip> cacheOf(const std::shared_ptr<platform::DisplayObject>& holder) {
    auto clip = holder ? GUITools::child(*holder, "mcValue") : nullptr;
    auto tf = GUITools::txt(clip);
    return clip && tf ? std::make_shared<tools::CachedTextClip>(clip, tf) : nullptr;
}

// Gives each bar its own listener group name, so destroying one bar's group leaves the listeners
// of another bar in place.
int barSerial() {
    static int serial = 0;
    return ++serial;
}

}  // namespace

GUIReplayBar::GUIReplayBar(std::weak_ptr<multiplayer::MultiReplayMgr> replay, std::string ownName,
                           std::string opponentName)
    : AGUIStatusBar(SYMBOL),
      replay_(std::move(replay)),
      ownName_(std::move(ownName)),
      opponentName_(std::move(opponentName)),
      blinkGroup_("GUIReplayBar#" + std::to_string(barSerial())) {
    setName("replayBar");
    mcName_ = GUITools::child(*this, "mcName");
    mcName2_ = GUITools::child(*this, "mcName2");
    mcSpeedLabel_ = GUITools::child(*this, "mcSpeedLabel");
    mcReplayBlink_ = GUITools::child(*this, "mcReplayBlink");
    mcLives2_ = GUITools::child(*this, "mcLives2");
    mcResources2_ = GUITools::childAs<GUIResources>(*this, "mcResources2");
    for (const auto& passive : {mcName_, mcName2_, mcSpeedLabel_, mcReplayBlink_, mcLives2_,
                                std::static_pointer_cast<platform::DisplayObject>(mcResources2_)})
        if (passive) tools::Tools::disableMouseTree(*passive);
}

// Covers a bar released without destroy; the listeners must not stay registered under its group.
GUIReplayBar::~GUIReplayBar() {
    tools::ListenerMgr::gI().destroyGroup(blinkGroup_);
}

void GUIReplayBar::init(std::shared_ptr<platform::DisplayObjectContainer> chatPanel, bool hideChat) {
    AGUIStatusBar::init(std::move(chatPanel), hideChat);
    auto& lm = tools::ListenerMgr::gI();
    // The listeners capture a weak pointer, because a strong one stored in speedClicks_ or
    // onFrame_ would make the bar own itself. Taking it needs a bar already held by a shared
    // pointer, which is why this happens in init and not in the constructor.
    std::weak_ptr<GUIReplayBar> weak = std::static_pointer_cast<GUIReplayBar>(sharedFromThis());
    // 1. The speed buttons, up to the first one missing.
    if (auto row = GUITools::child(*this, "mcSpeed")) {
        for (int i = 0;; ++i) {
            auto button = GUITools::child(*row, "mcSpeed" + std::to_string(i));
            // Buttons need consecutive numbers: with mcSpeed0, mcSpeed1 and mcSpeed3 in the art,
            // only the first two are wired.
            if (!button) break;
            speeds_.push_back(button);
            // Movie clip frames count from 1, so button 0 stops on frame 1 and shows its own
            // speed's picture.
            if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(button)) clip->gotoAndStop(i + 1);
            if (auto s = std::dynamic_pointer_cast<platform::Sprite>(button)) {
                s->setButtonMode(true);
                s->setUseHandCursor(true);
            }
            auto click = platform::makeListener([weak, i](platform::Event&) {
                if (auto me = weak.lock()) me->selectSpeed(i);
            });
            speedClicks_.push_back(click);
            lm.addListener(button, platform::MouseEvent::CLICK, click, blinkGroup_);
        }
    }
    // 2. No next wave during a replay.
    if (const auto& next = btnNextWave()) {
        next->setColorTransform(darkFilter());
        // The button and its children are switched off separately, since disabling the button
        // alone would still let its children take clicks.
        if (auto s = std::dynamic_pointer_cast<platform::InteractiveObject>(next)) s->setMouseEnabled(false);
        if (auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(next))
            c->setMouseChildren(false);
    }
    // 3. and 4. The label and the names.
    if (auto tf = GUITools::txt(mcSpeedLabel_))
        tf->setText(i18n::I18n::tr("_REPLAY_SPEED__", "Replay speed"));
    if (auto tf = valueField(mcName_)) tf->setText(ownName_);
    if (auto tf = valueField(mcName2_)) tf->setText(opponentName_);
    lives2Cache_ = cacheOf(mcLives2_);
    gold2Cache_ = cacheOf(mcResources2_ && mcResources2_->mcGold()
                              ? std::static_pointer_cast<platform::DisplayObject>(mcResources2_->mcGold())
                              : nullptr);
    // 5. The blink and the speed in use.
    onFrame_ = platform::makeListener([weak](platform::Event&) {
        if (auto me = weak.lock()) me->onFrame();
    });
    lm.addListener(std::static_pointer_cast<platform::EventDispatcher>(sharedFromThis()),
                   platform::Event::ENTER_FRAME, onFrame_, blinkGroup_);
    auto replay = replay_.lock();
    // Starts from the speed the replay already runs at; index 1 is highlighted when the replay is
    // gone.
    selected_ = replay ? replay->speedIndex() : 1;
    showSelected();
}

// Can also be called before init: the caches are still empty then, and the values go into the
// plain text fields.
void GUIReplayBar::updateOpponent(int lives, int gold) {
    const std::string l = std::to_string(lives), g = std::to_string(gold);
    if (lives2Cache_) {
        lives2Cache_->setText(l);
    } else if (auto tf = valueField(mcLives2_)) {
        tf->setText(l);
    }
    if (gold2Cache_) {
        gold2Cache_->setText(g);
    } else if (mcResources2_ && mcResources2_->mcGold()) {
        if (auto tf = valueField(mcResources2_->mcGold())) tf->setText(g);
    }
}

void GUIReplayBar::selectSpeed(int index) {
    // An index without a button is ignored, so neither the replay nor the highlight changes.
    if (index < 0 || index >= static_cast<int>(speeds_.size())) return;
    selected_ = index;
    // If the replay has ended, only the highlight moves.
    if (auto replay = replay_.lock()) replay->setSpeedIndex(index);
    showSelected();
}

void GUIReplayBar::showSelected() {
    // The offsets are added to each colour channel: with 30, a channel of 100 becomes 130 on the
    // selected button and 70 on the others. Alpha is unchanged.
    static const platform::ColorTransform bright(1, 1, 1, 1, SPEED_OFFSET, SPEED_OFFSET, SPEED_OFFSET, 0);
    static const platform::ColorTransform dull(1, 1, 1, 1, -SPEED_OFFSET, -SPEED_OFFSET, -SPEED_OFFSET, 0);
    for (std::size_t k = 0; k < speeds_.size(); ++k)
        speeds_[k]->setColorTransform(static_cast<int>(k) == selected_ ? bright : dull);
}

void GUIReplayBar::onFrame() {
    // The count has to exceed the period, so with a period of 10 the sign toggles on each 11th
    // frame.
    if (++frames_ > BLINK_PERIOD) {
        frames_ = 0;
        if (mcReplayBlink_) mcReplayBlink_->setVisible(!mcReplayBlink_->visible());
    }
}

bool GUIReplayBar::blinkShown() const {
    return mcReplayBlink_ && mcReplayBlink_->visible();
}

std::string GUIReplayBar::nameText() const {
    return valueText(mcName_);
}

std::string GUIReplayBar::opponentNameText() const {
    return valueText(mcName2_);
}

std::string GUIReplayBar::opponentLivesText() const {
    // Reads the field behind the cached bitmap, the same place updateOpponent writes through when
    // a cache exists.
    if (lives2Cache_ && lives2Cache_->tf()) return lives2Cache_->tf()->text();
    return valueText(mcLives2_);
}

std::string GUIReplayBar::opponentGoldText() const {
    if (gold2Cache_ && gold2Cache_->tf()) return gold2Cache_->tf()->text();
    return mcResources2_ && mcResources2_->mcGold() ? valueText(mcResources2_->mcGold()) : std::string();
}

std::string GUIReplayBar::speedLabelText() const {
    auto tf = GUITools::txt(mcSpeedLabel_);
    return tf ? tf->text() : std::string();
}

void GUIReplayBar::destroy() {
    // A second call returns here, so the base class is torn down once through this method.
    if (barDestroyed_) return;
    barDestroyed_ = true;
    // The listeners go first, so no click or frame event reaches the bar while its caches are
    // being destroyed.
    tools::ListenerMgr::gI().destroyGroup(blinkGroup_);
    speedClicks_.clear();
    for (auto* cache : {&lives2Cache_, &gold2Cache_})
        if (*cache) {
            (*cache)->destroy();
            cache->reset();
        }
    AGUIStatusBar::destroy();
}

}  // namespace brast::gui

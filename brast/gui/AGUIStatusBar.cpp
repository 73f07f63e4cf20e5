/*
 * Runs the bottom bar: finds the art's clips by name, places the bar, writes the counters and
 * answers the menu and chat buttons. The constructor only collects the clips; init() expects the
 * bar to be in its parent already, because its place and the chat's container come from there. The
 * update methods write through writeText(), which uses a cached bitmap when there is one and the
 * plain text field otherwise. In a match with a chat panel the bar also becomes the active one,
 * held in a raw static pointer that destroy() and the destructor clear.
 */
#include "brast/gui/AGUIStatusBar.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/game/LvlD.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/gui/GUIResource.hpp"
#include "brast/gui/GUIResources.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupIngameMenu.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/APlayer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

using platform::DisplayObject;
using tools::ListenerMgr;
using utils::Rounding;

namespace {
// Gives each bar its own listener group, so that destroying one bar does not remove the listeners
// of another.
int nextBarSerial() {
    static int serial = 0;
    return ++serial;
}

std::shared_ptr<DisplayObject> valueClip(const std::shared_ptr<DisplayObject>& holder) {
    return holder ? GUITools::child(*holder, "mcValue") : nullptr;
}
}  // namespace

AGUIStatusBar::AGUIStatusBar(const std::string& symbol)
    : group_("AGUIStatusBar#" + std::to_string(nextBarSerial())) {
    setName("actionBar");
    GUITools::populate(*this, symbol);
    btnNextWave_ = GUITools::child(*this, "btnNextWave");
    resourcesDisplay_ = GUITools::childAs<GUIResources>(*this, "resourcesDisplay");
    mcLives_ = GUITools::child(*this, "mcLives");
    mcWaves_ = GUITools::child(*this, "mcWaves");
    mcBg_ = GUITools::child(*this, "mcBg");
    btnMenu_ = GUITools::child(*this, "btnMenu");
    balanceBar_ = GUITools::child(*this, "balanceBar");
    mcConstructionTimer_ = GUITools::child(*this, "mcConstructionTimer");
    btnChat_ = GUITools::child(*this, "btnChat");
    for (const auto& passive : {mcBg_, mcLives_, mcWaves_, mcConstructionTimer_})
        if (passive) tools::Tools::disableMouseTree(*passive);
}

// The static pointer does not own the bar, so it must not outlive it. The comparison matters: a
// newer bar may already have taken the place, and that entry must stay.
AGUIStatusBar::~AGUIStatusBar() {
    if (activeStatusBar_ == this) activeStatusBar_ = nullptr;
}

const platform::ColorTransform& AGUIStatusBar::darkFilter() {
    static const platform::ColorTransform dark(0.4, 0.4, 0.4, 1);
    return dark;
}

const platform::ColorTransform& AGUIStatusBar::neutralFilter() {
    static const platform::ColorTransform neutral;
    return neutral;
}

std::shared_ptr<DisplayObject> AGUIStatusBar::goldHolder() const {
    auto gold = resourcesDisplay_ ? resourcesDisplay_->mcGold() : nullptr;
    return gold ? std::static_pointer_cast<DisplayObject>(gold) : nullptr;
}

void AGUIStatusBar::init(std::shared_ptr<platform::DisplayObjectContainer> panel, bool hideChat) {
    auto& lm = ListenerMgr::gI();
    std::weak_ptr<AGUIStatusBar> weakSelf = std::static_pointer_cast<AGUIStatusBar>(sharedFromThis());
    // 1. The chat of a match.
    auto* game = game::AGameContent::getCurrent();
    isMulti_ = game && game->multiplayer();
    if (auto* p = parent())
        container_ = std::static_pointer_cast<platform::DisplayObjectContainer>(p->sharedFromThis());
    if (isMulti_ && panel) {
        activeStatusBar_ = this;
        chatPanel_ = std::move(panel);
        talkZone_ = GUITools::child(*chatPanel_, "mcTalkZone");
        if (hideChat) {
            showChat(false);
        } else if (chatPanel_->parent()) {
            if (auto box = container_.lock()) box->addChild(chatPanel_);
        }
        if (btnChat_) {
            if (auto s = std::dynamic_pointer_cast<platform::Sprite>(btnChat_)) s->setUseHandCursor(true);
            onChat_ = platform::makeListener([weakSelf](platform::Event&) {
                if (auto me = weakSelf.lock()) me->onChatClick();
            });
            lm.addListenerReplace(btnChat_, platform::MouseEvent::CLICK, onChat_, group_);
        }
        if (mcWaves_)
            mcWaves_->setX(mcWaves_->x() + Rounding::round(MULTI_WAVES_SHIFT *
                                                           tools::system::ScreenInfo::designWidth / 2048.0));
    } else if (btnChat_) {
        GUITools::destroyChild(btnChat_);
        btnChat_.reset();
    }
    // 2. Centred at the bottom of the visible area.
    if (auto* p = parent()) {
        // The art's origin lands on the lower edge of the visible area: with a centre of (512,
        // 384), a visible height of 768 and a bar 800 wide, x is 112 and y is 768.
        const auto centre = GUITools::stageCentreIn(*p);
        const double bottom = centre.y + GUITools::visibleHeightIn(*p) / 2;
        setX(Rounding::round(centre.x - width() / 2));
        setY(Rounding::round(bottom));
    }
    // Taken after placing, since both values derive from y. With y 768, a height of 100 and a
    // layoutScale of 0.5, closedY_ is 768 + 100 + 10 = 878.
    openY_ = static_cast<int>(y());
    closedY_ = openY_ +
               static_cast<int>(Rounding::round(height() + CLOSED_MARGIN * lvld::AMapContainer::layoutScale));
    // 3. The menu button and the counters.
    if (btnMenu_) {
        onMenu_ = platform::makeListener([weakSelf](platform::Event&) {
            if (auto me = weakSelf.lock()) me->onMenuClick();
        });
        lm.addListenerReplace(btnMenu_, platform::MouseEvent::CLICK, onMenu_, group_);
    }
    // On the first init() the caches do not exist yet, so these calls write straight into the
    // fields, and each cache is then made from a field that holds its text. Gold is written later,
    // by updateResources().
    updateLivesLeft();
    updateWave();
    auto cacheOf =
        [](const std::shared_ptr<DisplayObject>& holder) -> std::shared_ptr<tools::CachedTextClip> {
        auto clip = valueClip(holder);
        auto tf = GUITools::txt(clip);
        if (!clip || !tf) return nullptr;
        return std::make_shared<tools::CachedTextClip>(clip, tf);
    };
    goldCache_ = cacheOf(goldHolder());
    livesCache_ = cacheOf(mcLives_);
    waveCache_ = cacheOf(mcWaves_);
    // 4. The menu button sticks to the root's left edge.
    if (btnMenu_) {
        // Runs after the bar has its final x, as the bounds are measured in the root. With a left
        // edge at 37 the button's x changes by -38: the rounded edge plus one pixel.
        if (auto root = GUITools::appRoot()) {
            const auto b = btnMenu_->getBounds(root.get());
            btnMenu_->setX(btnMenu_->x() - (Rounding::round(b.left()) + 1));
        }
    }
}

void AGUIStatusBar::writeText(const std::shared_ptr<tools::CachedTextClip>& cached,
                              const std::shared_ptr<DisplayObject>& holder, const std::string& text) {
    if (cached) {
        cached->setText(text);
        return;
    }
    if (auto tf = GUITools::txt(valueClip(holder))) tf->setText(text);
}

std::string AGUIStatusBar::textOf(const std::shared_ptr<tools::CachedTextClip>& cached,
                                  const std::shared_ptr<DisplayObject>& holder) {
    if (cached && cached->tf()) return cached->tf()->text();
    auto tf = GUITools::txt(valueClip(holder));
    return tf ? tf->text() : std::string();
}

void AGUIStatusBar::updateLivesLeft() {
    auto* game = game::AGameContent::getCurrent();
    if (!game || !game->lvlMg()) return;
    writeText(livesCache_, mcLives_, std::to_string(game->lvlMg()->livesLeft()));
}

void AGUIStatusBar::updateWave() {
    auto* game = game::AGameContent::getCurrent();
    if (!game || !game->lvlMg()) return;
    const auto& m = *game->lvlMg();
    // currentWave() counts from 0: wave 0 of 10 shows as "1/10", and in a match, where the total
    // is left out, as "1".
    const std::string n = std::to_string(m.currentWave() + 1);
    writeText(waveCache_, mcWaves_, isMulti_ ? n : n + "/" + std::to_string(m.nbWaves()));
}

void AGUIStatusBar::updateResources(const lvld::APlayer& player, bool refreshPrices) {
    (void)refreshPrices;
    // The counter called gold shows the player's wood(). refreshPrices has no effect here; it is
    // there for overrides.
    writeText(goldCache_, goldHolder(), std::to_string(player.wood()));
}

std::string AGUIStatusBar::goldText() const {
    return textOf(goldCache_, goldHolder());
}
std::string AGUIStatusBar::livesText() const {
    return textOf(livesCache_, mcLives_);
}
std::string AGUIStatusBar::waveText() const {
    return textOf(waveCache_, mcWaves_);
}

// Three states result: panel with talk zone (takes the mouse), panel alone (shown, but mouse input
// is off), and hidden. Hiding removes the talk zone too, so a later show without withTalkZone
// gives the panel alone.
void AGUIStatusBar::showChat(bool show, bool withTalkZone) {
    if (!chatPanel_) return;
    auto box = container_.lock();
    const auto& talkZone = talkZone_;
    if (show) {
        if (box) box->addChild(chatPanel_);
    } else if (chatPanel_->parent()) {
        chatPanel_->parent()->removeChild(chatPanel_.get());
    }
    if (talkZone && (withTalkZone || !show)) {
        if (show)
            chatPanel_->addChild(talkZone);
        else if (talkZone->parent())
            talkZone->parent()->removeChild(talkZone.get());
    }
    const bool talking = show && talkZone && talkZone->parent();
    // Without a talk zone on show nothing may keep the focus, or typing could still go to a field
    // that is off the screen.
    if (!show || !talking)
        if (auto* st = stage()) st->setFocus(nullptr);
    chatPanel_->setMouseEnabled(talking);
    chatPanel_->setMouseChildren(talking);
}

void AGUIStatusBar::onChatClick() {
    if (!chatPanel_) return;
    // A panel shown without its talk zone counts as hidden, so the first click opens it fully and
    // the next one closes it.
    const bool hidden = !chatPanel_->stage() || (talkZone_ && !talkZone_->stage());
    showChat(hidden);
}

void AGUIStatusBar::onMenuClick() {
    auto* game = game::AGameContent::getCurrent();
    // Only a solo game is paused here; a match is not, and the menu learns which of the two it is
    // from its first argument.
    if (!isMulti_ && game && game->lvlD()) game->lvlD()->switchPause(true);
    auto menu = std::make_shared<PopupIngameMenu>();
    std::shared_ptr<platform::DisplayObjectContainer> box = container_.lock();
    if (!box && parent())
        box = std::static_pointer_cast<platform::DisplayObjectContainer>(parent()->sharedFromThis());
    menu->init(!isMulti_, box);
    GUITools::playSound("_clickbtn");
}

void AGUIStatusBar::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    for (auto* cache : {&goldCache_, &livesCache_, &waveCache_}) {
        if (*cache) (*cache)->destroy();
        cache->reset();
    }
    ListenerMgr::gI().destroyGroup(group_);
    if (activeStatusBar_ == this) activeStatusBar_ = nullptr;
    chatPanel_.reset();
    talkZone_.reset();
    container_.reset();
    // Last, because the parent may hold the last reference: after this line no member may be
    // touched.
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace brast::gui

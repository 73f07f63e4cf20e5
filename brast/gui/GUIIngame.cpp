/*
 * Ties the battle to the parts of the HUD on screen. The constructor finds the parts by name in
 * the art, and init() starts them and installs the hooks through which the battle reaches the HUD:
 * input on or off, ballista shown or hidden, and the target of the flying coins. Each update goes
 * to the IngameHud base and, where the status bar shows the value, on to the bar. Those hooks live
 * in shared state, so destroy() has to clear them; destroyed_ makes late calls harmless.
 */
#include "brast/gui/GUIIngame.hpp"

#include <stdexcept>

#include "brast/game/AGameContent.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/LvlD.hpp"
#include "brast/gui/AGUIStatusBar.hpp"
#include "brast/gui/AOverIgBtn.hpp"
#include "brast/gui/GUIActionBar.hpp"
#include "brast/gui/GUINextWaveBubble.hpp"
#include "brast/gui/GUIResource.hpp"
#include "brast/gui/GUIResources.hpp"
#include "brast/gui/GUIToast.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/GUITowerMenu.hpp"
#include "brast/gui/chat/ChatPanelA.hpp"
#include "brast/lvld/sprites/HudLink.hpp"
#include "brast/lvld/sprites/ballista/ABaseShooter.hpp"
#include "brast/lvld/sprites/effects/GoldGain.hpp"
#include "brast/lvld/sprites/towers/ATower.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/ListenerMgr.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

using lvld::sprites::ballista::ABaseShooter;
using tools::ListenerMgr;

// A running game answers for itself. GameLinks is asked only while there is none, and an unset
// hook counts as no match.
bool GUIIngame::inMatch() {
    if (auto* game = game::AGameContent::getCurrent()) return game->multiplayer();
    const auto& links = game::GameLinks::get();
    return links.hasCurrentMatch && links.hasCurrentMatch();
}

// Also null when the running game's gui is another kind of HUD.
GUIIngame* GUIIngame::gI() {
    auto* game = game::AGameContent::getCurrent();
    return game ? dynamic_cast<GUIIngame*>(game->getGui().get()) : nullptr;
}

GUIIngame::GUIIngame() {
    // One per map: the map being played has its HUD already.
    if (gI()) throw std::logic_error("singleton");
    GUITools::populate(*this, SYMBOL);
    setName("GUIIngame");
    setMouseEnabled(false);
    actionBar_ = GUITools::childAs<AGUIStatusBar>(*this, "actionBar");
    toast_ = GUITools::childAs<GUIToast>(*this, "toast");
    mcBaliste_ = GUITools::child(*this, "mcBaliste");
    chatPanel_ = GUITools::childAs<platform::DisplayObjectContainer>(*this, "chatPanel");
    balanceBar_ = GUITools::child(*this, "balanceBar");
    // The balance bar may sit inside the status bar instead of directly on the HUD.
    if (!balanceBar_ && actionBar_) balanceBar_ = actionBar_->balanceBar();
    if (!inMatch()) {
        if (chatPanel_) GUITools::destroyChild(chatPanel_);
        if (balanceBar_) GUITools::destroyChild(balanceBar_);
        chatPanel_.reset();
        balanceBar_.reset();
    }
}

GUIIngame::~GUIIngame() = default;

// Needs a HUD already held by a shared_ptr, since the coin target and the hooks are made from
// sharedFromThis().
void GUIIngame::init() {
    IngameHud::init();
    if (actionBar_) actionBar_->init(chatPanel_);
    if (toast_) toast_->init();
    // The ballista button at the right edge of the visible area, hidden until the map asks for it.
    if (mcBaliste_) {
        // The right edge in the HUD's own units, with 2048 used when there is no stage. For an
        // edge at 2400 and a button 180 wide, x becomes 2220.
        double right = 2048;
        if (auto* st = stage()) right = globalToLocal({static_cast<double>(st->stageWidth()), 0}).x;
        mcBaliste_->setX(utils::Rounding::round(right - mcBaliste_->width()));
        if (auto s = std::dynamic_pointer_cast<platform::Sprite>(mcBaliste_)) s->setUseHandCursor(true);
        // This listener captures the HUD directly, unlike the weak hooks below, so it must be gone
        // before the HUD is: destroy() drops the whole group.
        onBallistaPress_ = platform::makeListener([this](platform::Event&) { onBallistaPress(); });
        ListenerMgr::gI().addListenerReplace(mcBaliste_, platform::MouseEvent::MOUSE_DOWN, onBallistaPress_,
                                             group_);
        // The button only leaves the display: mcBaliste_ still holds it, and followBallista() adds
        // it back.
        if (auto* p = mcBaliste_->parent()) p->removeChild(mcBaliste_.get());
    }
    // The flying coins aim at the gold counter's icon.
    auto self = std::static_pointer_cast<platform::DisplayObjectContainer>(sharedFromThis());
    if (auto resources = actionBar_ ? actionBar_->resourcesDisplay() : nullptr)
        if (auto gold = resources->mcGold())
            lvld::sprites::effects::GoldGain::setCounter(self, gold->mcIcon());
    // A tower carried to another cell turns the HUD's input off while it is carried.
    const std::weak_ptr<GUIIngame> hud = std::static_pointer_cast<GUIIngame>(sharedFromThis());
    // The hook sits in shared state that can outlive this HUD, hence the weak pointer and the test
    // of destroyed_.
    lvld::sprites::HudLink::get().setInput = [hud](bool on) {
        if (auto me = hud.lock(); me && !me->destroyed_) me->setInputEnabled(on);
    };
    // The ballista button follows the ballistae being shown or hidden.
    ABaseShooter::battleState().onShownChanged = [hud] {
        if (auto me = hud.lock(); me && !me->destroyed_) me->followBallista();
    };
    if (auto* game = game::AGameContent::getCurrent())
        if (auto player = game->lvlD() ? game->lvlD()->currentPlayer() : nullptr)
            updateResources(*player, false);
}

// The new panel takes over the position and the name of the one it replaces. A working panel is
// ended by its own destroy(), plain art by destroyChild().
void GUIIngame::setChatPanel(std::shared_ptr<chat::ChatPanelA> panel) {
    if (!panel || destroyed_ || !inMatch()) return;
    if (chatPanel_) {
        panel->setX(chatPanel_->x());
        panel->setY(chatPanel_->y());
        if (auto old = std::dynamic_pointer_cast<chat::AChatPanel>(chatPanel_))
            old->destroy();
        else
            GUITools::destroyChild(chatPanel_);
    }
    panel->setName("chatPanel");
    chatPanel_ = panel;
    // The panel is added before init(), so that it has its parent when it starts, and is handed to
    // the bar only once it is set up.
    addChild(panel);
    panel->init();
    if (!actionBar_) return;
    actionBar_->attachChat(panel);
    // Weak, so that the callbacks stored in the panel do not keep the bar alive.
    std::weak_ptr<AGUIStatusBar> bar = actionBar_;
    panel->showChat = [bar](bool show, bool withInput) {
        if (auto b = bar.lock()) b->showChat(show, withInput);
    };
    panel->toggleChat = [bar] {
        if (auto b = bar.lock()) b->toggleChat();
    };
}

void GUIIngame::onBallistaPress() {
    if (auto first = ABaseShooter::getFirst()) first->startAiming();
}

bool GUIIngame::ballistaButtonOn() const {
    return mcBaliste_ && mcBaliste_->parent() == this;
}

void GUIIngame::showBallistaButton(bool show) {
    IngameHud::showBallistaButton(show);
    // The wish is remembered because the ballista may appear or be hidden later; followBallista()
    // weighs it again on each change.
    ballistaWanted_ = show;
    followBallista();
}

void GUIIngame::followBallista() {
    if (!mcBaliste_ || destroyed_) return;
    auto first = ABaseShooter::getFirst();
    // For example, when the button is asked for while the ballista's clip is hidden, it stays off
    // until onShownChanged fires with the clip visible.
    const bool on = ballistaWanted_ && first && first->content() && first->content()->visible();
    // Adding the button only when it is absent leaves its depth alone on repeated calls.
    if (on && !ballistaButtonOn())
        addChild(mcBaliste_);
    else if (!on && mcBaliste_->parent())
        mcBaliste_->parent()->removeChild(mcBaliste_.get());
}

void GUIIngame::setInputEnabled(bool on) {
    IngameHud::setInputEnabled(on);
    // The HUD itself has taken no mouse input since the constructor, so shutting off its children
    // makes all of it deaf.
    setMouseChildren(on);
    if (actionBar_) actionBar_->setMouseChildren(on);
}

void GUIIngame::updateLivesLeft(int lives) {
    IngameHud::updateLivesLeft(lives);
    if (actionBar_) actionBar_->updateLivesLeft();
}

void GUIIngame::updateGold(int gold) {
    IngameHud::updateGold(gold);
}

void GUIIngame::updateResources(const lvld::APlayer& player, bool refreshPrices) {
    IngameHud::updateResources(player, refreshPrices);
    if (actionBar_) actionBar_->updateResources(player, refreshPrices);
}

void GUIIngame::updateWave() {
    IngameHud::updateWave();
    if (actionBar_) actionBar_->updateWave();
}

void GUIIngame::destroy() {
    if (destroyed_) return;
    // Set before the teardown, so that a call arriving during it, such as followBallista() or
    // setChatPanel(), returns at once.
    destroyed_ = true;
    ListenerMgr::gI().destroyGroup(group_);
    // The shared hooks are cleared without checking whose they are, so this must run before the
    // next map's HUD runs init().
    lvld::sprites::HudLink::get().setInput = nullptr;
    ABaseShooter::battleState().onShownChanged = nullptr;
    lvld::sprites::effects::GoldGain::reset();
    GUITowerMenu::destroyAll();
    if (actionBar_) actionBar_->destroy();
    if (balanceBar_) GUITools::destroyChild(balanceBar_);
    if (auto panel = std::dynamic_pointer_cast<chat::AChatPanel>(chatPanel_))
        panel->destroy();
    else if (chatPanel_)
        GUITools::destroyChild(chatPanel_);
    if (toast_) toast_->destroy();
    actionBar_.reset();
    balanceBar_.reset();
    chatPanel_.reset();
    toast_.reset();
    mcBaliste_.reset();
    IngameHud::destroy();
}

void GUIIngame::destroyPaths() {
    IngameHud::destroyPaths();
    // Only a GUIActionBar has paths to destroy; with another status bar this step is skipped.
    if (auto* bar = dynamic_cast<GUIActionBar*>(actionBar_.get())) bar->destroyPaths();
}

void GUIIngame::destroyOverlayButtons() {
    IngameHud::destroyOverlayButtons();
    AOverIgBtn::destroyAllInstances();
    GUINextWaveBubble::destroyAllInstances();
}

// False too when the status bar is missing or is not a GUIActionBar.
bool GUIIngame::pathPreviewOn() const {
    const auto* bar = dynamic_cast<const GUIActionBar*>(actionBar_.get());
    return bar && bar->isPathShown();
}

}  // namespace brast::gui

/*
 * Swaps the game's HUD for a replay bar and back. showBar builds a holder at the HUD's place,
 * hides the HUD and fills the bar; hideBar undoes this and is also run by the destructor. The game
 * is held weakly, so each step that needs it first checks that it still exists.
 */
#include "brast/gui/GUIReplayScreen.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/game/IngameHud.hpp"
#include "brast/game/LvlD.hpp"
#include "brast/gui/GUIIngame.hpp"
#include "brast/gui/GUIReplayBar.hpp"
#include "brast/gui/GUITowerMenu.hpp"
#include "brast/gui/PopupIngameMenu.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/multiplayer/MultiReplayMgr.hpp"
#include "platform/display/Sprite.hpp"

namespace brast::gui {

GUIReplayScreen::GUIReplayScreen(std::weak_ptr<game::AGameContent> game, std::string ownName,
                                 std::string opponentName)
    : game_(std::move(game)), ownName_(std::move(ownName)), opponentName_(std::move(opponentName)) {}

GUIReplayScreen::~GUIReplayScreen() {
    hideBar();
}

void GUIReplayScreen::lockTowerMenu(bool locked) {
    // The lock is the replayed map's own.
    auto game = game_.lock();
    if (!game || !game->battle()) return;
    // The scope object makes this battle the current one until the function returns, so the lock
    // and the removal below both apply to it.
    const lvld::Battle::Scope inBattle(*game->battle());
    GUITowerMenu::setReplayLock(locked);
    if (locked) GUITowerMenu::remove();
}

void GUIReplayScreen::closePauseMenu() {
    if (auto* menu = PopupIngameMenu::gI(); menu && !menu->isDestroyed()) menu->destroy();
}

void GUIReplayScreen::showBar(multiplayer::MultiReplayMgr& replay, int opponentLives, int opponentGold) {
    // Must come before the HUD's visibility is read: with a bar still up, the HUD is hidden, and
    // false would be stored as the state to restore.
    hideBar();
    auto game = game_.lock();
    if (!game) return;
    const auto& hud = game->getGui();
    // The bar stands where the HUD stands, in its scale.
    holder_ = std::make_shared<platform::Sprite>();
    holder_->setName("replayBarHolder");
    if (hud) {
        holder_->setX(hud->x());
        holder_->setY(hud->y());
        holder_->setScaleX(hud->scaleX());
        holder_->setScaleY(hud->scaleY());
        hudWasVisible_ = hud->visible();
        hud->setVisible(false);
    }
    game->addChild(holder_);
    bar_ = std::make_shared<GUIReplayBar>(
        std::static_pointer_cast<multiplayer::MultiReplayMgr>(replay.shared_from_this()), ownName_,
        opponentName_);
    holder_->addChild(bar_);
    auto* ingame = GUIIngame::gI();
    // The bar is already on the display list here, and init comes before the values because it
    // creates the cached text they are drawn with.
    bar_->init(ingame ? ingame->chatPanel() : nullptr, false);
    if (auto clock = game->lvlD(); clock && clock->currentPlayer())
        bar_->updateResources(*clock->currentPlayer(), false);
    bar_->updateOpponent(opponentLives, opponentGold);
}

void GUIReplayScreen::hideBar() {
    if (bar_) {
        bar_->destroy();
        if (auto* p = bar_->parent()) p->removeChild(bar_.get());
        bar_.reset();
    }
    if (holder_) {
        if (auto* p = holder_->parent()) p->removeChild(holder_.get());
        holder_.reset();
        // Inside the holder check, so calling hideBar with nothing shown leaves the HUD's
        // visibility alone.
        if (auto game = game_.lock(); game && game->getGui()) game->getGui()->setVisible(hudWasVisible_);
    }
}

}  // namespace brast::gui

/*
 * Turns a press on a build or spell button into the drag of a ghost unit over the map and, on
 * release, into a placed unit. init() binds either the press or the locked press; onPress() ends
 * other drags and calls startGhost(), which adds the frame, release and roll-out listeners.
 * onRelease() hands on to onDrop(), whose checks lead to place() or to a cancelled drag. Both
 * outcomes go through endSelection(), which sends END_SELECTION on the global bus, and each
 * unlocked button answers with stopDrag(). The HUD is reached through the optional callbacks in
 * links().
 */
#include "brast/gui/AGUITowerSpellButton.hpp"

#include "brast/rules/BattleParts.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/sprites/ACellSprite.hpp"
#include "brast/lvld/sprites/ASprite.hpp"
#include "brast/lvld/sprites/spells/ASpell.hpp"
#include "brast/lvld/sprites/towers/ATower.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/text/TextField.hpp"
#include "tools/Assert.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "tools/system/DeviceInfo.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace brast::gui {

namespace {
tools::ListenerMgr& lm() {
    return tools::ListenerMgr::gI();
}
}  // namespace

AGUITowerSpellButton::AGUITowerSpellButton() = default;
AGUITowerSpellButton::~AGUITowerSpellButton() = default;

void AGUITowerSpellButton::bindButtonArt() {
    bindArt();
    btn_ = GUITools::childAs<platform::SimpleButton>(*this, "btn");
    unavailable_ = GUITools::child(*this, "mcUnavailable");
    lock_ = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcLock");
    if (unavailable_) {
        // Neither overlay may take the mouse here, or it could swallow the press meant for btn_;
        // init() gives the mouse back to the lock when the player's level is too low.
        tools::Tools::disableMouseTree(*unavailable_);
        if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(unavailable_)) clip->gotoAndStop(1);
    }
    if (lock_) tools::Tools::disableMouseTree(*lock_);
}

std::shared_ptr<lvld::APlayer> AGUITowerSpellButton::currentPlayer() {
    auto* clock = lvld::ALvlD::getCurrent();
    return clock ? clock->currentPlayer() : nullptr;
}

std::shared_ptr<platform::Stage> AGUITowerSpellButton::currentStage() {
    auto* rt = platform::Runtime::current();
    return rt ? rt->stagePtr() : nullptr;
}

std::shared_ptr<platform::EventDispatcher> AGUITowerSpellButton::dropLayer() {
    // The layer that holds the map being played (the HUD stands in it too), else the stage.
    if (auto* game = game::AGameContent::getCurrent(); game && game->parent())
        return std::static_pointer_cast<platform::EventDispatcher>(game->parent()->shared_from_this());
    return currentStage();
}

void AGUITowerSpellButton::init(int requiredLevel) {
    requiredLevel_ = requiredLevel;
    const auto player = currentPlayer();
    // No player counts as level 0: a required level of 0 leaves the button open, 1 or more locks
    // it.
    levelLocked_ = (player ? player->level() : 0) < requiredLevel_;
    // Listeners hold the button weakly, so they neither keep it alive nor call it once it is gone.
    std::weak_ptr<platform::EventDispatcher> self = weak_from_this();
    auto call = [self](void (AGUITowerSpellButton::*fn)()) {
        return platform::makeListener([self, fn](platform::Event&) {
            if (auto me = std::static_pointer_cast<AGUITowerSpellButton>(self.lock())) ((*me).*fn)();
        });
    };
    if (!levelLocked_) {
        pressListener_ = call(&AGUITowerSpellButton::onPress);
        endSelectionListener_ = call(&AGUITowerSpellButton::onEndSelection);
        if (btn_) lm().addListener(btn_, platform::MouseEvent::MOUSE_DOWN, pressListener_, group_);
        // The bus carries the end of any button's selection, not just this one's: that is how
        // starting one drag stops another.
        lm().addListener(tools::GlobalEventBus::gI(), END_SELECTION, endSelectionListener_, group_);
        if (lock_) {
            if (mapLocked) {
                if (auto field = GUITools::txt(GUITools::child(*lock_, "mcValue"))) field->setText("");
                lock_->setVisible(true);
            } else {
                tools::Tools::destroyDO(lock_);
                lock_.reset();
            }
        }
    } else {
        if (lock_) {
            if (auto field = GUITools::txt(GUITools::child(*lock_, "mcValue")))
                field->setText(std::to_string(requiredLevel_));
            lock_->setVisible(true);
        }
        lockedPressListener_ = call(&AGUITowerSpellButton::onLockedPress);
        lm().addListener(this, platform::MouseEvent::MOUSE_DOWN, lockedPressListener_, group_);
        // The lock takes the press for the whole button.
        if (lock_) {
            // Undoes for the lock what bindButtonArt() switched off. With its children off, the
            // lock itself is the target, and the press bubbles up to the listener on this button.
            lock_->setMouseEnabled(true);
            lock_->setMouseChildren(false);
        }
    }
    bound_ = true;
}

void AGUITowerSpellButton::setContent(const std::shared_ptr<platform::DisplayObject>& /*clip*/) {
    // The unit's own clip is not shown: a build button shows its thumbnail, a spell button its art.
    destroyContent();
    const auto player = currentPlayer();
    refreshState(player.get(), true);
}

void AGUITowerSpellButton::useThumbnail(const std::shared_ptr<platform::DisplayObject>& thumbnail) {
    auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(thumbnail);
    if (!box || !icon_) return;
    destroyContent();
    while (box->numChildren() > 0) icon_->addChild(box->getChildAt(0));
    // The loop has emptied box, since addChild() moves a child out of its old parent, so only the
    // bare holder is destroyed here and the pictures live on in icon_.
    tools::Tools::destroyDO(thumbnail);
}

bool AGUITowerSpellButton::unavailableShown() const {
    return unavailable_ && unavailable_->visible();
}

void AGUITowerSpellButton::refreshState(const lvld::APlayer* player, bool prices) {
    if (!unit_) return;
    if (prices) refreshPrice();
    const bool show = !player || !canUse(*player);
    // Acts only on a change; otherwise each refresh would restart the clip's animation from frame
    // 1.
    if (!unavailable_ || unavailable_->visible() == show) return;
    unavailable_->setVisible(show);
    if (auto clip = std::dynamic_pointer_cast<platform::MovieClip>(unavailable_)) {
        if (show)
            clip->gotoAndPlay(1);
        else
            clip->gotoAndStop(1);
    }
}

bool AGUITowerSpellButton::canUse(const lvld::APlayer& /*player*/) {
    return true;
}

bool AGUITowerSpellButton::dropAllowed() {
    return true;
}

void AGUITowerSpellButton::place(const std::shared_ptr<lvld::APlayer>& /*player*/) {
    if (!unit_) return;
    // A copy is placed; unit_ stays with the button as the ghost of the next drag.
    if (auto real = unit_->clone(false)) real->init();
}

// A subclass whose buttons can be locked by level must override this, since init() binds it to the
// press.
void AGUITowerSpellButton::onLockedPress() {
    throw std::logic_error("override this");
}

// endSelection(false) must come before the new drag: it reaches this button over the bus too and
// would stop a ghost already started. The bar is not slid in, as it is slid away right after.
void AGUITowerSpellButton::onPress() {
    if (!unit_ || !bound_) return;
    // 1. A drag of another button ends.
    endSelection(false);
    // 2.
    pressTime_ = platform::Runtime::getTimer();
    if (auto stage = currentStage()) {
        pressX_ = utils::Rounding::roundInt(stage->pointerX());
        pressY_ = utils::Rounding::roundInt(stage->pointerY());
    }
    // 3.
    if (links().slideBar) links().slideBar(false);
    startGhost();
}

void AGUITowerSpellButton::startGhost() {
    // 4.
    unit_->init();
    decorateGhost();
    dragging_ = true;
    // 5.
    std::weak_ptr<platform::EventDispatcher> self = weak_from_this();
    frameListener_ = platform::makeListener([self](platform::Event&) {
        if (auto me = std::static_pointer_cast<AGUITowerSpellButton>(self.lock())) me->onFollow();
    });
    releaseListener_ = platform::makeListener([self](platform::Event& e) {
        if (auto me = std::static_pointer_cast<AGUITowerSpellButton>(self.lock())) me->onRelease(e);
    });
    rollOutListener_ = platform::makeListener([](platform::Event&) { endSelection(true); });
    lm().addListener(this, platform::Event::ENTER_FRAME, frameListener_, group_);
    if (auto layer = dropLayer()) {
        // Kept so that stopDrag() removes the listener from this same object, even if dropLayer()
        // would name another by then.
        dropLayer_ = layer;
        lm().addListener(layer, platform::MouseEvent::MOUSE_UP, releaseListener_, group_);
    }
    if (auto root = GUITools::appRoot()) {
        rollOutTarget_ = root;
        lm().addListener(root, platform::MouseEvent::ROLL_OUT, rollOutListener_, group_);
    }
    // 6.
    if (dynamic_cast<lvld::sprites::towers::ATower*>(unit_.get())) {
        if (links().showBuildPreview) links().showBuildPreview(*unit_);
    } else if (links().removeTowerMenu) {
        links().removeTowerMenu();
    }
    if (links().setBuildMode) links().setBuildMode(true);
    unit_->followPointer();
}

void AGUITowerSpellButton::onFollow() {
    if (dragging_ && unit_) unit_->followPointer();
}

void AGUITowerSpellButton::onRelease(platform::Event& event) {
    if (!dragging_ || !unit_) return;
    const auto stage = currentStage();
    const auto* target = dynamic_cast<const platform::DisplayObject*>(event.target());
    if (links().onHud && stage && links().onHud(target, stage->pointerX(), stage->pointerY()))
        return endSelection(true);
    onDrop();
}

// pressCast skips the time and distance tests, as does a pressTime_ of 0. A refused drop ends the
// drag just as a successful one does, only without place().
void AGUITowerSpellButton::onDrop(bool pressCast) {
    if (!dragging_ || !unit_) return;
    // The ghost stands where the pointer was released.
    unit_->followPointer();
    // 1.
    if (!dropAllowed()) return endSelection(true);
    const auto stage = currentStage();
    const int px = stage ? utils::Rounding::roundInt(stage->pointerX()) : 0;
    const int py = stage ? utils::Rounding::roundInt(stage->pointerY()) : 0;
    // A short press, or one that hardly moved, places nothing. Both axes must stay under
    // MIN_MOVE_PX for that, so a long move along one axis alone counts as a drag.
    if (!pressCast && pressTime_ != 0) {
        // 2.
        if (platform::Runtime::getTimer() - pressTime_ < MIN_PRESS_MS) return endSelection(true);
        // 3.
        if (std::abs(px - pressX_) < MIN_MOVE_PX && std::abs(py - pressY_) < MIN_MOVE_PX)
            return endSelection(true);
    }
    // 4. (Every release ends the drag: a ghost left selected would build on the next tap, wherever.)
    if (stage && (px < STAGE_INSET || py < STAGE_INSET || px > stage->stageWidth() - STAGE_INSET ||
                  py > stage->stageHeight() - STAGE_INSET))
        return endSelection(true);
    // A building stands only on a cell of the map that the player sees: not off the grid (the ghost is
    // kept at its edge), not under the bar.
    if (auto* ghost = dynamic_cast<lvld::sprites::ACellSprite*>(unit_.get())) {
        if (!ghost->pointerOverGrid()) return endSelection(true);
        if (links().onHud && ghost->content() && ghost->content()->parent()) {
            // The middle of the ghost's cell is tested, not the pointer, since the ghost may be
            // lifted away from the finger. Column 3 with cells 64 wide gives x = 3.5 * 64 = 224,
            // which is then turned into global coordinates.
            const auto middle = ghost->content()->parent()->localToGlobal(
                {(ghost->cellI() + 0.5) * lvld::AMapContainer::layout().cellWidth,
                 (ghost->cellJ() + 0.5) * lvld::AMapContainer::layout().cellHeight});
            if (links().onHud(nullptr, middle.x, middle.y)) return endSelection(true);
        }
    }
    // 5. Below the grid (the bar) nothing is placed, except a spell cast on the whole map.
    auto* map = lvld::MapContainer::getCurrent();
    const auto* spell = dynamic_cast<const lvld::sprites::spells::ASpell*>(unit_.get());
    if (map && lvld::AMapContainer::layout().cellHeight > 0 && !(spell && !spell->needsPlacement())) {
        // The two half cells add up to one, so for an even cell height row is one more than the
        // zero-based row under the lifted pointer. With cells of 64, mouseY 600 and a lift of 90,
        // 510 lies in row 7 and row is 8; a grid of 8 rows takes that and refuses 9.
        const double halfCell = std::round(lvld::AMapContainer::layout().cellHeight / 2.0);
        const double y = map->mouseY() - ghostOffsetY() + halfCell;
        const int row =
            static_cast<int>(std::floor((y + halfCell) / lvld::AMapContainer::layout().cellHeight));
        if (row > map->gridSize().y) return endSelection(true);
    }
    // 6.
    const auto player = currentPlayer();
    // Asked at the drop, as the player's state may have changed during the drag. place() comes
    // before endSelection(), whose stopDrag() releases the ghost's content.
    if (!player || !canUse(*player)) return endSelection(true);
    place(player);
    endSelection(true);
}

// Can be called at any time: every END_SELECTION and destroy() lead here, and without a drag it
// does nothing. The flag drops first, so that a listener still firing finds no drag.
void AGUITowerSpellButton::stopDrag() {
    if (!dragging_) return;
    dragging_ = false;
    lm().removeListener(this, platform::Event::ENTER_FRAME, frameListener_, group_);
    if (auto layer = dropLayer_.lock())
        lm().removeListener(layer, platform::MouseEvent::MOUSE_UP, releaseListener_, group_);
    if (auto root = rollOutTarget_.lock())
        lm().removeListener(root, platform::MouseEvent::ROLL_OUT, rollOutListener_, group_);
    dropLayer_.reset();
    rollOutTarget_.reset();
    if (unit_ && unit_->displayClip()) unit_->releaseContent();
}

void AGUITowerSpellButton::onEndSelection() {
    stopDrag();
}

// The bus goes first, so the drags have stopped by the time the HUD reacts. Each link may be empty
// and is tested before use.
void AGUITowerSpellButton::endSelection(bool slideIn) {
    tools::GlobalEventBus::gI()->dispatchEvent(platform::Event(END_SELECTION));
    if (slideIn && links().slideBar) links().slideBar(true);
    if (links().removeTowerMenu) links().removeTowerMenu();
    if (links().setBuildMode) links().setBuildMode(false);
}

// Sets one lift shared by all ghosts, computed from the current cell height, so a new layout needs
// a new call. On a computer it is 0 unless isTeaserTrailer is set; elsewhere a share of the cell
// and 0.45 inch are added up, the latter being 72 pixels at 160 dpi.
void AGUITowerSpellButton::computeGhostOffset() {
    const int cell = std::max(0, lvld::AMapContainer::layout().cellHeight);
    int lift = 0;
    if (tools::system::DeviceInfo::isComputer())
        lift = tools::system::ScreenInfo::isTeaserTrailer
                   ? utils::Rounding::roundInt(GHOST_OFFSET_RATIO * cell)
                   : 0;
    else
        lift = utils::Rounding::roundInt(GHOST_OFFSET_RATIO * cell +
                                         tools::system::DeviceInfo::screenDpi() * 0.45);
    lvld::sprites::ACellSprite::fingerLift() = lift;
}

int AGUITowerSpellButton::ghostOffsetY() {
    return lvld::sprites::ACellSprite::fingerLift();
}

AGUITowerSpellButton::Links& AGUITowerSpellButton::links() {
    return rules::BattleParts::runningPartOrBlank<Links>();
}

// The drag ends first, while its listeners and unit_ still exist. init() makes either the press
// pair or the locked press listener, hence the tests; the base call comes last.
void AGUITowerSpellButton::destroy() {
    stopDrag();
    if (btn_ && pressListener_)
        lm().removeListener(btn_, platform::MouseEvent::MOUSE_DOWN, pressListener_, group_);
    if (endSelectionListener_)
        lm().removeListener(tools::GlobalEventBus::gI(), END_SELECTION, endSelectionListener_, group_);
    if (lockedPressListener_)
        lm().removeListener(this, platform::MouseEvent::MOUSE_DOWN, lockedPressListener_, group_);
    bound_ = false;
    AGUIUnitIcon::destroy();
}

}  // namespace brast::gui

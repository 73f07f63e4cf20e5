/*
 * Counts an egg down, plays its hatching and puts monsters on the map before fading it out. The
 * data from setHatchData must be in place before the first hatch, since tryHatch passes it to each
 * monster. stateDefault runs the countdown and calls tryHatch once a tick until hatchCount is used
 * up, then stateFade takes over and ends in destroy. A kill-all event cuts in by starting the fade
 * or destroying the egg at once.
 */
#include "brast/lvld/sprites/monsters/AEgg.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/MapSubCell.hpp"
#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/monsters/AMonsterInvoked.hpp"
#include "utils/Rounding.hpp"

#include "platform/display/MovieClip.hpp"
#include "tools/Assert.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/events/CheatEvent.hpp"
#include "tools/events/LvlDEvent.hpp"

namespace brast::lvld::sprites::monsters {

AEgg::AEgg(std::string symbol, int column, int row, int offsetX, int offsetY,
           const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : ASprite(std::move(symbol), column, row, owner, fake),
      offsetSpawnMiniCellX(offsetX),
      offsetSpawnMiniCellY(offsetY) {
    offsetInCase_ = 0.5;
}

AEgg::~AEgg() {
    unsubscribe();
}

void AEgg::setHatchData(int level, double speedFactor, const std::vector<GridPoint>& bossPath) {
    level_sub = level;
    speedInitFactor = speedFactor;
    path = bossPath;
}

void AEgg::init() {
    ASprite::init();
    // The egg owns itself through this pointer, a deliberate cycle that destroy breaks. A fake
    // egg, or one already destroyed during ASprite::init, must not enter it, as nothing would
    // break it again.
    if (!fake() && !destroyReason) self_ = std::static_pointer_cast<AEgg>(shared_from_this());
    depthOffset = 3;
    updateDepth();
}

GridPoint AEgg::subCell() const {
    // Each cell is three sub-cells wide and offset 0 is the middle one: column 4 with offset 1
    // gives 3 * 4 + 1 + 1 = 14, the right-hand sub-cell of that cell.
    return {3 * startCaseX() + utils::Rounding::truncInt(offsetSpawnMiniCellX) + 1,
            3 * startCaseY() + utils::Rounding::truncInt(offsetSpawnMiniCellY) + 1};
}

void AEgg::setCell(int column, int row, bool /*reposition*/) {
    if (!content()) return;
    // At the start: the centre of the offset sub-cell; elsewhere the cell's centre.
    const bool start = column == startCaseX() && row == startCaseY();
    // Offsets count sub-cells, so a third of each is the shift in cells: offset 1 at column 4 puts
    // the egg at 4.83 cell widths, the centre of sub-cell 14.
    const double ox = start ? offsetSpawnMiniCellX / 3 : 0;
    const double oy = start ? offsetSpawnMiniCellY / 3 : 0;
    content()->setX(utils::Rounding::round((column + ox + 0.5) * AMapContainer::cellWidth));
    content()->setY(utils::Rounding::round((row + oy + 0.5) * AMapContainer::cellHeight));
}

void AEgg::setContent(std::shared_ptr<platform::DisplayObject> clip) {
    ASprite::setContent(std::move(clip));
    auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(content());
    hatchClip_ =
        box ? std::dynamic_pointer_cast<platform::MovieClip>(box->getChildByName("mcContent")) : nullptr;
    if (hatchClip_) {
        // Frames count from 1. The clip is held here because stateDefault steps it by hand, and
        // its length decides when that stepping begins.
        hatchClip_->gotoAndStop(1);
        hatchAnimFrames = hatchClip_->totalFrames();
    }
    if (fake()) return;
    auto& mgr = tools::ListenerMgr::gI();
    if (!onKillAll_) onKillAll_ = platform::bindListener(this, &AEgg::onKillAll);
    if (!onShowMonsters_) onShowMonsters_ = platform::bindListener(this, &AEgg::onShowMonsters);
    mgr.addListenerReplace(tools::GlobalEventBus::gI(), tools::events::CheatEvent::KILL_MONSTERS, onKillAll_,
                           LISTENER_GROUP);
    mgr.addListenerReplace(tools::GlobalEventBus::gI(), tools::events::LvlDEvent::SWITCH_SHOW_MONSTERS,
                           onShowMonsters_, LISTENER_GROUP);
}

void AEgg::stateDefault() {
    // A destroy during the tick releases self_, perhaps the last owner, so the egg is held until
    // the tick ends.
    const auto keep = shared_from_this();
    // 1.
    --hatchDelay;
    // 2. The hatch animation plays during the last hatchAnimFrames ticks.
    if (hatchDelay - hatchAnimFrames <= 0 && hatchClip_ &&
        hatchClip_->currentFrame() < hatchClip_->totalFrames())
        hatchClip_->gotoAndStop(hatchClip_->currentFrame() + 1);
    // 3.
    if (hatchDelay < 0) {
        // Reached first when the delay is -1: a delay of 180 hatches on tick 181, and three free
        // hatches fall on ticks 181 to 183, the fade starting in the last of them. A busy sub-cell
        // leaves the count as it is and the next tick tries again.
        tryHatch(true);
        if (hatchCount <= 0 && !destroyReason) startFade();
    }
}

bool AEgg::tryHatch(bool waitIfBusy) {
    auto map = mapContainer();
    const GridPoint at = subCell();
    MapSubCell* sub = map ? map->subCellAtIndex(at.x, at.y) : nullptr;
    // An egg whose sub-cell lies outside the map hatches nothing there.
    if (sub == nullptr) {
        // The count drops here too, otherwise an egg at the map's edge would never use up its
        // hatches and fade.
        --hatchCount;
        return true;
    }
    // 2.
    if (waitIfBusy && sub->hasMobile()) return false;
    // 3.
    MapCell* c = sub->parentCell();
    if (c && c->baseCost() > 0 && content()) {
        auto monster = std::dynamic_pointer_cast<AMonsterInvoked>(
            SpriteFactory::make(hatchClass, "", startCaseX(), startCaseY(), nullptr, false));
        if (!monster) {
            tools::Assert::raise("AEgg::tryHatch cannot hatch " + hatchClass, 1);
        } else {
            // In AMonster::setUpForWave the two -1 values mean no life multiplier and no change of
            // level type, so only the level and the speed factor alter the kind's values.
            monster->setUpForWave(level_sub, -1, -1, speedInitFactor);
            monster->init();
            // The path is handed over only after a successful spawn.
            if (monster->spawnAt(content()->x(), content()->y(), false, true)) monster->setPath(path, true);
        }
    }
    // 4.
    --hatchCount;
    return true;
}

void AEgg::startFade() {
    // Replacing the state function also ends the countdown, so an egg told to fade hatches nothing
    // more.
    setStateFunction(&AEgg::stateFade);
}

void AEgg::stateFade() {
    if (!content()) return;
    content()->setAlpha(content()->alpha() - 0.1);
    if (content()->alpha() <= 0) destroy(DestroyReason::Died);
}

void AEgg::onKillAll(platform::Event& event) {
    const auto* cheat = dynamic_cast<const tools::events::CheatEvent*>(&event);
    // An event of another type counts as animated and gives the fade.
    if (!cheat || cheat->animated)
        startFade();
    else
        destroy(DestroyReason::Died);
}

void AEgg::onShowMonsters(platform::Event& event) {
    const auto* e = dynamic_cast<const tools::events::LvlDEvent*>(&event);
    if (content() && e) content()->setVisible(e->flag);
}

void AEgg::unsubscribe() {
    auto& mgr = tools::ListenerMgr::gI();
    if (onKillAll_)
        mgr.removeListener(tools::GlobalEventBus::gI(), tools::events::CheatEvent::KILL_MONSTERS, onKillAll_,
                           LISTENER_GROUP);
    if (onShowMonsters_)
        mgr.removeListener(tools::GlobalEventBus::gI(), tools::events::LvlDEvent::SWITCH_SHOW_MONSTERS,
                           onShowMonsters_, LISTENER_GROUP);
}

void AEgg::destroy(DestroyReason reason) {
    if (destroyReason) return;
    // Resetting self_ at the end may drop the last reference, so this one keeps the members valid
    // until the method returns.
    const auto keep = shared_from_this();
    unsubscribe();
    hatchClass.clear();
    path.clear();
    hatchClip_.reset();
    ASprite::destroy(reason);
    self_.reset();
}

}  // namespace brast::lvld::sprites::monsters

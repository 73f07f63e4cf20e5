/*
 * Runs a wall's life: damage, regeneration, collapse, rebuilding and the art that joins it to its
 * neighbours. Damage that reaches 0 sends the wall through onDestroyed, which frees its cells for
 * the paths; repair is the way back, called by the rebuild state or at the end of a wave. The grid
 * is the shared state behind the joined art, so a wall must enter or leave its cells before the
 * digits around it are read. Ticks are followed only while regeneration or a pending rebuild needs
 * them.
 */
#include "brast/lvld/sprites/walls/AWall.hpp"

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/ballista/ABaseShooter.hpp"
#include "brast/lvld/sprites/gfx/MCWithStates.hpp"

#include "platform/display/DisplayObjectContainer.hpp"
#include "tools/MyTrace.hpp"
#include "utils/Rounding.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace brast::lvld::sprites::walls {

namespace {

// The sides in the order of the digits: up, right, down, left.
constexpr std::array<GridPoint, 4> kSides{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

}  // namespace

AWall::AWall(std::string contentClassString, int startCaseX, int startCaseY,
             const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : ABuilding(std::move(contentClassString), startCaseX, startCaseY, owner, fake, Kind::Wall) {
    // The owner's skills: a wall of one player never heals with another player's skill.
    if (const auto share = ownerSkill("wallRegen", 1)) {
        regenShare = *share / 100.0;
        // A value of 2.5 gives 75 ticks.
        regenPeriod = utils::Rounding::truncInt(ownerSkill("wallRegen", 2).value_or(0) * 30);
    }
}

std::int32_t AWall::currentTick() const {
    auto clock = lvlD();
    return clock ? clock->tickCount() : 0;
}

std::string AWall::replayText(const AWall& wall, char record, int replayTick) {
    return std::string("w") + record + " " + std::to_string(replayTick) + " " + std::to_string(wall.cellI()) +
           " " + std::to_string(wall.cellJ()) + " " + std::to_string(wall.id()) + "$";
}

void AWall::init() {
    // 1. Clip, cells, listeners, state.
    ABuilding::init();
    // 2. Life by level, and the joined state.
    if (!fake()) {
        // Each step is rounded before the next: from 100, level 2 gives 125 and then 156, and
        // level 3 gives 195. baseLife itself is overwritten, so a second init would raise it
        // again.
        for (int k = 0; k < std::clamp(level, 0, 3); ++k)
            baseLife = utils::Rounding::roundInt(baseLife * hpMax_baseFactorPerLevel);
        maxLife = baseLife;
        hp_ = baseLife;
        displayState_ = "n" + constructNeighborString(true);
        showState(displayState_);
    }
    // 3. and 4.
    setupHpBar();
    // Setup detaches the bar from the clip, and this call puts it back only on a damaged wall.
    updateHpBar();
    // Plain walls hear neither the pause nor, without regeneration, the tick.
    followPause(false);
    followTicks(needsTick());
}

bool AWall::takeDamage(double amount, ABuilding* /*attacker*/, const std::string& /*damageType*/,
                       bool /*overTime*/) {
    // A wall that is down already stays as it is: it is destroyed once, its rebuild is not put off and
    // the replay hears of it once.
    if (hp_ <= 0) return true;
    // A hit of -50 on 40 life gives -10, which is brought back to 0 below.
    hp_ += amount;
    if (hp_ > 0) {
        updateHpBar();
        return false;
    }
    hp_ = 0;
    if (const auto delay = ownerSkill("wallRebuild", 2)) {
        rebuildTick = currentTick() + utils::Rounding::truncInt(30 * *delay);
        // A wall without regeneration does not hear the tick, so its rebuild would never come due;
        // repair stops the ticks again.
        if (!needsTick()) followTicks(true);
    }
    if (replayRecord && !fake()) replayRecord(*this, 'd');
    onDestroyed();
    updateHpBar();
    return true;
}

void AWall::onDestroyed() {
    if (ownerSkill("wallRebuild", 1).has_value()) setStateFunction(&AWall::stateRebuild);
    // depthKey depends on the life, which is already 0 here, so the wall has to be sorted again.
    if (showState("destroyed")) updateDepth();
    releaseCellsForPath();
}

void AWall::releaseCellsForPath() {
    for (const auto& c : occupiedCells()) c->removeSprite(this, true, true);
}

void AWall::stateDefault() {
    if (regenShare <= 0) return;
    const std::int32_t now = currentTick();
    // Regeneration takes two phases. With a period of 90, damage noticed at tick 100 heals at tick
    // 190; the timer is then cleared, and a later call starts another if life is still missing.
    if (regenTick < 0) {
        if (hp_ > 0 && hp_ < maxLife) regenTick = now + regenPeriod;
        return;
    }
    if (now >= regenTick) {
        // A wall that fell while the timer ran gains nothing, but its timer is still cleared.
        if (hp_ > 0) {
            hp_ = std::min(static_cast<double>(maxLife), hp_ + maxLife * regenShare);
            updateHpBar();
        }
        regenTick = -1;
    }
}

void AWall::stateRebuild() {
    // The first test keeps the idle value -1 from counting as a tick already reached.
    if (rebuildTick > 0 && currentTick() >= rebuildTick)
        repair(ownerSkill("wallRebuild", 1).value_or(0) / 100.0);
}

void AWall::onEndWave(platform::Event& event) {
    ABuilding::onEndWave(event);
    repair(1);
}

void AWall::repair(double share) {
    // Read before the life is overwritten, since it decides whether the wall must return to the
    // grid.
    const bool wasDestroyed = hp_ <= 0;
    // The life is set, not added to: a share of 0.5 with maxLife 195 gives 97.5.
    hp_ = maxLife * share;
    if (wasDestroyed) {
        // The cells come first, because the neighbours notified on the next line look this wall up
        // in the grid.
        occupyCells(cellI(), cellJ());
        displayState_ = "n" + constructNeighborString(true);
        showState(displayState_);
        if (replayRecord && !fake()) replayRecord(*this, 'r');
        updateDepth();
    }
    updateHpBar();
    rebuildTick = -1;
    if (!needsTick()) followTicks(false);
    setStateDefault();
}

double AWall::depthKey() const {
    return ABuilding::depthKey() + (hp_ <= 0 ? 200.0 : 0.0);
}

bool AWall::canBuildHere() {
    // Without this test a wall with no cells would pass the loop below and count as buildable.
    if (!hasCellList()) return false;
    for (const auto& c : occupiedCells())
        if (!c->isBuildableWall()) return false;
    return true;
}

void AWall::onClickBuilding() {
    if (Wave::canBuildWalls()) ABuilding::onClickBuilding();
}

void AWall::clearPrevious() {
    ABuilding::clearPrevious();
    if (refreshPathPreview) refreshPathPreview(cellI(), cellJ());
}

void AWall::destroy(DestroyReason reason) {
    // A second call is ignored, and the first reason stands.
    if (destroyReason) return;
    // The walls around a sold wall take their states again once it has left its cell.
    std::vector<std::weak_ptr<AWall>> around;
    // Neighbours are gathered while this wall still has its place, and held weakly so that one
    // that disappears meanwhile is skipped.
    if (reason == DestroyReason::Sold && !fake()) {
        for (const GridPoint& side : kSides) {
            AWall* neighbour = standingWallAt(cellI() + side.x, cellJ() + side.y);
            if (neighbour && neighbour != this)
                around.push_back(std::dynamic_pointer_cast<AWall>(neighbour->shared_from_this()));
        }
    }
    hpBar_.reset();
    hpMask_.reset();
    // The mini ballista goes with the wall, unless the wall is only replaced by its upgrade.
    if (reason != DestroyReason::Upgraded && !fake())
        if (auto mini = ballista::ABaseShooter::miniAt(cellI(), cellJ())) mini->destroy(reason);
    ABuilding::destroy(reason);
    for (const auto& weak : around)
        if (auto neighbour = weak.lock()) neighbour->refreshDisplayState();
}

// --- the mini ballista ---

void AWall::addMiniBallista(bool check) {
    if (ballista::ABaseShooter::miniAt(cellI(), cellJ())) {
        tools::MyTrace::myTrace("AWall::addMiniBallista the wall already carries a mini ballista", 3);
        return;
    }
    if (check && !ballista::ABaseShooter::canAddMini(cellI(), cellJ()))
        tools::MyTrace::myTrace("AWall::addMiniBallista more mini ballistae than the skill allows", 3);
    // Without a level, the mini ballista falls to the wall's own owner.
    auto clock = lvlD();
    ballista::ABaseShooter::addMini(cellI(), cellJ(), clock ? clock->currentPlayer() : owner());
}

std::shared_ptr<ABuilding> AWall::miniBallista() const {
    return ballista::ABaseShooter::miniAt(cellI(), cellJ());
}

// --- the joined state ---

AWall* AWall::standingWallAt(int column, int row) const {
    auto map = mapContainer();
    MapCell* c = map ? map->cellAt(column, row) : nullptr;
    return c && c->hasWall() ? dynamic_cast<AWall*>(c->getWall()) : nullptr;
}

char AWall::sideDigit(int column, int row, const AWall* neighbour) const {
    auto map = mapContainer();
    // On a grid of 10 rows, row 10 gives "0" and row -1 gives "1". Without a map, only the
    // neighbour decides.
    if (map && !map->isInside(column, row)) return row >= map->gridSize().y ? '0' : '1';
    return neighbour && neighbour != this && neighbour->getContentClassString() == getContentClassString()
               ? '1'
               : '0';
}

std::string AWall::constructNeighborString(bool notify) {
    std::string digits;
    for (const GridPoint& side : kSides) {
        const int column = cellI() + side.x, row = cellJ() + side.y;
        AWall* neighbour = standingWallAt(column, row);
        digits += sideDigit(column, row, neighbour);
        // The neighbour refreshes without notifying in turn; otherwise two adjacent walls would
        // call each other endlessly.
        if (notify && neighbour && neighbour != this) neighbour->refreshDisplayState();
    }
    return digits;
}

std::string AWall::neighborStringFrom(const std::vector<std::shared_ptr<AWall>>& walls) const {
    std::string digits;
    for (const GridPoint& side : kSides) {
        const int column = cellI() + side.x, row = cellJ() + side.y;
        const AWall* neighbour = nullptr;
        for (const auto& w : walls) {
            // Only cell and art count here, not life, and the first wall found on the cell is
            // taken.
            if (w && w.get() != this && w->cellI() == column && w->cellJ() == row) {
                neighbour = w.get();
                break;
            }
        }
        digits += sideDigit(column, row, neighbour);
    }
    return digits;
}

void AWall::refreshDisplayState() {
    // The stored display state is left alone, so it still holds the last joined digits.
    if (hp_ <= 0) {
        showState("destroyed");
        return;
    }
    displayState_ = "n" + constructNeighborString(false);
    showState(displayState_);
}

void AWall::refreshDisplayStateFrom(const std::vector<std::shared_ptr<AWall>>& walls) {
    if (hp_ <= 0) {
        showState("destroyed");
        return;
    }
    displayState_ = "n" + neighborStringFrom(walls);
    showState(displayState_);
}

void AWall::restoreDisplayState() {
    if (!displayState_.empty()) showState(displayState_);
}

bool AWall::showState(const std::string& state) {
    auto* clip = dynamic_cast<gfx::MCWithStates*>(content().get());
    // Also false when the content is not a clip with states.
    return clip != nullptr && clip->setState(state);
}

// --- the life bar ---

double AWall::hpBarFactor() const {
    // Grows slowly with life: 100 gives 1, 300 gives 2 and 700 gives 3.
    return std::log2(1.0 + baseLife / 100.0);
}

void AWall::setupHpBar() {
    hpBar_.reset();
    hpMask_.reset();
    hpBarFullWidth = -1;
    auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(content());
    auto bar = box ? box->getChildByName("mcHp") : nullptr;
    if (!bar) return;
    const double width = utils::Rounding::round(AMapContainer::hpBarWidth * hpBarFactor());
    bar->setWidth(width);
    bar->setX(utils::Rounding::round(AMapContainer::cellWidth / 2.0 - width / 2));
    if (auto barBox = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(bar))
        hpMask_ = barBox->getChildByName("mcMask");
    if (hpMask_) hpBarFullWidth = hpMask_->width();
    // hpBar_ keeps the detached bar alive until updateHpBar adds it again.
    box->removeChild(bar.get());
    hpBar_ = bar;
}

void AWall::updateHpBar() {
    auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(content());
    if (!box || !hpBar_) return;
    const bool shown = hp_ > 0 && hp_ < maxLife;
    if (!shown) {
        if (hpBar_->parent() == box.get()) box->removeChild(hpBar_.get());
        return;
    }
    if (hpBar_->parent() != box.get()) box->addChild(hpBar_);
    // At 50 life of 200, a full width of 40 becomes 10; the early return has already excluded a
    // maxLife of 0.
    if (hpMask_ && hpBarFullWidth > 0) hpMask_->setWidth(hp_ / maxLife * hpBarFullWidth);
}

}  // namespace brast::lvld::sprites::walls

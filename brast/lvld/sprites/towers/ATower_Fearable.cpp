/*
 * Makes a tower stop attacking when a ground mobile comes close. occupyCells subscribes to the
 * tower's cell and its neighbours, their event starts the fear state, and stateFear counts it down
 * and renews it while a ground mobile remains. Rage blocks and ends fear, and when rage ends the
 * cells are checked again.
 */
#include "brast/lvld/sprites/towers/ATower_Fearable.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/sprites/gfx/MCWithDirections.hpp"
#include "platform/display/MovieClip.hpp"
#include "tools/Tools.hpp"
#include "utils/Rounding.hpp"

namespace brast::lvld::sprites::towers {

ATower_Fearable::ATower_Fearable(std::string contentClassString, int startCaseX, int startCaseY,
                                 const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : ATower(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {
    onMobileEntered_ = platform::makeListener([this](platform::Event&) {
        if (!isEnraged()) startFear();
    });
}

// The listener holds a plain pointer to this tower, so no cell may keep it after the tower is
// gone.
ATower_Fearable::~ATower_Fearable() {
    unsubscribeFearCells();
}

void ATower_Fearable::unsubscribeFearCells() {
    for (const auto& c : fearCells()) c->removeEventListener(MapCell::MOBILE_ENTERED, onMobileEntered_);
    fearCells_.clear();
}

std::vector<std::shared_ptr<MapCell>> ATower_Fearable::fearCells() const {
    std::vector<std::shared_ptr<MapCell>> out;
    for (const auto& w : fearCells_)
        if (auto c = w.lock()) out.push_back(std::move(c));
    return out;
}

void ATower_Fearable::occupyCells(int column, int row) {
    ATower::occupyCells(column, row);
    // The old subscriptions go before the new ones are made, so occupying cells again leaves no
    // listener behind on the former ones.
    unsubscribeFearCells();
    auto map = mapContainer();
    if (fake() || !map) return;
    // For column 4, row 2 these are (4,2), (3,2), (4,1), (5,2) and (4,3); places without a cell
    // are skipped.
    for (auto [di, dj] : {std::pair{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}})
        if (MapCell* c = map->cellAt(column + di, row + dj))
            fearCells_.push_back(std::static_pointer_cast<MapCell>(c->shared_from_this()));
    for (const auto& c : fearCells()) c->addEventListener(MapCell::MOBILE_ENTERED, onMobileEntered_);
}

void ATower_Fearable::releaseCells(bool forget) {
    unsubscribeFearCells();
    ATower::releaseCells(forget);
}

bool ATower_Fearable::groundMobileNear() const {
    for (const auto& c : fearCells())
        if (c->hasGroundMobile()) return true;
    return false;
}

void ATower_Fearable::startFear() {
    if (isFrozen() || destroyReason || !content()) return;
    if (auto* dirs = directions()) dirs->setAction("fear");
    // A further entry during fear starts the full time again.
    fearFramesLeft = fearFrames;
    setStateFunction(&ATower_Fearable::stateFear);
}

void ATower_Fearable::stateFear() {
    if (--fearFramesLeft >= 1) return;
    if (groundMobileNear())
        fearFramesLeft = utils::Rounding::truncInt(fearFrames * fearRepeatFactor);
    else
        endFear();
}

void ATower_Fearable::endFear() {
    fearFramesLeft = 0;
    if (!isFrozen()) setStateDefault();
}

void ATower_Fearable::startEnrage(int ticks, bool extend) {
    ATower::startEnrage(ticks, extend);
    if (isEnraged() && isAfraid()) endFear();
}

void ATower_Fearable::endEnrage() {
    // Read before the base call resets the counter. Without it, ending a rage that never ran could
    // start fear.
    const bool was = berserkerFramesLeft >= 0;
    ATower::endEnrage();
    if (was && !isAfraid() && groundMobileNear()) startFear();
}

void ATower_Fearable::unfreeze() {
    if (groundMobileNear())
        startFear();
    else
        ATower::unfreeze();
}

}  // namespace brast::lvld::sprites::towers

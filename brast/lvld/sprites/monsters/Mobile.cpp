/*
 * Moves a sprite over a grid of sub-cells while keeping it registered in the one it holds. A
 * derived moveState supplies positions to moveTo, which tests the sub-cell there, updates the
 * exact position and the clip, and then changes the registration through enterSubCell and
 * setSubCell. setSubCell is where the held sub-cell, its indices, its pixel bounds, the cell list
 * and the step length are brought up to date together. A mobile that must wait for a held sub-cell
 * stays in waitState until it is free. The sub-cell ahead is cached as raw pointers, checked
 * against the map and its grid serial before use.
 */
#include "brast/lvld/sprites/monsters/Mobile.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/MapSubCell.hpp"
#include "utils/Rounding.hpp"

#include "tools/Assert.hpp"
#include "tools/GeomTools.hpp"

#include <cmath>
#include <stdexcept>

namespace brast::lvld::sprites::monsters {

Mobile::Mobile(std::string contentClassString, int startCaseX, int startCaseY,
               const std::shared_ptr<lvld::APlayer>& owner, bool fake, Kind kind)
    : ACellSprite(std::move(contentClassString), startCaseX, startCaseY, owner, fake, kind) {
    offsetInCase_ = 0.5;
}

Mobile::~Mobile() {
    // Leave the sub-cell before the cell list goes.
    if (currentSubCell_) currentSubCell_->removeSprite(this);
}

void Mobile::init() {
    if (!hasCellList()) recordOccupiedCell(nullptr);
    ACellSprite::init();
    // speed_ is still the unscaled reference speed here. If setSpeed was already called before
    // init, this call changes nothing, so the scale is never applied twice.
    setSpeed(speed_);
}

void Mobile::setSpeed(double value) {
    if (speedSet_) return;
    speed_ = value * AMapContainer::layout().lengthScale;
    speedSet_ = true;
    // Without a cell there is no path cost yet; setSubCell computes the step once a cell is
    // recorded.
    if (cell()) stepLength = computeStep();
}

bool Mobile::onStartOnMove() {
    // A waiting mobile is not started from outside, because waitState starts it when the sub-cell
    // comes free.
    if (wantedSubCell_ && isStateFunction(static_cast<StateFn>(&Mobile::waitState))) return false;
    startMoving();
    return true;
}

void Mobile::startMoving() {
    setStateFunction(&Mobile::moveState);
}

void Mobile::snapToCell() {
    resetPosFromMapIJ();
    resetXYNumbers();
}

void Mobile::resetXYNumbers() {
    if (!content()) return;
    exactX_ = content()->x();
    exactY_ = content()->y();
}

// Moves the clip only and registers nowhere. With a sub-cell width of 10, si = 3 gives x = 35.
void Mobile::placeFakeAt(int si, int sj) {
    if (!fake()) {
        tools::Assert::raise("Mobile::placeFakeAt on a real mobile " + occupantName(), 1);
        return;
    }
    if (!content()) return;
    content()->setX(utils::Rounding::round((si + 0.5) * AMapContainer::layout().subCellWidth));
    content()->setY(utils::Rounding::round((sj + 0.5) * AMapContainer::layout().subCellHeight));
    resetXYNumbers();
}

void Mobile::moveTo(double x, double y) {
    // 1.
    const int si = static_cast<int>(std::floor(x / AMapContainer::layout().subCellWidth));
    const int sj = static_cast<int>(std::floor(y / AMapContainer::layout().subCellHeight));
    // 2.
    if (checkNextMoveBlocked(si, sj)) return;
    // 3.
    const auto& clip = content();
    if (rotateToMove && clip) {
        if (auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(clip)) {
            if (auto inner = box->getChildByName("mcContent"))
                inner->setRotation(tools::GeomTools::angleDeg(x - exactX_, y - exactY_));
        }
    }
    // 4.
    {
        // The same step again leaves the sub-cell held.
        const double nx = 2 * x - exactX_, ny = 2 * y - exactY_;
        // Extrapolates the step just made. Going from x = 10 to 12 gives nx = 14; with heldRight_
        // at 14 the flag is set, since the right and bottom bounds already belong to the next
        // sub-cell.
        stepEventSoon_ = nx < heldLeft_ || nx >= heldRight_ || ny < heldTop_ || ny >= heldBottom_;
    }
    // Kept unrounded so that small steps add up: 0.4 from 10 leaves the clip at 10 but exactX_ at
    // 10.4.
    exactX_ = x;
    exactY_ = y;
    if (clip) {
        clip->setX(utils::Rounding::round(x));
        clip->setY(utils::Rounding::round(y));
    }
    updateDepth();
    // 5.
    if ((si != subI() || sj != subJ()) && subTestBlocked(si, sj)) enterSubCell(si, sj, false, false);
}

namespace {
// The object and the shared block made with it, just before it.
void prefetchShared(const void* object, std::size_t bytes) {
    if (!object) return;
    const auto* p = static_cast<const char*>(object);
    __builtin_prefetch(p - 16);
    for (std::size_t b = 0; b < bytes; b += 64) __builtin_prefetch(p + b);
}
}  // namespace

void Mobile::prefetchForTick() const {
    ASprite::prefetchForTick();
    if (!stepEventSoon_) return;
    // The fields of the step's event, which a plain tick does not read; what they point at comes next.
    prefetchTurn();
    // What the cells ask of the mobile as it leaves one sub-cell for the next (its kind, its flags).
    __builtin_prefetch(static_cast<const CellOccupant*>(this));
    prefetchCellList();
    __builtin_prefetch(&currentSubCell_);
    __builtin_prefetch(&aheadEntry_);
}

void Mobile::prefetchForStep() const {
    if (!stepEventSoon_) return;
    // Prefetching never faults: a hint that went stale costs a wasted fetch, nothing else.
    prefetchTurnClip();
    prefetchCellListEntries();
    prefetchShared(ahead_, sizeof(MapSubCell));
    prefetchShared(currentSubCell_.get(), sizeof(MapSubCell));
    prefetchShared(heldCellHint_, sizeof(MapCell));
    if (heldCellMobilesHint_) __builtin_prefetch(heldCellMobilesHint_);
    if (aheadEntry_) __builtin_prefetch(aheadEntry_);
}

void Mobile::addTickFields(TickFields& fields) const {
    ACellSprite::addTickFields(fields);
    // Takes everything from stepLength to subJ_ as one run of bytes, so the members declared
    // between them must stay together with these two as first and last.
    const auto* first = reinterpret_cast<const char*>(&stepLength);
    fields.addBytes(first, reinterpret_cast<const char*>(&subJ_ + 1) - first);
}

// Gives the address of the grid's own shared pointer, so a caller takes a share only if it
// registers there. Null without a live map or outside the grid.
const std::shared_ptr<MapSubCell>* Mobile::subCellEntry(int si, int sj) const {
    auto* map = liveMap();
    if (!map || !map->subCells().isInside(si, sj)) return nullptr;
    if (aheadHolds(*map, si, sj)) return aheadEntry_;
    return &map->subCells()[si][sj];
}

bool Mobile::aheadHolds(const AMapContainer& map, int si, int sj) const {
    // A different map or a new grid serial makes the cached pointers unusable; callers then look
    // the sub-cell up again instead of following them.
    return ahead_ && si == aheadI_ && sj == aheadJ_ && aheadMap_ == &map && aheadGrid_ == map.gridSerial();
}

MapSubCell* Mobile::subCellAt(int si, int sj) const {
    if (const auto* map = liveMap(); map && aheadHolds(*map, si, sj)) return ahead_;
    const auto* entry = subCellEntry(si, sj);
    return entry ? entry->get() : nullptr;
}

void Mobile::setSubCellAhead(int si, int sj) {
    aheadI_ = si;
    aheadJ_ = sj;
    auto* map = liveMap();
    if (map && map->subCells().isInside(si, sj)) {
        aheadEntry_ = &map->subCells()[si][sj];
        ahead_ = aheadEntry_->get();
        aheadMap_ = map;
        aheadGrid_ = map->gridSerial();
    } else {
        // The map and serial may keep old values, because aheadHolds tests ahead_ first.
        ahead_ = nullptr;
        aheadEntry_ = nullptr;
    }
}

bool Mobile::checkNextMoveBlocked(int si, int sj) {
    // Most steps stay in the sub-cell held: no look-up on the map.
    if (si == subI_ && sj == subJ_) return false;
    MapSubCell* sub = subCellAt(si, sj);
    if (sub == nullptr || !sub->hasMobile() || sub == currentSubCell_.get() || !subTestBlocked(si, sj))
        return false;
    // True is returned even if the handler found a way round: it may already have run a new
    // moveState, and the outer moveTo must not carry on to the old point.
    onNextMoveBlocked();
    return true;
}

bool Mobile::subTestBlocked(int /*si*/, int /*sj*/) const {
    return true;
}

double Mobile::computeStep() const {
    const auto c = cell();
    const int cost = c ? c->pathCost() : 0;
    // Guards the division: a missing cell or a cost of zero or less gives a step of 0. Otherwise
    // speed 20, factor 1 and cost 10 give 2.
    if (cost <= 0) return 0;
    return speed_ * speedFactor / cost;
}

void Mobile::placeAtStartCell() {
    // A cell is three sub-cells wide and high: column 4 covers 12 to 14, and 3 * 4 + 1 = 13 is its
    // middle.
    enterSubCell(3 * startCaseX() + 1, 3 * startCaseY() + 1, true, false);
}

void Mobile::enterSubCell(int si, int sj, bool snap, bool waitIfHeld) {
    const auto* entry = subCellEntry(si, sj);
    if (!entry) {
        tools::Assert::raise("Mobile::enterSubCell no sub-cell " + std::to_string(si) + "," +
                                 std::to_string(sj) + " for " + occupantName(),
                             1);
        return;
    }
    const std::shared_ptr<MapSubCell>& sub = *entry;
    if (waitIfHeld && sub->hasMobile() && sub->getOccupant() != this) {
        // Stored before startWaiting because waitState does nothing without it. The mobile keeps
        // its present sub-cell meanwhile.
        wantedSubCell_ = sub;
        startWaiting();
        return;
    }
    setSubCell(sub, snap);
}

void Mobile::setSubCell(const std::shared_ptr<MapSubCell>& subCell, bool snap) {
    // The old sub-cell is left before the new one is entered, so the mobile is never registered in
    // both.
    if (currentSubCell_) currentSubCell_->removeSprite(this);
    subCell->addSprite(this);
    currentSubCell_ = subCell;
    subI_ = subCell->i();
    subJ_ = subCell->j();
    MapCell* parent = subCell->parentCell();
    heldCellHint_ = parent;
    heldCellMobilesHint_ = parent ? parent->getMobiles().data() : nullptr;
    const auto& layout = AMapContainer::layout();
    heldLeft_ = static_cast<float>(subI_ * layout.subCellWidth);
    heldRight_ = static_cast<float>((subI_ + 1) * layout.subCellWidth);
    heldTop_ = static_cast<float>(subJ_ * layout.subCellHeight);
    heldBottom_ = static_cast<float>((subJ_ + 1) * layout.subCellHeight);
    // Steps among the sub-cells of one cell skip this. When the cell changes, it must be recorded
    // before computeStep, which reads the path cost from it.
    if (!firstCellIs(parent)) {
        auto map = mapContainer();
        recordOccupiedCell(map && parent ? map->cells()[parent->i()][parent->j()] : nullptr);
        stepLength = computeStep();
    }
    if (snap) snapToCell();
}

void Mobile::startWaiting() {
    setStateFunction(&Mobile::waitState);
}

void Mobile::waitState() {
    if (!wantedSubCell_ || wantedSubCell_->hasMobile()) return;
    // The wish is taken out first, so isWaiting is already false while setSubCell and
    // onStartOnMove run.
    auto wanted = std::move(wantedSubCell_);
    wantedSubCell_.reset();
    setSubCell(wanted, true);
    startMoving();
    onStartOnMove();
}

void Mobile::stateDefault() {
    throw std::logic_error("Mobile::stateDefault a mobile has no default state");
}

void Mobile::occupyCells(int /*column*/, int /*row*/) {
    tools::Assert::raise("Mobile::occupyCells a mobile registers through its sub-cell, " + occupantName());
}

void Mobile::setCell(int column, int row, bool /*reposition*/) {
    // Accepted once, and only for the start cell; repeating the same coordinates later is refused
    // too.
    if (placed_ || column != startCaseX() || row != startCaseY()) {
        tools::Assert::raise("Mobile::setCell a mobile registers through its sub-cell, " + occupantName());
        return;
    }
    placed_ = true;
    placeAtStartCell();
}

void Mobile::releaseCells(bool forget) {
    if (currentSubCell_) {
        currentSubCell_->removeSprite(this);
        // Without forget the mobile leaves the sub-cell's list but keeps the pointer and indices,
        // so its last place can still be read. With forget both go, and so does the cached
        // sub-cell ahead.
        if (forget) {
            currentSubCell_.reset();
            subI_ = subJ_ = -1;
        }
    }
    wantedSubCell_.reset();
    if (forget) setSubCellAhead(-1, -1);
    ACellSprite::releaseCells(forget);
}

}  // namespace brast::lvld::sprites::monsters

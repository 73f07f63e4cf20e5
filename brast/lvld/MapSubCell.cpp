/*
 * Records who stands on one sub-cell and keeps the parent cell informed. init finds the parent
 * through the current map container; from then on a sprite registered or removed here is normally
 * passed on to that parent, and wall and placeable questions are answered from it. A ground mobile
 * blocks the sub-cell for path finding, while flyers are kept in a separate list and do not.
 */
#include "brast/lvld/MapSubCell.hpp"

#include "brast/lvld/AMapContainer.hpp"

#include "tools/Assert.hpp"
#include "tools/GameConfig.hpp"

#include <algorithm>
#include <stdexcept>

namespace brast::lvld {

void MapSubCell::init(int si, int sj, int cost) {
    MapCell::init(si, sj, cost);
    AMapContainer* container = AMapContainer::getCurrent();
    if (container == nullptr) {
        return;
    }
    // Integer division finds the parent: sub-indices 7 and 4 belong to cell 2, 1.
    const int ci = si / SUBDIVISIONS;
    const int cj = sj / SUBDIVISIONS;
    if (!container->isInside(ci, cj)) {
        return;
    }
    const std::shared_ptr<MapCell>& parent = container->cells()[ci][cj];
    if (!parent) {
        return;
    }
    parentCell_ = parent.get();
    // shared_from_this needs a shared_ptr that already owns this sub-cell, so init cannot be
    // called from a constructor.
    parent->addSubCell(std::static_pointer_cast<MapSubCell>(shared_from_this()));
}

int MapSubCell::pathCost(int weight) const {
    // Flyers are not looked at here, so a sub-cell with flyers alone keeps its normal cost.
    if (occupant_ != nullptr) {
        return COST_BLOCKED;
    }
    if (parentCell_ == nullptr) {
        return baseCost_;
    }
    return costWithWalls(parentCell_->walls(), baseCost_, weight);
}

void MapSubCell::addSprite(CellOccupant* sprite) {
    if (sprite == nullptr) {
        throw std::invalid_argument("MapSubCell::addSprite no sprite for " + describe(sprite));
    }
    if (sprite->isFakeOccupant()) {
        return;
    }
    if (!sprite->isMobile()) {
        throw std::invalid_argument("MapSubCell::addSprite not a mobile, " + describe(sprite));
    }
    if (sprite->isFlyingMonster()) {
        // A flyer added twice is listed once, and the parent is told only the first time.
        if (std::find(flyers_.begin(), flyers_.end(), sprite) == flyers_.end()) {
            flyers_.push_back(sprite);
            if (parentCell_ != nullptr) {
                parentCell_->addSprite(sprite);
            }
        }
        return;
    }
    if (occupant_ == nullptr) {
        occupant_ = sprite;
        if (parentCell_ != nullptr) {
            parentCell_->addSprite(sprite);
        }
        return;
    }
    if (occupant_ == sprite) {
        return;
    }
    // Held by another ground mobile: the newcomer is registered nowhere until its next sub-cell.
    const AMapContainer* map = tools::GameConfig::debugLevel > 1 ? AMapContainer::getCurrent() : nullptr;
    if (tools::GameConfig::debugLevel > 1 && !(map && map->releasingAll)) {
        tools::Assert::raise("MapSubCell::addSprite sub-cell already held, " + describe(sprite), 7);
        if (parentCell_ == nullptr || !parentCell_->isStart) {
            tools::Assert::raise(
                "MapSubCell::addSprite sub-cell already held outside a start, " + describe(sprite), 2);
        }
    }
}

void MapSubCell::removeSprite(CellOccupant* sprite, bool propagate, bool /*keepPlaceable*/) {
    if (sprite == nullptr || sprite->isFakeOccupant()) {
        return;
    }
    if (occupant_ == sprite) {
        occupant_ = nullptr;
        // The parent gets propagate as false; in this class that value stops a removal from going
        // further up.
        if (propagate && parentCell_ != nullptr) {
            parentCell_->removeSprite(sprite, false);
        }
        return;
    }
    // A newcomer that addSprite turned away is neither the occupant nor a flyer, so removing it
    // changes nothing and the parent is not told.
    auto it = std::find(flyers_.begin(), flyers_.end(), sprite);
    if (it != flyers_.end()) {
        flyers_.erase(it);
        if (propagate && parentCell_ != nullptr) {
            parentCell_->removeSprite(sprite, false);
        }
    }
}

bool MapSubCell::hasPlaceable() const {
    return parentCell_ != nullptr && parentCell_->hasPlaceable();
}

bool MapSubCell::hasWall() const {
    return parentCell_ != nullptr && parentCell_->hasWall();
}

CellOccupant* MapSubCell::getPlaceable() const {
    return parentCell_ ? parentCell_->getPlaceable() : nullptr;
}

CellOccupant* MapSubCell::getWall() const {
    return parentCell_ ? parentCell_->getWall() : nullptr;
}

CellOccupant* MapSubCell::getShootTarget() const {
    // Flyers of the sub-cell below win over this sub-cell's own occupant; the flyers listed here
    // are not considered.
    if (below_ && !below_->flyers_.empty()) {
        return below_->flyers_.front();
    }
    return occupant_;
}

void MapSubCell::addSubCell(const std::shared_ptr<MapSubCell>& /*subCell*/) {
    tools::Assert::raise("MapSubCell::addSubCell a sub-cell holds no sub-cells");
}

void MapSubCell::destroy(bool /*withSubCells*/) {
    below_.reset();
    occupant_ = nullptr;
    flyers_.clear();
    MapCell::destroy(false);
}

}  // namespace brast::lvld

/*
 * Keeps track of what occupies one map cell and derives its walking cost and buildability from
 * that. addSprite and removeSprite sort occupants into mobiles and placeables, with walls listed a
 * second time on their own. The cost reads the wall list, whereas the buildability tests read the
 * placeable list, so both must change together. The lists hold plain pointers and never delete a
 * sprite.
 */
#include "brast/lvld/MapCell.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/Battle.hpp"
#include "brast/lvld/MapSubCell.hpp"
#include "utils/Rounding.hpp"

#include "tools/Assert.hpp"

#include <algorithm>
#include <stdexcept>

namespace brast::lvld {

namespace {

bool contains(const std::vector<CellOccupant*>& list, const CellOccupant* s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

void eraseOne(std::vector<CellOccupant*>& list, const CellOccupant* s) {
    auto it = std::find(list.begin(), list.end(), s);
    if (it != list.end()) {
        list.erase(it);
    }
}

}  // namespace

// The indices must be set before updatePixelPos, which multiplies them by the cell size.
void MapCell::init(int i, int j, int cost) {
    baseCost_ = cost;
    setIJ(i, j);
    updatePixelPos();
}

void MapCell::setIJ(int i, int j) {
    i_ = i;
    j_ = j;
}

// Each position is rounded from the full product rather than added up cell by cell, so rounding
// errors do not grow across the map.
void MapCell::updatePixelPos() {
    xPix_ = utils::Rounding::roundInt(static_cast<double>(AMapContainer::layout().cellWidth) * i_);
    yPix_ = utils::Rounding::roundInt(static_cast<double>(AMapContainer::layout().cellHeight) * j_);
}

namespace {
struct WallWeight {
    int value = MapCell::DEFAULT_WALL_PATH_WEIGHT;
};
}  // namespace

// The object itself holds no data: reading and assigning both go to the running battle's part,
// which is why a constexpr object can have a const assignment.
MapCell::WallPathWeight::operator int() const {
    return Battle::runningPartOrBlank<WallWeight>().value;
}

const MapCell::WallPathWeight& MapCell::WallPathWeight::operator=(int weight) const {
    Battle::runningPartOrBlank<WallWeight>().value = weight;
    return *this;
}

// The wall cost replaces the base cost instead of adding to it. With weight 35 and 200 hit points:
// 10 + 35 x 200 / 100 = 80. A weight of 0 makes any wall cost 10.
int MapCell::costWithWalls(const std::vector<CellOccupant*>& walls, int base, int weight) {
    if (walls.empty()) {
        return base;
    }
    // Any negative weight, such as the default -1 of pathCost, selects the battle's weight; 0
    // counts as a given weight.
    const int w = weight >= 0 ? weight : wallPathWeight;
    // 10 + w x hp / 100, in this order.
    return utils::Rounding::truncInt(10.0 +
                                     (static_cast<double>(w) * walls.front()->wallHitPoints()) / 100.0);
}

int MapCell::pathCost(int weight) const {
    return costWithWalls(walls_, baseCost_, weight);
}

// The cost test shuts out the blocked kinds (-300 and -250) and a cell still at its initial -1. A
// wall counts as a placeable, so a walled cell is not buildable either.
bool MapCell::isBuildableAll() const {
    return !unitForbidden && !wallForbidden && baseCost_ > 0 && !hasPlaceable();
}

bool MapCell::isBuildableUnit() const {
    return !unitForbidden && baseCost_ > 0 && !hasPlaceable();
}

bool MapCell::isBuildableWall() const {
    return !wallForbidden && baseCost_ > 0 && !hasPlaceable();
}

// Accepts null, because addSprite and removeSprite use it to build the message when they are given
// no sprite.
std::string MapCell::describe(const CellOccupant* sprite) const {
    return "cell " + std::to_string(i_) + "," + std::to_string(j_) + " : " +
           (sprite ? sprite->occupantName() : "none");
}

// Fake occupants are dropped silently. The placeable test comes before the mobile test, so a
// sprite answering yes to both would be filed as a placeable only.
void MapCell::addSprite(CellOccupant* sprite) {
    if (sprite == nullptr) {
        throw std::invalid_argument("MapCell::addSprite no sprite for " + describe(sprite));
    }
    if (sprite->isFakeOccupant()) {
        return;
    }
    if (sprite->isPlaceable()) {
        if (contains(placeables_, sprite)) {
            throw std::logic_error("MapCell::addSprite placeable added twice to " + describe(sprite));
        }
        if (!placeables_.empty()) {
            tools::Assert::raise("MapCell::addSprite the cell already holds a placeable, " +
                                 describe(sprite));
        }
        placeables_.push_back(sprite);
        if (sprite->isWall()) {
            if (!walls_.empty()) {
                tools::Assert::raise("MapCell::addSprite the cell already holds a wall, " + describe(sprite));
            }
            // A wall now stands in both lists: placeables_ blocks building, walls_ raises the path
            // cost.
            walls_.push_back(sprite);
        }
        return;
    }
    if (sprite->isMobile()) {
        if (contains(mobiles_, sprite)) {
            throw std::logic_error("MapCell::addSprite mobile added twice to " + describe(sprite));
        }
        // The mobile is listed before the event goes out, so a listener that reads getMobiles
        // already finds it there.
        mobiles_.push_back(sprite);
        // A walker enters a cell at each of its sub-cells: the event is made only for a listener.
        if (!sprite->isFlyingMonster() && hasEventListener(MOBILE_ENTERED)) {
            dispatchEvent(platform::Event(MOBILE_ENTERED));
        }
        return;
    }
    throw std::invalid_argument("MapCell::addSprite unexpected sprite for " + describe(sprite));
}

void MapCell::removeSprite(CellOccupant* sprite, bool propagate, bool keepPlaceable) {
    if (sprite == nullptr) {
        throw std::invalid_argument("MapCell::removeSprite no sprite for " + describe(sprite));
    }
    if (sprite->isFakeOccupant()) {
        return;
    }
    if (sprite->isPlaceable()) {
        // With keepPlaceable a wall leaves walls_ but stays in placeables_: pathCost falls back to
        // the base cost while the cell remains closed to building.
        if (!keepPlaceable) {
            eraseOne(placeables_, sprite);
        }
        if (sprite->isWall()) {
            eraseOne(walls_, sprite);
        }
        return;
    }
    if (sprite->isMobile()) {
        // A mobile not listed here ends the call at once, so its sub-cells are not visited even
        // when propagate is set.
        if (!contains(mobiles_, sprite)) {
            return;
        }
        eraseOne(mobiles_, sprite);
        // The sub-cells are called with propagate false, asking them not to pass the removal on.
        if (propagate) {
            for (const auto& sub : subCells_) {
                sub->removeSprite(sprite, false);
            }
        }
        return;
    }
    throw std::invalid_argument("MapCell::removeSprite unexpected sprite for " + describe(sprite));
}

bool MapCell::hasGroundMobile() const {
    return std::any_of(mobiles_.begin(), mobiles_.end(),
                       [](const CellOccupant* m) { return !m->isFlyingMonster(); });
}

CellOccupant* MapCell::firstFlyer() const {
    for (CellOccupant* m : mobiles_) {
        if (m->isFlyingMonster()) {
            return m;
        }
    }
    return nullptr;
}

platform::Rectangle MapCell::getMapRect(bool raised) const {
    const double x = xPix_ + AMapContainer::layout().mapOffsetX;
    const double y = yPix_ + AMapContainer::layout().mapOffsetY;
    const double w = AMapContainer::layout().cellWidth;
    const double h = AMapContainer::layout().cellHeight;
    if (!raised) {
        return {x, y, w, h};
    }
    return {x + 1, y - (AMapContainer::layout().thirdCellHeight - 1), w - 2, h - 2};
}

// The count is tested after the push, so the tenth sub-cell is already in the list when the
// assertion is raised.
void MapCell::addSubCell(const std::shared_ptr<MapSubCell>& subCell) {
    subCells_.push_back(subCell);
    if (subCells_.size() > 9) {
        tools::Assert::raise("MapCell::addSubCell more than 9 sub-cells in cell " + std::to_string(i_) + "," +
                             std::to_string(j_));
    }
}

// Sprites are only forgotten here, not destroyed. Sub-cells are shared, so clearing the list drops
// this cell's hold on them, and any other owner keeps its own.
void MapCell::destroy(bool withSubCells) {
    mobiles_.clear();
    placeables_.clear();
    walls_.clear();
    if (withSubCells) {
        for (const auto& sub : subCells_) {
            sub->destroy(false);
        }
    }
    subCells_.clear();
}

}  // namespace brast::lvld

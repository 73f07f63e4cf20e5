/*
 * Turns an authored map into a grid of cells, each split into sub-cells, and answers lookups and
 * cost queries on it. The pixel conversions divide by the cell size of one layout shared by all
 * containers, so setCellSizeForLayout has to run before they are used. After that a container is
 * added to a parent and init builds the grid; the next frame event announces READY. The cost maps
 * are filled on request from the costs held in the cells, and destroyContent empties everything
 * again.
 */
#include "brast/lvld/AMapContainer.hpp"

#include "brast/lvld/Battle.hpp"

#include "utils/Rounding.hpp"

#include "platform/events/Event.hpp"
#include "tools/Assert.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/events/MapContainerEvent.hpp"
#include "tools/system/ScreenInfo.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace brast::lvld {

namespace {

// Rounds down even below zero, so -0.5 becomes -1, an index outside the grid; a plain cast would
// give 0 and hit the first cell.
int floorInt(double v) {
    return static_cast<int>(std::floor(v));
}

}  // namespace

// Without a layout, a design width of 1024 gives half the reference cell width; a design width of
// zero or less counts as 2048.
int AMapContainer::screenCellWidth() {
    if (layout().cellWidth > 0) return layout().cellWidth;
    const double designWidth =
        tools::system::ScreenInfo::designWidth > 0 ? tools::system::ScreenInfo::designWidth : 2048;
    return utils::Rounding::roundInt(REF_CELL_WIDTH * designWidth / 2048.0);
}

void AMapContainer::setCellSizeForLayout() {
    // Every layout met is computed once; a width outside the table depends on the cell size before it.
    static std::vector<std::unique_ptr<const CellLayout>> made;
    const CellLayout::Screen screen = CellLayout::currentScreen();
    const CellLayout& before = *layout_;
    const CellLayout* found = nullptr;
    for (const auto& l : made) {
        // A known layout depends on the screen alone. An unknown one took over the cell size
        // before it, so it is reused only while that size is still in force.
        const bool sameCell =
            l->known || (l->cellWidth == before.cellWidth && l->cellHeight == before.cellHeight);
        if (l->screen == screen && sameCell) found = l.get();
    }
    if (!found) {
        // The list owns each layout through a pointer, so layout_ stays valid when the list grows.
        made.push_back(std::make_unique<const CellLayout>(CellLayout::of(screen, before)));
        found = made.back().get();
    }
    // Put in force before the assertion, so the layout counts even if raise does not return.
    layout_ = found;
    if (!found->known) {
        tools::Assert::raise("AMapContainer::setCellSizeForLayout unknown layout width : " +
                             std::to_string(screen.width));
    }
}

// Null when no battle runs or the running one has no map.
AMapContainer* AMapContainer::getCurrent() {
    Battle* b = Battle::running();
    return b ? b->map : nullptr;
}

// With cells 100 wide, x = 250 gives column 2 and x = -10 gives -1. The result is not limited to
// the grid.
int AMapContainer::columnOf(double x) {
    return floorInt(x / layout().cellWidth);
}
int AMapContainer::rowOf(double y) {
    return floorInt(y / layout().cellHeight);
}
int AMapContainer::columnOfContainerX(double x) {
    return floorInt((x - layout().mapOffsetX) / layout().cellWidth);
}
int AMapContainer::rowOfContainerY(double y) {
    return floorInt((y - layout().mapOffsetY) / layout().cellHeight);
}
int AMapContainer::cellCentreX(double i) {
    return utils::Rounding::truncInt(i * layout().cellWidth + layout().halfCellWidth);
}
int AMapContainer::cellCentreY(double j) {
    return utils::Rounding::truncInt(j * layout().cellHeight + layout().halfCellHeight);
}
// Counts from one column to the left and leaves mapOffsetX out: with cells 100 wide and a half
// width of 50, i = 1 gives 50.
int AMapContainer::cellCentreContainerX(double i) {
    return utils::Rounding::truncInt((i - 1) * layout().cellWidth + layout().halfCellWidth);
}
int AMapContainer::cellCentreContainerY(double j) {
    return utils::Rounding::truncInt(j * layout().cellHeight);
}
int AMapContainer::subColumnOf(double x) {
    return floorInt(x / layout().subCellWidth);
}
int AMapContainer::subRowOf(double y) {
    return floorInt(y / layout().subCellHeight);
}
// Rounds to the closest cell boundary instead of taking the cell that holds x: with cells 100
// wide, 160 gives 2 where columnOf gives 1.
int AMapContainer::nearestColumn(double x) {
    return utils::Rounding::roundInt(x / layout().cellWidth);
}
int AMapContainer::nearestRow(double y) {
    return utils::Rounding::roundInt(y / layout().cellHeight);
}

// Takes the map slot of the running battle, replacing a container already there. With no battle
// running, battle_ stays empty and nothing is registered.
AMapContainer::AMapContainer()
    : battle_(Battle::running() ? Battle::running()->weakFromThis() : std::weak_ptr<Battle>()) {
    if (auto b = battle_.lock()) b->map = this;
    // The registry holds this container while the subscription exists, so `this` stays valid.
    readyListener_ = platform::makeListener([this](platform::Event&) { onFirstFrame(); });
}

AMapContainer::~AMapContainer() {
    // A newer container may hold the slot by now; it must not be cleared for that one.
    if (auto b = battle_.lock(); b && b->map == this) b->map = nullptr;
}

void AMapContainer::init(std::shared_ptr<platform::DisplayObject> mapSymbol, bool fullSetUp) {
    if (parent() == nullptr) {
        throw std::logic_error("must be added");
    }
    fullSetUp_ = fullSetUp;
    mapFlashSprite_ = std::move(mapSymbol);
    buildGrid();
    mcContent_ = std::make_shared<platform::Sprite>();
    addChild(mcContent_);
    if (mapFlashSprite_) {
        mcContent_->addChild(mapFlashSprite_);
    }
    // READY waits for a frame event, so listeners added after init returns still receive it.
    tools::ListenerMgr::gI().addListenerReplace(this, platform::Event::ENTER_FRAME, readyListener_,
                                                LISTENER_GROUP);
    waitingReady_ = true;
}

void AMapContainer::onFirstFrame() {
    // Unsubscribed before the dispatch: READY goes out once per init, and a listener that calls
    // destroyContent finds no subscription left to remove.
    tools::ListenerMgr::gI().removeListener(this, platform::Event::ENTER_FRAME, readyListener_,
                                            LISTENER_GROUP);
    waitingReady_ = false;
    dispatchEvent(tools::events::MapContainerEvent(tools::events::MapContainerEvent::READY));
}

// The base class has no map to read, which leaves buildGrid with an empty 0 x 0 grid.
std::optional<Grid2D<AuthoredCell>> AMapContainer::readAuthoredCells(
    const std::shared_ptr<platform::DisplayObject>&) {
    return std::nullopt;
}

int AMapContainer::initCell(MapCell&, const AuthoredCell&, int, int) {
    return -1;
}

void AMapContainer::buildGrid() {
    // Sub-cells find their parent cell through the current container: the one being built.
    if (auto b = battle_.lock()) b->map = this;
    std::optional<Grid2D<AuthoredCell>> authored = readAuthoredCells(mapFlashSprite_);
    const int columns = authored ? authored->columns() : 0;
    const int rows = authored ? authored->rows() : 0;
    gridSize_ = {columns, rows};
    subGridSize_ = {columns * MapSubCell::SUBDIVISIONS, rows * MapSubCell::SUBDIVISIONS};
    cells_.resize(columns, rows);
    subCells_.resize(subGridSize_.x, subGridSize_.y);
    ++gridSerial_;
    // The cached maps have the size of the old grid, so they cannot be refilled for the new one.
    costMaps_.clear();
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            auto cell = std::make_shared<MapCell>();
            // The kind and flags are set before the cell's own init, which needs the cost returned
            // here.
            const int cost = initCell(*cell, (*authored)[i][j], i, j);
            cell->init(i, j, cost);
            // Stored before its sub-cells are initialised, since they look their parent up through
            // this grid.
            cells_[i][j] = cell;
            for (int a = 0; a < MapSubCell::SUBDIVISIONS; ++a) {
                for (int b = 0; b < MapSubCell::SUBDIVISIONS; ++b) {
                    auto sub = std::make_shared<MapSubCell>();
                    // With 2 subdivisions, cell column 3 would own sub-columns 6 and 7. Every
                    // sub-cell starts with its cell's cost.
                    const int si = i * MapSubCell::SUBDIVISIONS + a;
                    const int sj = j * MapSubCell::SUBDIVISIONS + b;
                    subCells_[si][sj] = sub;
                    sub->init(si, sj, cost);
                }
            }
        }
    }
    // A second pass, because the sub-cell below must exist first. The link goes one whole cell
    // down, at the same place within it; the sub-cells of the last cell row get none.
    for (int x = 0; x < subGridSize_.x; ++x) {
        for (int y = 0; y + MapSubCell::SUBDIVISIONS < subGridSize_.y; ++y) {
            subCells_[x][y]->setBelow(subCells_[x][y + MapSubCell::SUBDIVISIONS]);
        }
    }
    window_.resize(WINDOW_SIZE, WINDOW_SIZE, MapCell::COST_BLOCKED);
}

MapCell* AMapContainer::cellAtContainerXY(double x, double y) const {
    return cellAt(columnOfContainerX(x), rowOfContainerY(y));
}

// Keeps something width columns wide inside the map: with 20 columns and width 3, 18.6 gives 17
// and 4.9 gives 4. The width must not exceed the column count, or the clamp bounds cross.
int AMapContainer::clampColumn(double i, int width) const {
    return utils::Rounding::truncInt(std::clamp(i, 0.0, static_cast<double>(gridSize_.x - width)));
}

int AMapContainer::clampRow(double j, int height) const {
    return utils::Rounding::truncInt(std::clamp(j, 0.0, static_cast<double>(gridSize_.y - height)));
}

// The reference points into the cache: a refill changes what earlier callers see, requests for
// other weights leave it alone, and building or emptying the grid ends its validity.
const CostGrid& AMapContainer::getCostMap(int weight, bool refresh) {
    auto it = costMaps_.find(weight);
    const bool fresh = it == costMaps_.end();
    // A new map is filled even when refresh is false, as it holds only zeros so far.
    if (fresh) {
        it = costMaps_.emplace(weight, CostGrid(gridSize_.x, gridSize_.y, 0)).first;
    } else if (!refresh) {
        return it->second;
    }
    CostGrid& map = it->second;
    for (int i = 0; i < gridSize_.x; ++i) {
        auto column = map[i];
        for (int j = 0; j < gridSize_.y; ++j) {
            column[j] = cells_[i][j]->pathCost(weight);
        }
    }
    return map;
}

// Near an edge the window is pushed back inside, so the position is no longer at its centre. With
// 60 sub-columns, x = 30 gives 23, x = 3 gives 0 and x = 58 gives 45.
void AMapContainer::windowOrigin(GridPoint& point) const {
    point.x -= WINDOW_HALF;
    point.y -= WINDOW_HALF;
    if (point.x < 0) {
        point.x = 0;
    } else if (point.x + WINDOW_SIZE > subGridSize_.x) {
        point.x = subGridSize_.x - WINDOW_SIZE;
    }
    if (point.y < 0) {
        point.y = 0;
    } else if (point.y + WINDOW_SIZE > subGridSize_.y) {
        point.y = subGridSize_.y - WINDOW_SIZE;
    }
}

// One buffer serves every weight and position, so the next call overwrites the result of this one.
const CostGrid& AMapContainer::getWindowCostMap(int weight, int x0, int y0) {
    for (int a = 0; a < WINDOW_SIZE; ++a) {
        auto column = window_[a];
        for (int b = 0; b < WINDOW_SIZE; ++b) {
            const MapSubCell* sub = subCellAtIndex(x0 + a, y0 + b);
            column[b] = sub ? sub->pathCost(weight) : MapCell::COST_BLOCKED;
        }
    }
    return window_;
}

MapSubCell* AMapContainer::subCellAt(double x, double y) {
    // A row outside returns before the column is recorded; lastSubCell still gives null then,
    // because of the row.
    lastSubRow = subRowOf(y);
    if (lastSubRow < 0 || lastSubRow >= subGridSize_.y) {
        return nullptr;
    }
    lastSubColumn = subColumnOf(x);
    if (lastSubColumn < 0 || lastSubColumn >= subGridSize_.x) {
        return nullptr;
    }
    return subCells_[lastSubColumn][lastSubRow].get();
}

MapSubCell* AMapContainer::lastSubCell() const {
    return subCellAtIndex(lastSubColumn, lastSubRow);
}

std::shared_ptr<platform::DisplayObject> AMapContainer::getBackground() const {
    auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(mapFlashSprite_);
    return container ? container->getChildByName("mcBG") : nullptr;
}

// Cells outside the map are skipped, so i = -1 with width 3 yields columns 0 and 1 at most. The
// order is column by column.
std::vector<MapCell*> AMapContainer::cellsInRect(int i, int j, int width, int height) const {
    std::vector<MapCell*> out;
    for (int a = i; a < i + width; ++a) {
        for (int b = j; b < j + height; ++b) {
            if (MapCell* c = cellAt(a, b)) {
                out.push_back(c);
            }
        }
    }
    return out;
}

MapCell* AMapContainer::cellAtPoint(const platform::Point& p) const {
    return cellAt(utils::Rounding::truncInt(p.x / layout().cellWidth),
                  utils::Rounding::truncInt(p.y / layout().cellHeight));
}

// The minimums move the lower bounds and the extras the upper ones: extraI = 1 also accepts the
// column just past the last. True therefore does not promise that cellAt finds a cell.
bool AMapContainer::isInsideWithMargins(int i, int j, int minI, int minJ, int extraI, int extraJ) const {
    return minI <= i && i < gridSize_.x + extraI && minJ <= j && j < gridSize_.y + extraJ;
}

std::vector<MapCell*> AMapContainer::cellsUnderMask(const GridShapeUtils::BoolMask& mask, int i, int j,
                                                    bool filter, int minCost) const {
    std::vector<MapCell*> out;
    for (std::size_t a = 0; a < mask.size(); ++a) {
        for (std::size_t b = 0; b < mask[a].size(); ++b) {
            if (!mask[a][b]) {
                continue;
            }
            // The mask is indexed column first, with its corner at (i, j). Parts hanging over the
            // map edge are dropped, and minCost counts only when filter is set.
            MapCell* c = cellAt(i + static_cast<int>(a), j + static_cast<int>(b));
            if (c != nullptr && (!filter || c->pathCost() >= minCost)) {
                out.push_back(c);
            }
        }
    }
    return out;
}

std::string AMapContainer::toString_Desc() const {
    std::string out;
    // Rows run in the outer loop, though the grid is stored by column, so the text reads like the
    // map on screen.
    for (int j = 0; j < gridSize_.y; ++j) {
        for (int i = 0; i < gridSize_.x; ++i) {
            out += '\t';
            out += std::to_string(cells_[i][j]->baseCost());
        }
        out += '\n';
    }
    return out;
}

void AMapContainer::destroyContent() {
    // The parent may hold the last reference: keep this container alive to the end.
    const std::shared_ptr<platform::EventDispatcher> keep = weak_from_this().lock();
    if (waitingReady_) {
        tools::ListenerMgr::gI().removeListener(this, platform::Event::ENTER_FRAME, readyListener_,
                                                LISTENER_GROUP);
        waitingReady_ = false;
    }
    for (std::size_t k = 0; k < cells_.size(); ++k) {
        if (const auto& cell = cells_.data()[k]) {
            cell->destroy(true);
        }
    }
    cells_.resize(0, 0);
    subCells_.resize(0, 0);
    // Lets holders of an old sub-cell notice that its grid is gone.
    ++gridSerial_;
    costMaps_.clear();
    gridSize_ = {};
    subGridSize_ = {};
    removeChildren();
    mcContent_.reset();
    // Left for last, when the grids and children are already released. A repeated call finds no
    // parent and empty grids, and changes nothing but the serial.
    if (auto* p = parent()) {
        p->removeChild(this);
    }
}

void AMapContainer::destroy() {
    destroyContent();
    if (auto b = battle_.lock(); b && b->map == this) b->map = nullptr;
}

}  // namespace brast::lvld

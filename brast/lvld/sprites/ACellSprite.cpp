#include "brast/lvld/sprites/ACellSprite.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/Battle.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/sprites/SpriteLinks.hpp"
#include "brast/lvld/sprites/SpritesLayer.hpp"
#include "brast/lvld/sprites/TowerMenuLink.hpp"

#include "platform/display/ClassName.hpp"
#include "tools/Assert.hpp"
#include "utils/Rounding.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace brast::lvld::sprites {

namespace {
struct DragOffset {
    int fingerLift = 0;
};
}  // namespace

int& ACellSprite::fingerLift() {
    return Battle::runningPartOrBlank<DragOffset>().fingerLift;
}

ACellSprite::ACellSprite(std::string contentClassString, int startCaseX, int startCaseY,
                         const std::shared_ptr<lvld::APlayer>& owner, bool fake, Kind kind)
    : ASprite(std::move(contentClassString), startCaseX, startCaseY, owner, fake), kind_(kind) {}

ACellSprite::~ACellSprite() {
    // A sprite dropped without destroy must not stay behind in a cell.
    if (occupiedCells_) {
        for (const auto& weak : *occupiedCells_)
            if (auto c = weak.lock()) c->removeSprite(this);
    }
}

std::vector<std::shared_ptr<MapCell>> ACellSprite::occupiedCells() const {
    std::vector<std::shared_ptr<MapCell>> out;
    if (!occupiedCells_) return out;
    out.reserve(occupiedCells_->size());
    for (const auto& weak : *occupiedCells_)
        if (auto c = weak.lock()) out.push_back(std::move(c));
    return out;
}

std::shared_ptr<MapCell> ACellSprite::cell() const {
    if (!occupiedCells_ || occupiedCells_->empty()) return nullptr;
    return occupiedCells_->front().lock();
}

bool ACellSprite::firstCellIs(const MapCell* c) const {
    const bool listed = occupiedCells_ && !occupiedCells_->empty() && !occupiedCells_->front().expired();
    return c == (listed ? firstCell_ : nullptr);
}

int ACellSprite::cellI() const {
    auto c = cell();
    return c ? c->i() : startCaseX();
}

int ACellSprite::cellJ() const {
    auto c = cell();
    return c ? c->j() : startCaseY();
}

void ACellSprite::setCell(int column, int row, bool reposition) {
    // 1.
    occupyCells(column, row);
    // 2. The centre cell, once the content gave the centre.
    if (contentReady() && centerXY_ && AMapContainer::layout().cellWidth > 0 &&
        AMapContainer::layout().cellHeight > 0) {
        centerIJ_ = GridPoint{
            cellI() + static_cast<int>(std::floor(centerXY_->x / AMapContainer::layout().cellWidth)),
            cellJ() + static_cast<int>(std::floor(centerXY_->y / AMapContainer::layout().cellHeight))};
    }
    // 3.
    if (reposition) resetPosFromMapIJ();
}

void ACellSprite::occupyCells(int column, int row) {
    releaseCells();
    auto map = mapContainer();
    if (!map) throw std::logic_error("ACellSprite::occupyCells no map for " + occupantName());
    const auto& mask = footprint();
    // Every cell of the footprint must lie on the grid: nothing is registered otherwise.
    std::vector<std::shared_ptr<MapCell>> cells;
    for (std::size_t c = 0; c < mask.size(); ++c) {
        for (std::size_t r = 0; r < mask[c].size(); ++r) {
            if (!mask[c][r]) continue;
            const int i = column + static_cast<int>(c), j = row + static_cast<int>(r);
            if (!map->isInside(i, j))
                throw std::out_of_range("ACellSprite::occupyCells cell " + std::to_string(i) + "," +
                                        std::to_string(j) + " outside the map for " + occupantName());
            cells.push_back(map->cells()[i][j]);
        }
    }
    occupiedCells_.emplace();
    occupiedCells_->reserve(cells.size());
    for (const auto& c : cells) {
        c->addSprite(this);  // a fake sprite is ignored by the cell but still listed here
        occupiedCells_->push_back(c);
    }
    firstCell_ = cells.empty() ? nullptr : cells.front().get();
}

void ACellSprite::releaseCells(bool forget) {
    if (!occupiedCells_) return;
    for (const auto& weak : *occupiedCells_)
        if (auto c = weak.lock()) c->removeSprite(this);
    if (forget) {
        occupiedCells_.reset();
        firstCell_ = nullptr;
    }
}

void ACellSprite::recordOccupiedCell(const std::shared_ptr<MapCell>& cell) {
    // A mobile records a cell at each cell it walks into: the list keeps its room.
    if (occupiedCells_)
        occupiedCells_->clear();
    else
        occupiedCells_.emplace();
    if (cell) occupiedCells_->push_back(cell);
    firstCell_ = cell.get();
}

void ACellSprite::resetPosFromMapIJ() {
    if (!content()) return;
    content()->setX(utils::Rounding::round((cellI() + offsetInCase_) * AMapContainer::layout().cellWidth));
    content()->setY(utils::Rounding::round((cellJ() + offsetInCase_) * AMapContainer::layout().cellHeight));
    updateDepth();
}

std::optional<GridPoint> ACellSprite::pointerCell() const {
    auto layer = spritesLayer();
    if (!layer || !mapContainer() || AMapContainer::layout().cellWidth <= 0 ||
        AMapContainer::layout().cellHeight <= 0)
        return std::nullopt;
    // The cell under the pointer, lifted above the finger. The unit stands on the cell whose square
    // holds the point (as the map's own cellAtPoint finds it); rounding to the nearest corner would put
    // the ghost on the next cell whenever the pointer is in the right or lower half of a cell. The centre
    // marker of the art lies inside the unit's first cell, so it never moves the ghost to another one.
    const platform::Point centre = centerXY_.value_or(platform::Point{0, 0});
    const double cw = AMapContainer::layout().cellWidth, ch = AMapContainer::layout().cellHeight;
    const double x = layer->mouseX() - (centre.x - std::fmod(centre.x, cw));
    const double y = layer->mouseY() - (centre.y - std::fmod(centre.y, ch)) - fingerLift();
    return GridPoint{static_cast<int>(std::floor(x / cw)), static_cast<int>(std::floor(y / ch))};
}

bool ACellSprite::pointerOverGrid() const {
    const auto cell = pointerCell();
    auto map = mapContainer();
    if (!cell || !map) return false;
    const auto& mask = footprint();
    const int width = static_cast<int>(mask.size());
    const int height = mask.empty() ? 0 : static_cast<int>(mask.front().size());
    return cell->x >= 0 && cell->y >= 0 && cell->x + width <= map->gridSize().x &&
           cell->y + height <= map->gridSize().y;
}

void ACellSprite::followPointer(const std::optional<platform::ColorTransform>& transform) {
    auto map = mapContainer();
    // 1. The cell under the pointer.
    const auto under = pointerCell();
    if (!under || !map) return;
    int column = under->x, row = under->y;
    // 2. Kept on the grid with the whole footprint.
    const auto& mask = footprint();
    const int width = static_cast<int>(mask.size());
    const int height = mask.empty() ? 0 : static_cast<int>(mask.front().size());
    column = std::clamp(column, 0, std::max(0, map->gridSize().x - width));
    row = std::clamp(row, 0, std::max(0, map->gridSize().y - height));
    // 3. and 4.
    setCell(column, row, true);
    setPlacementTint(!canBuildHere(), transform);
    // 5. The tower menu follows the ghost.
    if (TowerMenuLink::get().followSprite) TowerMenuLink::get().followSprite(*this, false);
}

bool ACellSprite::takeDamage(double /*amount*/, ABuilding* /*attacker*/, const std::string& /*damageType*/,
                             bool /*overTime*/) {
    return false;
}

namespace {
constexpr std::string_view kArtPrefix = "com.quorl.brast.parseid.";
std::string withoutArtPrefix(const std::string& name) {
    return name.rfind(kArtPrefix, 0) == 0 ? name.substr(kArtPrefix.size()) : name;
}
}  // namespace

std::string ACellSprite::toScreenData() {
    const std::string cls(platform::ClassName::shortName(className()));
    const std::string desc = SpriteLinks::descriptionContentOf(description());
    return cls + " " + withoutArtPrefix(getContentClassString()) + " " +
           (desc.empty() ? std::string("null") : withoutArtPrefix(desc)) + " mi" + std::to_string(cellI()) +
           " mj" + std::to_string(cellJ());
}

void ACellSprite::makeFake() {
    releaseCells();
    ASprite::makeFake();
}

void ACellSprite::destroy(DestroyReason reason) {
    if (destroyReason) return;
    releaseCells(true);
    ASprite::destroy(reason);
}

std::string ACellSprite::occupantName() const {
    return "[" + getContentClassString() + " id " + std::to_string(id()) + "]";
}

GridPoint ACellSprite::cloneCell(bool atCurrentCell) const {
    if (atCurrentCell && cell()) return GridPoint{cellI(), cellJ()};
    return GridPoint{startCaseX(), startCaseY()};
}

}  // namespace brast::lvld::sprites

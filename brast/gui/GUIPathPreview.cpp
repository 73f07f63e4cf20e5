/*
 * Turns wave paths into one bitmap laid over the map. showPaths empties the previous drawing,
 * drawPath places a pooled cell for each path cell that has a neighbour on both sides, and the
 * filled content_ is then rendered into picture_, which alone stays on display. The cells go back
 * to the pool at the next clear or destroy, not right after rendering. onPath_ and drawn_ are
 * filled along the way and answer later queries without the clips.
 */
#include "brast/gui/GUIPathPreview.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/gui/GUIPathCell.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "tools/BitmapTools.hpp"

#include <optional>

namespace brast::gui {

namespace {
constexpr double PICTURE_MARGIN = 10;

// A cell one step off the map in front of (or after) a path end on the top row, the bottom row or the
// last column, so that the end cell is drawn entering from (or leaving toward) the border.
std::optional<lvld::GridPoint> outside(const lvld::GridPoint& p, int columns, int rows) {
    // The first match wins, so in the last column of the top row the outside cell lies above, not
    // to the right.
    if (p.y == 0) return lvld::GridPoint{p.x, -1};
    if (p.y == rows - 1) return lvld::GridPoint{p.x, rows};
    if (p.x == columns - 1) return lvld::GridPoint{columns, p.y};
    return std::nullopt;
}

void detach(const std::shared_ptr<platform::DisplayObject>& o) {
    if (o && o->parent()) o->parent()->removeChild(o.get());
}
}  // namespace

GUIPathPreview::GUIPathPreview(std::shared_ptr<GUIPathCell::Pool> pool)
    : pool_(pool ? std::move(pool) : std::make_shared<GUIPathCell::Pool>()) {
    setName("GUIPathPreview");
    setMouseEnabled(false);
    setMouseChildren(false);
}

GUIPathPreview::~GUIPathPreview() = default;

// Leaves picture_ alone: showPaths still needs it to dispose of the old bitmap before the new one
// replaces it.
void GUIPathPreview::clear() {
    for (auto& c : cells_) c->destroy(pool_.get());
    cells_.clear();
    drawn_.clear();
    onPath_.clear();
    detach(content_);
    content_ = std::make_shared<platform::Sprite>();
}

void GUIPathPreview::showPaths(const lvld::Wave::PathCache& paths,
                               std::shared_ptr<platform::DisplayObjectContainer> container) {
    // 1.
    clear();
    // 2., 3.
    const auto* map = lvld::AMapContainer::getCurrent();
    const int columns = map ? map->gridSize().x : 0;
    const int rows = map ? map->gridSize().y : 0;
    for (const auto& [weight, starts] : paths)
        for (const auto& [start, path] : starts) drawPath(path, columns, rows);
    // 4.
    addChild(content_);
    if (picture_) {
        detach(picture_);
        if (picture_->bitmapData()) picture_->bitmapData()->dispose();
    }
    const auto info =
        tools::BitmapTools::drawDOWithInfo(*content_, true, false, 0, PICTURE_MARGIN, PICTURE_MARGIN);
    picture_ = platform::Bitmap::create(info.bmpd);
    picture_->setX(info.bounds.x);
    picture_->setY(info.bounds.y);
    detach(content_);
    addChild(picture_);
    // 5.
    if (!container) {
        if (const auto* game = game::AGameContent::getCurrent()) container = game->shootContainer();
    }
    // With neither a given container nor a current game the picture is built but the preview is
    // not added anywhere.
    if (container) container->addChild(sharedFromThis());
}

void GUIPathPreview::drawPath(const std::vector<lvld::GridPoint>& path, int columns, int rows) {
    if (path.empty()) return;
    std::vector<lvld::GridPoint> cells;
    cells.reserve(path.size() + 2);
    if (auto before = outside(path.front(), columns, rows)) cells.push_back(*before);
    cells.insert(cells.end(), path.begin(), path.end());
    if (auto after = outside(path.back(), columns, rows)) cells.push_back(*after);
    const auto* map = lvld::AMapContainer::getCurrent();
    // The first and last entries serve only as neighbours. On a map of 10 by 8, the path (3,0),
    // (3,1), (2,1) gains (3,-1) in front and nothing behind, so (3,0) is drawn with offsets 0,-1
    // and 0,1 ("mc1012") and (2,1) only gives (3,1) its exit.
    for (std::size_t k = 1; k + 1 < cells.size(); ++k) {
        const auto& p = cells[k];
        const auto& prev = cells[k - 1];
        const auto& next = cells[k + 1];
        // A set, so a cell shared by several paths counts once here, while cells_ and drawn_ get
        // an entry per visit.
        onPath_.insert({p.x, p.y});
        auto cell = pool_->take();
        cell->setX(p.x * lvld::AMapContainer::layout().cellWidth);
        cell->setY(p.y * lvld::AMapContainer::layout().cellHeight);
        cell->init(prev.x - p.x, prev.y - p.y, next.x - p.x, next.y - p.y);
        const auto* mapCell = map ? map->cellAt(p.x, p.y) : nullptr;
        const bool wall = mapCell && mapCell->hasWall();
        cell->showWallIcon(wall);
        content_->addChild(cell);
        cells_.push_back(cell);
        drawn_.push_back({p.x, p.y, cell->pieceName(), wall});
    }
}

bool GUIPathPreview::isOnPath(int column, int row) const {
    return onPath_.contains({column, row});
}

void GUIPathPreview::destroy(bool keepPool) {
    for (auto& c : cells_) c->destroy(keepPool ? pool_.get() : nullptr);
    cells_.clear();
    drawn_.clear();
    onPath_.clear();
    // The pool may be shared with its owner, who then finds it empty too.
    if (!keepPool) pool_->destroyAll();
    if (picture_) {
        if (picture_->bitmapData()) picture_->bitmapData()->dispose();
        detach(picture_);
        picture_.reset();
    }
    detach(content_);
    content_.reset();
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace brast::gui

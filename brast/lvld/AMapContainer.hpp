#pragma once

#include "brast/lvld/CellLayout.hpp"
#include "brast/lvld/Grid2D.hpp"
#include "brast/lvld/GridPoint.hpp"
#include "brast/lvld/GridShapeUtils.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/MapSubCell.hpp"

#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"
#include "platform/geom/Point.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brast::lvld {

class Battle;

// One cell as the map gives it: its authored clip (when the map comes from art) and its kind (when
// the map comes from a plain description).
struct AuthoredCell {
    std::shared_ptr<platform::DisplayObject> clip;
    std::string kind;
};

// The battle map: the unit system of the battle (cell size per layout width, conversions between
// pixels and cells), the grid of cells with its grid of sub-cells, and the integer cost maps that the
// path finders search. Subclasses read the authored map (readAuthoredCells, initCell).
class AMapContainer : public platform::Sprite {
  public:
    static constexpr int REF_CELL_WIDTH = CellLayout::REF_CELL_WIDTH;
    static constexpr int REF_CELL_HEIGHT = 96;
    static constexpr int WINDOW_SIZE = 15;
    static constexpr int WINDOW_HALF = 7;
    static constexpr int COST_ANY = -9999;
    static constexpr const char* LISTENER_GROUP = "AMapContainer";

    // The unit system of the layout in force: the cell size of the layout width and the lengths derived
    // from it (setCellSizeForLayout chooses it; each layout's values are computed once).
    static const CellLayout& layout() { return *layout_; }
    // The layout's cell width; before a layout is in force, the reference cell scaled to the design width
    // (the menus measure their slides and snaps in cells before any map exists).
    static int screenCellWidth();

    // The layout of the screen as ScreenInfo gives it (its width ScreenInfo::designWidth) comes in
    // force. A width missing from the table keeps the previous cell size (developer assertion).
    static void setCellSizeForLayout();

    static AMapContainer* getCurrent();

    static int columnOf(double x);
    static int rowOf(double y);
    static int columnOfContainerX(double x);
    static int rowOfContainerY(double y);
    static int cellCentreX(double i);
    static int cellCentreY(double j);
    static int cellCentreContainerX(double i);
    static int cellCentreContainerY(double j);
    static int subColumnOf(double x);
    static int subRowOf(double y);
    static int nearestColumn(double x);
    static int nearestRow(double y);

    AMapContainer();
    ~AMapContainer() override;

    // Throws "must be added" without a parent. Builds the grid, puts the map into mcContent and sends
    // "MapContainerEvent.READY" on the next frame event.
    virtual void init(std::shared_ptr<platform::DisplayObject> mapSymbol, bool fullSetUp = true);
    virtual void onGameReady(bool /*resumingSavedGame*/) {}

    // Set while every remaining monster of a wave is released at once: a crowded sub-cell is then not
    // reported.
    bool releasingAll = false;

    const GridPoint& gridSize() const { return gridSize_; }
    const GridPoint& subGridSize() const { return subGridSize_; }
    const Grid2D<std::shared_ptr<MapCell>>& cells() const { return cells_; }
    const Grid2D<std::shared_ptr<MapCell>>& getCells() const { return cells_; }
    const Grid2D<std::shared_ptr<MapSubCell>>& subCells() const { return subCells_; }
    // Changes whenever the grid is built or emptied: a sub-cell kept from another grid is not one of its own.
    std::uint64_t gridSerial() const { return gridSerial_; }
    MapCell* cellAt(int i, int j) const { return isInside(i, j) ? cells_[i][j].get() : nullptr; }
    MapSubCell* subCellAtIndex(int si, int sj) const {
        return subCells_.isInside(si, sj) ? subCells_[si][sj].get() : nullptr;
    }
    const std::shared_ptr<platform::DisplayObject>& mapFlashSprite() const { return mapFlashSprite_; }
    const std::shared_ptr<platform::Sprite>& mcContent() const { return mcContent_; }

    bool isInside(int i, int j) const { return cells_.isInside(i, j); }
    MapCell* cellAtContainerXY(double x, double y) const;
    int clampColumn(double i, int width = 1) const;
    int clampRow(double j, int height = 1) const;

    // The cost map of a wall weight, cached per weight and refilled in place (unless refresh is
    // false and the map exists). Valid until the next request for the same weight.
    const CostGrid& getCostMap(int weight, bool refresh = true);
    // Moves a sub-cell position to the top-left sub-cell of the 15 x 15 window around it.
    void windowOrigin(GridPoint& point) const;
    // The shared 15 x 15 buffer of sub-cell costs from (x0, y0); outside the sub-grid reads blocked.
    const CostGrid& getWindowCostMap(int weight, int x0, int y0);

    MapSubCell* subCellAt(double x, double y);
    MapSubCell* lastSubCell() const;
    int lastSubColumn = 0;
    int lastSubRow = 0;

    std::shared_ptr<platform::DisplayObject> getBackground() const;
    std::vector<MapCell*> cellsInRect(int i, int j, int width, int height) const;
    MapCell* cellAtPoint(const platform::Point& p) const;
    bool isInsideWithMargins(int i, int j, int minI = 0, int minJ = 0, int extraI = 0, int extraJ = 0) const;
    std::vector<MapCell*> cellsUnderMask(const GridShapeUtils::BoolMask& mask, int i, int j,
                                         bool filter = false, int minCost = COST_ANY) const;

    // The base costs, one line per row, each value after a tab.
    std::string toString_Desc() const;

    // Destroys every cell, drops the grids and leaves the display tree.
    virtual void destroyContent();
    virtual void destroy();

  protected:
    // The cells of the map [column][row], or none.
    virtual std::optional<Grid2D<AuthoredCell>> readAuthoredCells(
        const std::shared_ptr<platform::DisplayObject>& map);
    // Gives the new cell its kind and flags; returns its base cost.
    virtual int initCell(MapCell& cell, const AuthoredCell& authored, int i, int j);

    void buildGrid();
    bool fullSetUp_ = true;
    // The battle this map belongs to, while it lives.
    std::shared_ptr<Battle> battle() const { return battle_.lock(); }

  private:
    // The layout before any was chosen (no cell size yet), and the one in force: each layout's values
    // are made once and kept, read only.
    static inline const CellLayout NO_LAYOUT{};
    static inline const CellLayout* layout_ = &NO_LAYOUT;

    void onFirstFrame();

    std::weak_ptr<Battle> battle_;

    std::shared_ptr<platform::DisplayObject> mapFlashSprite_;
    std::shared_ptr<platform::Sprite> mcContent_;
    GridPoint gridSize_;
    GridPoint subGridSize_;
    Grid2D<std::shared_ptr<MapCell>> cells_;
    Grid2D<std::shared_ptr<MapSubCell>> subCells_;
    std::uint64_t gridSerial_ = 0;
    std::map<int, CostGrid> costMaps_;
    CostGrid window_;
    platform::Listener readyListener_;
    bool waitingReady_ = false;
};

}  // namespace brast::lvld

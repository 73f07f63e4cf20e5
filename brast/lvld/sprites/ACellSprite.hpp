#pragma once

#include "brast/lvld/CellOccupant.hpp"
#include "brast/lvld/sprites/ASprite.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brast::lvld::sprites {

class ABuilding;

// A sprite that occupies grid cells: it registers in the cells its footprint covers, takes its
// position from its first cell, can follow the pointer while it is placed, receives damage through a
// hook and writes its record of the saved-game text.
//
// Cells hold plain pointers to their occupants; a cell sprite leaves its cells on every road out
// (destroy, makeFake, a new setCell, releaseCells) and, as a last guard, when it is deleted.
class ACellSprite : public ASprite, public CellOccupant {
  public:
    // The running battle's vertical offset in pixels between the pointer and a dragged building (set by
    // the build buttons for the device), which keeps the ghost visible above a finger.
    static int& fingerLift();

    ACellSprite(std::string contentClassString, int startCaseX, int startCaseY,
                const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false,
                Kind kind = Kind::Other);
    ~ACellSprite() override;

    // The cells it occupies, in footprint order (column by column, each from the top); none before
    // the first setCell and after releaseCells(true). Cells that are gone read as none.
    std::vector<std::shared_ptr<MapCell>> occupiedCells() const;
    bool hasCellList() const { return occupiedCells_.has_value(); }
    int cellI() const;
    int cellJ() const;
    // The first occupied cell, or none.
    std::shared_ptr<MapCell> cell() const;
    // cell().get() == c, without taking a share of the cell.
    bool firstCellIs(const MapCell* c) const;
    // Asks the memory for the list of cells, then (once that is in) for its entries.
    void prefetchCellList() const { __builtin_prefetch(&occupiedCells_); }
    void prefetchCellListEntries() const {
        if (occupiedCells_ && !occupiedCells_->empty()) __builtin_prefetch(occupiedCells_->data());
    }

    // Occupies the cells from (column, row), sets the centre cell and, when asked, the position.
    void setCell(int column, int row, bool reposition = true) override;
    // Leaves its cells, then registers in every cell that the footprint marks from (column, row).
    virtual void occupyCells(int column, int row);
    // Unregisters from its cells; with forget, also drops the list.
    virtual void releaseCells(bool forget = false);
    // Position from the first cell: (cell + offset in cell) x cell size, rounded; then the depth.
    void resetPosFromMapIJ();
    // Moves a placement ghost under the pointer, clamped to the grid, tinted where it may not stand.
    void followPointer(const std::optional<platform::ColorTransform>& transform = std::nullopt) override;
    // The cell that followPointer finds under the pointer, before it is kept on the grid, holds the whole
    // footprint on the grid: false when the pointer is off the map (the ghost then stands clamped at
    // its edge, on a cell the pointer is not over).
    bool pointerOverGrid() const;
    // The damage hook (amounts are negative); answers whether the sprite is dead after the hit.
    virtual bool takeDamage(double amount, ABuilding* attacker = nullptr,
                            const std::string& damageType = "Physical", bool overTime = false);
    // Tokens 0 to 4 of the saved-game record: class, content, description content, column, row.
    std::string toScreenData() override;

    void makeFake() override;
    void destroy(DestroyReason reason) override;

    // Size factor of effect overlays drawn on it.
    double effectScale = 1;

    // CellOccupant
    // Fixed at construction, so that it still holds while the sprite is being deleted.
    Kind occupantKind() const final { return kind_; }
    // A building being moved counts as a ghost for the cells, as a fake one does.
    bool isFakeOccupant() const override { return fake() || moving_; }
    std::string occupantName() const override;

  protected:
    GridPoint cloneCell(bool atCurrentCell) const override;
    bool moving() const { return moving_; }
    void setMoving(bool on) { moving_ = on; }
    // For sprites that register in their cells by other means (a mobile, through its sub-cell): the
    // one-cell list as it stands, without registering anywhere.
    void recordOccupiedCell(const std::shared_ptr<MapCell>& cell);

  private:
    // The first cell of the footprint under the pointer, not kept on the grid; none without a map.
    std::optional<GridPoint> pointerCell() const;

    std::optional<std::vector<std::weak_ptr<MapCell>>> occupiedCells_;
    // The object of the list's first cell, to be compared only while that cell has not expired.
    const MapCell* firstCell_ = nullptr;
    Kind kind_;
    bool moving_ = false;
};

}  // namespace brast::lvld::sprites

#pragma once

#include "brast/lvld/MapCell.hpp"

namespace brast::lvld {

// One of the 3 x 3 sub-cells of a cell: the unit a walking monster holds, one ground mobile at a
// time. Building questions go to the parent cell.
class MapSubCell : public MapCell {
  public:
    static constexpr int SUBDIVISIONS = 3;

    // Sub-grid indices; looks the parent cell up in the current map container and joins it.
    void init(int si, int sj, int cost = -1) override;
    void setBelow(const std::shared_ptr<MapSubCell>& subCell) { below_ = subCell; }
    MapSubCell* below() const { return below_.get(); }
    MapCell* parentCell() const { return parentCell_; }

    int pathCost(int weight = -1) const override;

    void addSprite(CellOccupant* sprite) override;
    void removeSprite(CellOccupant* sprite, bool propagate = true, bool keepPlaceable = false) override;

    bool hasMobile() const override { return occupant_ != nullptr; }
    bool hasPlaceable() const override;
    bool hasWall() const override;
    CellOccupant* getPlaceable() const override;
    CellOccupant* getWall() const override;
    CellOccupant* getOccupant() const { return occupant_; }
    const std::vector<CellOccupant*>& flyers() const { return flyers_; }
    // The first flyer of the sub-cell below when there is one, else the occupant (or none).
    CellOccupant* getShootTarget() const;

    void addSubCell(const std::shared_ptr<MapSubCell>& subCell) override;
    void destroy(bool withSubCells) override;

  private:
    MapCell* parentCell_ = nullptr;
    CellOccupant* occupant_ = nullptr;
    std::shared_ptr<MapSubCell> below_;
    std::vector<CellOccupant*> flyers_;
};

}  // namespace brast::lvld

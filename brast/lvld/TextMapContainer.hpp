#pragma once

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/CellStartDesc.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace brast::lvld {

// A map container built from the text form of a grid (GridText) in place of authored art, for
// tests and tools. Cells get the costs and flags of their kinds; starts and goals are collected in
// reading order (column by column, each column from the top).
class TextMapContainer : public AMapContainer {
  public:
    explicit TextMapContainer(std::string_view gridText);

    const std::vector<CellStartDesc>& monsterStarts() const { return starts_; }
    const std::vector<GridPoint>& goals() const { return goals_; }

  protected:
    std::optional<Grid2D<AuthoredCell>> readAuthoredCells(
        const std::shared_ptr<platform::DisplayObject>& map) override;
    int initCell(MapCell& cell, const AuthoredCell& authored, int i, int j) override;

  private:
    Grid2D<std::string> kinds_;
    std::vector<CellStartDesc> starts_;
    std::vector<GridPoint> goals_;
};

}  // namespace brast::lvld

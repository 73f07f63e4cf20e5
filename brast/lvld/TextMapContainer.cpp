/*
 * Supplies map cells from grid text that is parsed once, in the constructor. Reading the cells
 * empties the start and goal lists, and initCell then refills them, so a new read must come before
 * its cells are initialised.
 */
#include "brast/lvld/TextMapContainer.hpp"

#include "brast/lvld/CellKinds.hpp"
#include "brast/lvld/GridText.hpp"

namespace brast::lvld {

TextMapContainer::TextMapContainer(std::string_view gridText) : kinds_(GridText::parseKinds(gridText)) {}

std::optional<Grid2D<AuthoredCell>> TextMapContainer::readAuthoredCells(
    const std::shared_ptr<platform::DisplayObject>&) {
    starts_.clear();
    goals_.clear();
    Grid2D<AuthoredCell> cells(kinds_.columns(), kinds_.rows());
    for (int i = 0; i < kinds_.columns(); ++i) {
        for (int j = 0; j < kinds_.rows(); ++j) {
            cells[i][j].kind = kinds_[i][j];
        }
    }
    return cells;
}

int TextMapContainer::initCell(MapCell& cell, const AuthoredCell& authored, int i, int j) {
    cell.kind = authored.kind;
    const auto rule = CellKinds::ruleOf(authored.kind);
    if (!rule) {
        // A kind without a rule keeps the cell's flags as they were and gets a cost that path
        // searches treat as impassable.
        return -1;
    }
    cell.unitForbidden = rule->unitForbidden;
    cell.wallForbidden = rule->wallForbidden;
    cell.isStart = rule->start;
    if (rule->goal) {
        goals_.push_back({i, j});
    }
    if (rule->start) {
        // The index is the position in the list, so the first start gets 0.
        starts_.push_back({{i, j}, rule->allowFlying, static_cast<int>(starts_.size())});
    }
    return rule->cost;
}

}  // namespace brast::lvld

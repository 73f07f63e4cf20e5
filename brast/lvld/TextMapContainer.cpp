#include "brast/lvld/TextMapContainer.hpp"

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
    const std::string& kind = authored.kind;
    cell.kind = kind;
    const char letter = GridText::letterOfKind(kind);
    switch (letter) {
        case 'B':
        case 'T':
        case 'w':
        case 'f':
        case 'a':
        case 'm':
            return MapCell::COST_GROUND;
        case 'R':
            return MapCell::COST_ROAD;
        case 'r':
            return MapCell::COST_ROAD_BORDER;
        case 'G':
            cell.unitForbidden = true;
            cell.wallForbidden = true;
            goals_.push_back({i, j});
            return MapCell::COST_ROAD;
        case 'S':
        case 's':
            cell.unitForbidden = true;
            cell.wallForbidden = true;
            cell.isStart = true;
            starts_.push_back({{i, j}, letter == 'S', static_cast<int>(starts_.size())});
            return MapCell::COST_ROAD;
        case 'X':
            return MapCell::COST_BLOCKED;
        case 'x':
            return MapCell::COST_BLOCKED_SHORE;
        case 'U':
            cell.unitForbidden = true;
            cell.wallForbidden = true;
            return MapCell::COST_GROUND;
        case 'W':
            cell.wallForbidden = true;
            return MapCell::COST_GROUND;
        default:
            return -1;
    }
}

}  // namespace brast::lvld

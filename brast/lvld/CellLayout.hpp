#pragma once

#include "platform/geom/Point.hpp"
#include "tools/system/ScreenInfo.hpp"

#include <optional>

namespace brast::lvld {

// The battle's unit system for one layout: the cell size of the layout width and every length derived
// from it, and the screen's corners on the map. Computed once per layout and only read (the map
// container gives the one of the layout in force).
struct CellLayout {
    // The cell of the reference layout (2048 wide), which lengthScale is measured against.
    static constexpr int REF_CELL_WIDTH = 106;

    // The screen the layout is for: its width, height, centre and visible bottom-right corner.
    struct Screen {
        int width = 0;
        int height = 0;
        std::optional<tools::system::ScreenInfo::Point> centre;
        std::optional<tools::system::ScreenInfo::Point> bottomRight;
        bool operator==(const Screen&) const = default;
    };

    // The layout of a screen; a width missing from the table keeps the cell size of `fallback` (known
    // is then false).
    static CellLayout of(const Screen& screen, const CellLayout& fallback);
    // The screen of ScreenInfo as it stands.
    static Screen currentScreen();

    Screen screen;
    bool known = false;
    int cellWidth = -1;
    int cellHeight = -1;
    double subCellWidth = -1.0 / 3.0;
    double subCellHeight = -1.0 / 3.0;
    int halfCellWidth = 0;
    int halfCellHeight = 0;
    int thirdCellHeight = 0;
    int quarterCellHeight = 0;
    int quarterCellWidth = 0;
    int mapOffsetX = 0;
    int mapOffsetY = 0;
    double lengthScale = 0.0;
    double layoutScale = 0.0;
    platform::Point cellCentre;
    double cellAspect = 0.0;
    double cellDiagonal = 0.0;
    double halfCellDiagonal = 0.0;
    double hpBarWidth = 0.0;
    platform::Point screenTopLeftOnMap;
    platform::Point screenCentreOnMap;
    platform::Point screenBottomRightOnMap;
};

}  // namespace brast::lvld

/*
 * Derives the battle's lengths from one cell size, which is looked up by the exact layout width.
 * The of method first settles the cell size, then the fractions and the map offset, and last the
 * screen corners, which need that offset. It keeps no state, so equal arguments give equal
 * layouts.
 */
#include "brast/lvld/CellLayout.hpp"

#include "utils/Rounding.hpp"

#include <cmath>

namespace brast::lvld {

namespace {

struct LayoutCell {
    int layoutWidth;
    int width;
    int height;
};

constexpr LayoutCell LAYOUT_CELLS[] = {
    {2048, 106, 96}, {1280, 66, 60}, {1136, 59, 53}, {1024, 53, 48},
    {960, 50, 45},   {800, 41, 37},  {480, 25, 22},
};

}  // namespace

CellLayout::Screen CellLayout::currentScreen() {
    using tools::system::ScreenInfo;
    return {ScreenInfo::designWidth, ScreenInfo::designHeight, ScreenInfo::screenCentre,
            ScreenInfo::visibleBottomRight};
}

CellLayout CellLayout::of(const Screen& screen, const CellLayout& fallback) {
    using tools::system::ScreenInfo;
    using utils::Rounding;
    CellLayout l;
    l.screen = screen;
    // Only the cell size is taken from the fallback; the other lengths are computed anew from it,
    // and known stays false unless the table has the width.
    l.cellWidth = fallback.cellWidth;
    l.cellHeight = fallback.cellHeight;
    const int layoutWidth = screen.width;
    for (const LayoutCell& c : LAYOUT_CELLS) {
        if (c.layoutWidth == layoutWidth) {
            l.cellWidth = c.width;
            l.cellHeight = c.height;
            l.known = true;
        }
    }
    const double w = l.cellWidth;
    const double h = l.cellHeight;
    l.subCellWidth = w / 3.0;
    l.subCellHeight = h / 3.0;
    l.halfCellWidth = Rounding::roundInt(w / 2.0);
    l.halfCellHeight = Rounding::roundInt(h / 2.0);
    l.thirdCellHeight = Rounding::roundInt(h / 3.0);
    l.quarterCellHeight = Rounding::roundInt(h / 4.0);
    l.quarterCellWidth = Rounding::roundInt(w / 4.0);
    // The map begins one cell left of the screen and half a cell above it. At width 2048 the
    // offset is (-106, -48), so the screen's top-left corner is map point (106, 48).
    l.mapOffsetX = -l.cellWidth;
    l.mapOffsetY = Rounding::roundInt(-h / 2.0);
    l.lengthScale = w / REF_CELL_WIDTH;
    // Close to lengthScale but not equal, as table cells are whole pixels: width 1280 gives 0.625
    // here and 66 / 106, about 0.623, there.
    l.layoutScale = static_cast<double>(layoutWidth) / 2048.0;
    l.cellCentre = platform::Point(l.halfCellWidth, l.halfCellHeight);
    l.cellAspect = w / h;
    l.cellDiagonal = std::sqrt(w * w + w * w);
    l.halfCellDiagonal = l.cellDiagonal / 2.0;
    l.hpBarWidth = 30.0 * l.lengthScale;

    const ScreenInfo::Point centre = screen.centre.value_or(
        ScreenInfo::Point{Rounding::roundInt(layoutWidth / 2.0), Rounding::roundInt(screen.height / 2.0)});
    const ScreenInfo::Point bottomRight =
        screen.bottomRight.value_or(ScreenInfo::Point{layoutWidth, screen.height});
    l.screenTopLeftOnMap = platform::Point(-l.mapOffsetX, -l.mapOffsetY);
    l.screenCentreOnMap =
        platform::Point(Rounding::round(centre.x - l.mapOffsetX), Rounding::round(centre.y - l.mapOffsetY));
    l.screenBottomRightOnMap = platform::Point(Rounding::round(bottomRight.x - l.mapOffsetX),
                                               Rounding::round(bottomRight.y - l.mapOffsetY));
    return l;
}

}  // namespace brast::lvld

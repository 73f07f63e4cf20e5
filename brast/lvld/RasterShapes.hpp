#pragma once

#include "brast/lvld/GridPoint.hpp"

#include <vector>

namespace brast::lvld {

// Lines and circles turned into the grid cells that they cover. Keeps no state: any instance will do.
class RasterShapes {
  public:
    RasterShapes();
    ~RasterShapes();
    RasterShapes(const RasterShapes&) = delete;
    RasterShapes& operator=(const RasterShapes&) = delete;

    // The instance made last; one is made when there is none.
    static RasterShapes& getCurrent();

    // The cells of the line from (x0, y0) to (x1, y1), both ends included, in order. The line from B
    // to A is the line from A to B reversed.
    std::vector<GridPoint> line(int x0, int y0, int x1, int y1) const;
    // The same into `out` (cleared first), reusing its storage.
    static void lineInto(int x0, int y0, int x1, int y1, std::vector<GridPoint>& out);

    // The cells of the circle of radius r around (cx, cy), eight per step, repeats kept.
    std::vector<GridPoint> circle(int r, int cx, int cy) const;

  private:
    static RasterShapes* current_;
};

}  // namespace brast::lvld

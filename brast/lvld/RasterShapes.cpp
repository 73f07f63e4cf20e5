/*
 * Turns lines and circles into lists of grid cells with integer arithmetic only. Both line methods
 * share one static routine, and the circle walks an eighth of the circumference and mirrors it.
 * The only state is the pointer to the newest instance.
 */
#include "brast/lvld/RasterShapes.hpp"

#include <cstdlib>
#include <memory>

namespace brast::lvld {

RasterShapes* RasterShapes::current_ = nullptr;

RasterShapes::RasterShapes() {
    current_ = this;
}

RasterShapes::~RasterShapes() {
    if (current_ == this) {
        current_ = nullptr;
    }
}

RasterShapes& RasterShapes::getCurrent() {
    static std::unique_ptr<RasterShapes> own;
    if (current_ == nullptr) {
        // The constructor sets current_ itself. If own still holds an earlier instance, that one
        // is destroyed after the new one has registered, so its destructor leaves current_ alone.
        own = std::make_unique<RasterShapes>();
    }
    return *current_;
}

std::vector<GridPoint> RasterShapes::line(int x0, int y0, int x1, int y1) const {
    std::vector<GridPoint> out;
    lineInto(x0, y0, x1, y1, out);
    return out;
}

void RasterShapes::lineInto(int x0, int y0, int x1, int y1, std::vector<GridPoint>& out) {
    out.clear();
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    const int adx = std::abs(dx);
    const int ady = std::abs(dy);
    const int sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    // A tie (the error exactly at zero) keeps the minor coordinate when drawing toward growing x and
    // moves it when drawing toward decreasing x, so that both directions give the same cells.
    const bool moveOnTie = dx < 0;
    int x = x0;
    int y = y0;
    if (adx >= ady) {
        // From (0,0) to (4,2) the error goes 4, 0 (tie, y stays), then -4 (y moves, back to 4),
        // giving (0,0), (1,0), (2,1), (3,1), (4,2).
        int err = adx;
        for (int k = 0; k < adx; ++k) {
            out.push_back({x, y});
            err -= 2 * ady;
            if (err < 0 || (err == 0 && moveOnTie && ady != 0)) {
                y += sy;
                err += 2 * adx;
            }
            x += sx;
        }
    } else {
        int err = ady;
        for (int k = 0; k < ady; ++k) {
            out.push_back({x, y});
            err -= 2 * adx;
            if (err < 0 || (err == 0 && moveOnTie && adx != 0)) {
                x += sx;
                err += 2 * ady;
            }
            y += sy;
        }
    }
    // The end is added outside the loops, so equal ends give exactly one cell.
    out.push_back({x1, y1});
}

std::vector<GridPoint> RasterShapes::circle(int r, int cx, int cy) const {
    std::vector<GridPoint> out;
    int x = 0;
    int y = r;
    // Midpoint test scaled by 4 to stay in integers. Radius 0 gives the centre eight times, and a
    // negative radius gives an empty list.
    int d = 5 - 4 * r;
    while (x <= y) {
        out.push_back({cx + x, cy + y});
        out.push_back({cx + y, cy + x});
        out.push_back({cx - x, cy + y});
        out.push_back({cx - y, cy + x});
        out.push_back({cx + x, cy - y});
        out.push_back({cx + y, cy - x});
        out.push_back({cx - x, cy - y});
        out.push_back({cx - y, cy - x});
        if (d > 0) {
            --y;
            d -= 8 * y;
        }
        ++x;
        d += 8 * x + 4;
    }
    return out;
}

}  // namespace brast::lvld

/*
 * Builds boolean cell masks, indexed [column][row], for areas such as disks, rings, sectors and
 * crosses, and stretches, rotates, trims and prints them. The shape makers look in a cache first,
 * then build, store and return a shared const mask, so a caller that wants to alter one must copy
 * it. Rings and sectors are derived from disks, and scaledMask stretches whatever make returns.
 * Shapes are placed by their middle cell, which is why the makers keep an odd side with the centre
 * in the middle. The caches have no eviction, and some methods rely on that when they hold plain
 * references to cached masks.
 */
#include "brast/lvld/GridShapeUtils.hpp"

#include "utils/Rounding.hpp"

#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>
#include <tuple>

namespace brast::lvld {

namespace {

using BoolMask = GridShapeUtils::BoolMask;
using MaskPtr = GridShapeUtils::MaskPtr;

BoolMask square(int n) {
    return BoolMask(static_cast<std::size_t>(n), std::vector<bool>(static_cast<std::size_t>(n), false));
}

// Degrees from -180 to 180, with 0 pointing to higher columns. A zero offset also gives 0, which
// keeps the centre cell inside a sector.
double angleDeg(double dx, double dy) {
    return std::atan2(dy, dx) * 180.0 / std::numbers::pi;
}

int columns(const BoolMask& m) {
    return static_cast<int>(m.size());
}
// Reads the height from the first column, so it describes the whole mask only when the columns are
// equally long.
int rows(const BoolMask& m) {
    return m.empty() ? 0 : static_cast<int>(m.front().size());
}

// Caches alive for the whole run.
std::map<std::pair<int, int>, MaskPtr>& rectangles() {
    static std::map<std::pair<int, int>, MaskPtr> c;
    return c;
}
std::map<int, MaskPtr>& disks() {
    static std::map<int, MaskPtr> c;
    return c;
}
std::map<std::pair<int, int>, MaskPtr>& rings() {
    static std::map<std::pair<int, int>, MaskPtr> c;
    return c;
}
std::map<std::tuple<int, double, bool>, MaskPtr>& sectors() {
    static std::map<std::tuple<int, double, bool>, MaskPtr> c;
    return c;
}
std::map<int, MaskPtr>& diamonds() {
    static std::map<int, MaskPtr> c;
    return c;
}
std::map<int, MaskPtr>& crosses() {
    static std::map<int, MaskPtr> c;
    return c;
}
std::map<std::tuple<int, int, int, std::vector<double>>, MaskPtr>& stretched() {
    static std::map<std::tuple<int, int, int, std::vector<double>>, MaskPtr> c;
    return c;
}

}  // namespace

MaskPtr GridShapeUtils::getRectangleByWH(int w, int h, bool fill, bool rebuild) {
    auto& cache = rectangles();
    const auto key = std::make_pair(w, h);
    auto it = cache.find(key);
    if (it != cache.end() && !rebuild) {
        return it->second;
    }
    // Negative sizes count as 0. With rebuild, the new mask replaces the cache entry, while
    // holders of the earlier pointer keep the earlier mask.
    auto mask =
        std::make_shared<const BoolMask>(static_cast<std::size_t>(std::max(w, 0)),
                                         std::vector<bool>(static_cast<std::size_t>(std::max(h, 0)), fill));
    cache[key] = mask;
    return mask;
}

// Takes a diameter, not a radius, and measures between cell centres. disk(1) has radius 0.5 and is
// a single cell; disk(2) is a plus of five cells; disk(3) has radius 1.5, which takes in the
// diagonal neighbours at 1.41 and gives a full 3 x 3 block.
MaskPtr GridShapeUtils::disk(int d) {
    auto& cache = disks();
    if (auto it = cache.find(d); it != cache.end()) {
        return it->second;
    }
    const double r = static_cast<double>(d) / 2.0;
    const int c = static_cast<int>(std::ceil(r));
    BoolMask m = square(2 * c + 1);
    // One quarter, mirrored to the other three.
    for (int a = 0; a <= c; ++a) {
        for (int b = 0; b <= c; ++b) {
            // The small slack keeps a cell that lies exactly on the radius from being lost to
            // floating-point rounding.
            const bool in = std::sqrt(static_cast<double>(a * a + b * b)) <= r + 0.001;
            m[static_cast<std::size_t>(c + a)][static_cast<std::size_t>(c + b)] = in;
            m[static_cast<std::size_t>(c - a)][static_cast<std::size_t>(c + b)] = in;
            m[static_cast<std::size_t>(c + a)][static_cast<std::size_t>(c - b)] = in;
            m[static_cast<std::size_t>(c - a)][static_cast<std::size_t>(c - b)] = in;
        }
    }
    // The square is built from the radius rounded up, so its outer lines can be empty: disk(1)
    // starts as 3 x 3 and is cut to 1 x 1. The cut is symmetric, so the centre stays in the
    // middle.
    trimMask(m);
    auto mask = std::make_shared<const BoolMask>(std::move(m));
    cache[d] = mask;
    return mask;
}

MaskPtr GridShapeUtils::diskNoCentre(int d) {
    // disk(1) is one cell, so this ring removes just the centre. It also inherits the check of
    // ring: a diameter of 1 or less throws.
    return ring(1, d);
}

MaskPtr GridShapeUtils::ring(int inner, int outer) {
    if (inner >= outer) {
        throw std::invalid_argument("inner>=outer");
    }
    auto& cache = rings();
    const auto key = std::make_pair(inner, outer);
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    // The temporary pointers die at the end of these statements; the references stay valid because
    // the disk cache still owns both masks.
    const BoolMask& out = *disk(outer);
    const BoolMask& in = *disk(inner);
    // Both disks have odd sides, so the difference is even and their centres coincide. For ring(2,
    // 3) both are 3 x 3, off is 0, and taking the plus out of the block leaves the four corners.
    const int off = (columns(out) - columns(in)) / 2;
    BoolMask m = out;
    for (int i = 0; i < columns(out); ++i) {
        for (int j = 0; j < rows(out); ++j) {
            const bool inOuter = out[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            // Outer cells beyond the smaller inner mask fall outside its bounds, where maskAt
            // answers false, so they are kept.
            m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                inOuter && !maskAt(in, i - off, j - off);
        }
    }
    trimMask(m);
    auto mask = std::make_shared<const BoolMask>(std::move(m));
    cache[key] = mask;
    return mask;
}

// Keeps the cells of the disk within half the angle on either side of the direction of rising
// columns. sector(2, 90) keeps the centre and its neighbour in the next column; the neighbours at
// 90 and -90 degrees exceed 45 and go. The result is not trimmed, as trimming would move the apex
// away from the middle.
MaskPtr GridShapeUtils::sector(int d, double angle) {
    auto& cache = sectors();
    const auto key = std::make_tuple(d, angle, true);
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    BoolMask m = *disk(d);
    const GridPoint c = maskCentre(m);
    for (int i = 0; i < columns(m); ++i) {
        for (int j = 0; j < rows(m); ++j) {
            // An element of vector<bool> is a proxy object; auto&& binds to it, so the assignment
            // below writes into the mask.
            auto&& cell = m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            if (cell) {
                cell = std::abs(angleDeg(i - c.x, j - c.y)) <= angle / 2.0;
            }
        }
    }
    auto mask = std::make_shared<const BoolMask>(std::move(m));
    cache[key] = mask;
    return mask;
}

MaskPtr GridShapeUtils::sectorNoCentre(int d, double angle) {
    auto& cache = sectors();
    // The false flag separates this key from that of sector, which stores its own mask in the same
    // map under true.
    const auto key = std::make_tuple(d, angle, false);
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    BoolMask m = copyMask(*sector(d, angle));
    const GridPoint c = maskCentre(m);
    if (isInsideMask(m, c.x, c.y)) {
        m[static_cast<std::size_t>(c.x)][static_cast<std::size_t>(c.y)] = false;
    }
    auto mask = std::make_shared<const BoolMask>(std::move(m));
    cache[key] = mask;
    return mask;
}

// Takes a radius, so the side is 2r + 1. A cell belongs when its column and row distances from the
// centre add up to at most r: 5 cells for r = 1, 13 for r = 2. The loops count from a corner
// towards the centre and mirror the quarter.
MaskPtr GridShapeUtils::diamond(int r) {
    auto& cache = diamonds();
    if (auto it = cache.find(r); it != cache.end()) {
        return it->second;
    }
    BoolMask m = square(2 * r + 1);
    for (int a = 0; a <= r; ++a) {
        for (int b = 0; b <= r; ++b) {
            const bool in =
                static_cast<double>(std::abs(r - a) + std::abs(r - b)) <= static_cast<double>(r) + 0.001;
            m[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = in;
            m[static_cast<std::size_t>(2 * r - a)][static_cast<std::size_t>(b)] = in;
            m[static_cast<std::size_t>(a)][static_cast<std::size_t>(2 * r - b)] = in;
            m[static_cast<std::size_t>(2 * r - a)][static_cast<std::size_t>(2 * r - b)] = in;
        }
    }
    trimMask(m);
    auto mask = std::make_shared<const BoolMask>(std::move(m));
    cache[r] = mask;
    return mask;
}

MaskPtr GridShapeUtils::cross(int r) {
    auto& cache = crosses();
    if (auto it = cache.find(r); it != cache.end()) {
        return it->second;
    }
    BoolMask m = square(2 * r + 1);
    for (int a = 0; a <= 2 * r; ++a) {
        for (int b = 0; b <= 2 * r; ++b) {
            // The arms are one cell wide and reach the border, so there is nothing to trim.
            m[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = a == r || b == r;
        }
    }
    auto mask = std::make_shared<const BoolMask>(std::move(m));
    cache[r] = mask;
    return mask;
}

// Missing arguments take defaults that form a valid shape. DiskNoCentre starts from 2 because 1
// would make ring throw.
MaskPtr GridShapeUtils::make(Maker maker, const std::vector<double>& args) {
    auto arg = [&](std::size_t k, double fallback) { return k < args.size() ? args[k] : fallback; };
    auto iarg = [&](std::size_t k, int fallback) { return utils::Rounding::truncInt(arg(k, fallback)); };
    switch (maker) {
        case Maker::Rectangle:
            return getRectangleByWH(iarg(0, 1), iarg(1, 1), arg(2, 1.0) != 0.0);
        case Maker::Disk:
            return disk(iarg(0, 1));
        case Maker::DiskNoCentre:
            return diskNoCentre(iarg(0, 2));
        case Maker::Ring:
            return ring(iarg(0, 1), iarg(1, 2));
        case Maker::Sector:
            return sector(iarg(0, 1), arg(1, 360.0));
        case Maker::SectorNoCentre:
            return sectorNoCentre(iarg(0, 1), arg(1, 360.0));
        case Maker::Diamond:
            return diamond(iarg(0, 1));
        case Maker::Cross:
            return cross(iarg(0, 1));
    }
    throw std::invalid_argument("GridShapeUtils::make unknown maker");
}

// Widens a shape centred on one cell to surround a block of cellsX x cellsY cells. The middle
// column and row are repeated and the rest moves apart unchanged: disk(2), a 3 x 3 plus, stretched
// by 2 x 2 becomes 4 x 4 with only its corners empty.
MaskPtr GridShapeUtils::scaledMask(Maker maker, int cellsX, int cellsY,
                                   const std::vector<double>& arguments) {
    if (cellsX < 1 || cellsY < 1) {
        throw std::invalid_argument(">0");
    }
    // A single cell needs no stretching, so the maker's own cached mask is returned without a
    // second entry.
    if (cellsX == 1 && cellsY == 1) {
        return make(maker, arguments);
    }
    auto& cache = stretched();
    const auto key = std::make_tuple(static_cast<int>(maker), cellsX, cellsY, arguments);
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    const BoolMask& source = *make(maker, arguments);
    const GridPoint c = maskCentre(source);
    // Column cx repeated cellsX times, then in every column the entry of row cy repeated cellsY times.
    BoolMask m;
    m.reserve(source.size() + static_cast<std::size_t>(cellsX - 1));
    for (int i = 0; i < columns(source); ++i) {
        const int copies = i == c.x ? cellsX : 1;
        const auto& col = source[static_cast<std::size_t>(i)];
        std::vector<bool> stretchedColumn;
        stretchedColumn.reserve(col.size() + static_cast<std::size_t>(cellsY - 1));
        for (int j = 0; j < static_cast<int>(col.size()); ++j) {
            const int rowCopies = j == c.y ? cellsY : 1;
            for (int k = 0; k < rowCopies; ++k) {
                stretchedColumn.push_back(col[static_cast<std::size_t>(j)]);
            }
        }
        for (int k = 0; k < copies; ++k) {
            m.push_back(stretchedColumn);
        }
    }
    auto mask = std::make_shared<const BoolMask>(std::move(m));
    cache[key] = mask;
    return mask;
}

// Works backwards: each target cell is turned by the opposite angle and reads the source cell it
// lands on, so the result has no holes, and landing outside reads false. At 90 degrees on a 3 x 3
// mask, out[1][2] reads mask[2][1], so rising columns turn towards rising rows. Only a square mask
// is accepted, as the result keeps the same side.
GridShapeUtils::BoolMask GridShapeUtils::rotateMask(const BoolMask& mask, double degrees) {
    const int n = columns(mask);
    if (n != rows(mask)) {
        throw std::invalid_argument("GridShapeUtils::rotateMask mask not square");
    }
    BoolMask out = square(n);
    const int h = n / 2;
    const double rad = -degrees * std::numbers::pi / 180.0;
    const double cs = std::cos(rad);
    const double sn = std::sin(rad);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const double dx = i - h;
            const double dy = j - h;
            const double x = dx * cs - dy * sn + h;
            const double y = dx * sn + dy * cs + h;
            out[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                maskAt(mask, utils::Rounding::roundInt(x), utils::Rounding::roundInt(y));
        }
    }
    return out;
}

void GridShapeUtils::trimMask(BoolMask& mask) {
    // The bounds of the true cells; empty outer columns and rows fall away together.
    int c0 = -1;
    int c1 = -1;
    int r0 = -1;
    int r1 = -1;
    for (int i = 0; i < columns(mask); ++i) {
        const auto& col = mask[static_cast<std::size_t>(i)];
        for (int j = 0; j < static_cast<int>(col.size()); ++j) {
            if (col[static_cast<std::size_t>(j)]) {
                // Columns are visited in rising order, so the first hit fixes c0 and the latest
                // one c1. Rows start over in each column and need min and max.
                c0 = c0 < 0 ? i : c0;
                c1 = i;
                r0 = r0 < 0 ? j : std::min(r0, j);
                r1 = std::max(r1, j);
            }
        }
    }
    // A mask without a true cell keeps its size; ring(0, 1), for instance, stays a 1 x 1 mask
    // holding false.
    if (c0 < 0) {
        return;
    }
    BoolMask out(static_cast<std::size_t>(c1 - c0 + 1),
                 std::vector<bool>(static_cast<std::size_t>(r1 - r0 + 1), false));
    for (int i = c0; i <= c1; ++i) {
        const auto& col = mask[static_cast<std::size_t>(i)];
        for (int j = r0; j <= r1 && j < static_cast<int>(col.size()); ++j) {
            out[static_cast<std::size_t>(i - c0)][static_cast<std::size_t>(j - r0)] =
                col[static_cast<std::size_t>(j)];
        }
    }
    mask = std::move(out);
}

// Exact for odd sizes, 3 giving index 1; for even sizes it is the later of the two middle cells, 4
// giving index 2.
GridPoint GridShapeUtils::maskCentre(const BoolMask& mask) {
    return {columns(mask) / 2, rows(mask) / 2};
}

bool GridShapeUtils::isInsideMask(const BoolMask& mask, int x, int y) {
    // The column must be checked first, since its own length is then read as the row limit.
    return x >= 0 && x < columns(mask) && y >= 0 &&
           y < static_cast<int>(mask[static_cast<std::size_t>(x)].size());
}

bool GridShapeUtils::maskAt(const BoolMask& mask, int x, int y) {
    return isInsideMask(mask, x, y) && mask[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

// A half-open span around c. With c = 5 and r = 1.5 it holds 4, 5 and 6; with r = 1 it holds 4 and
// 5, the extra cell falling on the lower side.
bool GridShapeUtils::inCentredSpan(int i, int c, double r) {
    return static_cast<double>(i) >= c - std::floor(r) && static_cast<double>(i) < c + std::ceil(r);
}

// The same rounding for a span of s cells in the middle of n: n = 5 and s = 3 accept 1 to 3, while
// s = 2 accepts 1 and 2.
bool GridShapeUtils::inMiddleSpan(int i, int n, double s) {
    const double mid = std::floor(n / 2.0);
    return static_cast<double>(i) >= mid - std::floor(s / 2.0) &&
           static_cast<double>(i) < mid + std::ceil(s / 2.0);
}

// Prints one line per mask row, so columns run left to right. Each line is preceded by a newline,
// the first included, and a column shorter than the first is filled with blanks.
std::string GridShapeUtils::toStringBooleanVector2D(const BoolMask& mask) {
    std::string out;
    const int r = rows(mask);
    for (int j = 0; j < r; ++j) {
        out += '\n';
        for (const auto& col : mask) {
            out += (j < static_cast<int>(col.size()) && col[static_cast<std::size_t>(j)]) ? 'X' : ' ';
        }
    }
    return out;
}

}  // namespace brast::lvld

#pragma once

#include "brast/lvld/Grid2D.hpp"
#include "brast/lvld/GridPoint.hpp"
#include "brast/lvld/GridRect.hpp"
#include "brast/lvld/PathResult.hpp"
#include "brast/lvld/RingCell.hpp"
#include "brast/lvld/VisibilityArea.hpp"

#include "platform/runtime/Clock.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brast::lvld {

// A* over an integer cost grid indexed [x][y]: a value above 0 is the cost of entering the cell, 0 or
// below is impassable. Made for one grid size and reused for every search on it; all scratch storage
// is allocated by setSize and reused, so a search allocates nothing once the finder has run once.
//
// The answers (PathResult, ring search lists, visibility and region grids) are the finder's own
// storage: they stay valid until the next call that writes them. Copy what must be kept.
class PathFinder {
  public:
    // Milliseconds since some fixed moment; read by the time budget.
    using MsClock = std::function<std::int64_t()>;

    PathFinder(int width, int height, bool smooth = true);
    virtual ~PathFinder() = default;
    PathFinder(const PathFinder&) = delete;
    PathFinder& operator=(const PathFinder&) = delete;

    // Settings, read at each search.
    bool allowDiagonal = true;
    double diagonalCost = 1.414;
    bool allowCornerCut = true;
    bool allowBlockedStart = false;
    bool keepBlockedStart = false;
    int heuristicWeight = 1;
    bool nearestIfUnreachable = true;
    bool keepTurnsOnly = false;
    bool smoothPath = true;
    bool traceInfo = true;
    bool traceWarnings = true;

    // The clock of the time budget (a steady clock by default); the game injects its own.
    void setClock(MsClock clock);
    // Reads the runtime's clock, which must outlive the finder.
    void setClock(const platform::Clock& clock);

    int width() const { return width_; }
    int height() const { return height_; }

    bool isInside(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    GridPoint clampToGrid(int x, int y) const;

    // When `result` is done and one of its path cells is 0 in `map`, searches again (forced) from its
    // first cell to its last, writes the first cell into `startOut`, replaces `result` and returns true.
    bool revalidatePath(const CostGrid& map, PathResult& result, GridPoint& startOut, int budgetMs);

    virtual void setSize(int width, int height);

    // 0/1 grid of the cells of `rect` (whole grid by default) seen from (x, y); entry [dx][dy] is for
    // cell (x0 + dx, y0 + dy).
    virtual const CostGrid& visibilityMap(const CostGrid& map, int x, int y,
                                          const std::optional<GridRect>& rect = std::nullopt);
    VisibilityArea visibilityAround(const CostGrid& map, int x, int y, int r);

    // Line tests on a 0/1 reading of the map: only 0 blocks.
    bool lineClear(const std::vector<GridPoint>& points, const CostGrid& map) const;
    bool lineClearNoCornerCut(const std::vector<GridPoint>& points, const CostGrid& map) const;

    // Octile distance (Manhattan without diagonals) times heuristicWeight, truncated toward zero.
    int heuristic(int x0, int y0, int x1, int y1) const {
        const int dx = x1 > x0 ? x1 - x0 : x0 - x1;
        const int dy = y1 > y0 ? y1 - y0 : y0 - y1;
        if (allowDiagonal) {
            const double v = (static_cast<double>(dx < dy ? dx : dy) * diagonalCost +
                              static_cast<double>(dx > dy ? dx - dy : dy - dx)) *
                             static_cast<double>(heuristicWeight);
            return static_cast<int>(v);  // truncation toward zero
        }
        return static_cast<int>(static_cast<double>(dx + dy) * static_cast<double>(heuristicWeight));
    }

    // Ring search: the passable cells nearest (x, y), the first one being the first met.
    virtual const std::vector<RingCell>& nearestPassable(const CostGrid& map, int x, int y,
                                                         std::string_view label = {});

    // Region numbers from 1 of the connected passable areas; impassable cells are -1.
    virtual const CostGrid& labelRegions(const CostGrid& map, std::string_view label = {});

    virtual const PathResult& findPath(const CostGrid& map, int x0, int y0, int x1, int y1, int budgetMs,
                                       bool forceRestart, std::string_view label = {}, int maxH = -1,
                                       const GridPoint* awayFrom = nullptr,
                                       const CostGrid* goalMap = nullptr);

    static std::string cellKey(int x, int y);

    // Search state of the last search, for inspection.
    int gAt(int x, int y) const { return nodes_[index(x, y)].g; }
    int hAt(int x, int y) const {
        const int c = index(x, y);
        return !current(c) && resetH_ ? -1 : nodes_[static_cast<std::size_t>(c)].h;
    }
    int fAt(int x, int y) const { return nodes_[index(x, y)].f; }
    bool closedAt(int x, int y) const { return (flagsOf(index(x, y)) & CLOSED) != 0; }
    bool openAt(int x, int y) const { return (flagsOf(index(x, y)) & OPEN) != 0; }
    GridPoint parentAt(int x, int y) const { return pointOf(nodes_[index(x, y)].parent); }
    // The goal set of the last search (cells around an impassable goal), or none.
    const std::vector<RingCell>* goalSet() const { return hasGoalSet_ ? &goalSet_ : nullptr; }

  protected:
    // Numbers the connected passable areas of the map from 1 into marks, which must hold -1 in every
    // cell not yet labelled; work is scratch space. Returns the number of regions.
    int floodRegions(const CostGrid& map, CostGrid& marks, std::vector<int>& work) const;

    struct Node {
        int g = 0;
        int h = 0;
        int f = 0;
        int parent = 0;
    };
    // Per cell, in state_: the search that last touched it (times 4) and its flags. Flags (and h,
    // when the search clears it) left by older searches are void, so a forced restart does not have
    // to clear the whole grid; the small state array stays in the fastest cache.
    static constexpr std::uint32_t OPEN = 1;
    static constexpr std::uint32_t CLOSED = 2;
    // One open-list entry: f in the high half of the key (sign flipped so that unsigned order is
    // signed order), the push number inverted in the low half, so that the smallest key is the
    // lowest f and, among equal f, the newest entry.
    struct OpenEntry {
        std::uint64_t key;
        int cell;
        int f() const { return static_cast<int>(static_cast<std::uint32_t>(key >> 32) ^ 0x80000000u); }
    };

    int index(int x, int y) const { return x * height_ + y; }
    bool current(int cell) const { return (state_[static_cast<std::size_t>(cell)] >> 2) == gen_; }
    std::uint32_t flagsOf(int cell) const {
        const std::uint32_t s = state_[static_cast<std::size_t>(cell)];
        return (s >> 2) == gen_ ? (s & 3u) : 0u;
    }
    // Brings the cell to the current search (no flag; h back to -1 when the search clears it) and
    // gives its state.
    std::uint32_t& touch(int cell) {
        std::uint32_t& s = state_[static_cast<std::size_t>(cell)];
        if ((s >> 2) != gen_) {
            s = gen_ << 2;
            if (resetH_) {
                nodes_[static_cast<std::size_t>(cell)].h = -1;
            }
        }
        return s;
    }
    void setFlags(int cell, std::uint32_t flags) {
        state_[static_cast<std::size_t>(cell)] = (gen_ << 2) | flags;
    }
    // Throws std::invalid_argument when the map is not of the finder's size.
    void checkSize(const CostGrid& map, const char* where) const;
    // The rectangle (the whole grid when none) with its bounds clamped into the grid.
    GridRect clampRect(const std::optional<GridRect>& rect) const;
    GridPoint pointOf(int cell) const { return {cell / height_, cell % height_}; }

    // Clears the flags, puts the start alone into the open list; h back to -1 when `resetH`.
    void resetSearch(GridPoint start);
    void resetSearchWith(GridPoint start, bool resetH);

    // Open list: ascending f, the newest first among equal f. A binary heap whose superseded entries
    // (a cell pushed again with a better cost, or closed) are skipped when they come to the top; it
    // gives the cells in the same order as a sorted list with the newest entry first among equals.
    // An entry is current while its cell is open with the entry's f: an older entry with the same f
    // comes out after the newer one, when the cell is closed already.
    struct OpenLess {
        bool operator()(const OpenEntry& a, const OpenEntry& b) const { return a.key > b.key; }
    };
    void openPush(int cell, int f) {
        const std::uint64_t high = static_cast<std::uint64_t>(static_cast<std::uint32_t>(f) ^ 0x80000000u)
                                   << 32;
        heap_.push_back({high | (0xFFFFFFFFu - ++seqCounter_), cell});
        std::push_heap(heap_.begin(), heap_.end(), OpenLess{});
    }
    // The best open cell, or -1 when the open list is empty.
    int openPeek() {
        while (!heap_.empty()) {
            const OpenEntry& top = heap_.front();
            if (state_[static_cast<std::size_t>(top.cell)] == ((gen_ << 2) | OPEN) &&
                nodes_[static_cast<std::size_t>(top.cell)].f == top.f()) {
                return top.cell;
            }
            std::pop_heap(heap_.begin(), heap_.end(), OpenLess{});
            heap_.pop_back();
        }
        return -1;
    }
    int openPop() {
        const int cell = openPeek();
        if (cell >= 0) {
            std::pop_heap(heap_.begin(), heap_.end(), OpenLess{});
            heap_.pop_back();
        }
        return cell;
    }

    // Start, goal and goal-set handling shared by every search; false when the search must stop
    // with no path. Writes the start and the aimed goal. A forced restart resets the search, h back
    // to -1 when `resetH`.
    bool prepareSearch(const CostGrid& map, GridPoint& start, GridPoint& goal, bool forceRestart,
                       const CostGrid* goalMap, bool resetH);
    bool isGoal(int cell, int goalCell) const;
    // The reached cell nearest the goal: smallest h, then smaller g, scanned column by column,
    // starting from the cell expanded last.
    int fallbackCell() const;

    const PathResult& buildPath(GridPoint end, bool done);
    void turningPoints(const std::vector<GridPoint>& path, std::vector<int>& out) const;
    static int directionCode(GridPoint a, GridPoint b);
    void smoothSimple(std::vector<GridPoint>& path);
    void smoothTurns(std::vector<GridPoint>& path);
    const PathResult& noPath();
    void tracePath(const std::vector<GridPoint>&) const {}
    void traceMap(const CostGrid&) const {}

    int width_ = 0;
    int height_ = 0;
    std::vector<Node> nodes_;
    std::vector<std::uint32_t> state_;
    std::vector<OpenEntry> heap_;
    std::uint32_t seqCounter_ = 0;
    std::uint32_t gen_ = 1;
    bool resetH_ = false;
    std::vector<RingCell> goalSet_;
    bool hasGoalSet_ = false;
    int searchStart_ = 0;
    int lastExpanded_ = 0;
    const CostGrid* searchMap_ = nullptr;
    PathResult result_;

    // Ring search scratch: every cell queued by the last search in queue order, the first
    // ringVisited_ of them taken from the queue.
    std::vector<int> ringQueue_;
    std::size_t ringVisited_ = 0;
    std::vector<RingCell> ringResult_;

  private:
    // The line test of smoothing: the line test of the settings, and no cell but the search's start
    // may have a cost of 0 or below.
    bool smoothingLineClear(const std::vector<GridPoint>& points) const;
    enum class Shortcut { NotApplied, Applied };
    Shortcut tryShortcut(std::vector<GridPoint>& path, const std::vector<int>& turns, std::size_t i, int s,
                         int a, int b, int& p, int& q);
    int turnPosition(const std::vector<int>& turns, int pathIndex) const;

    MsClock clock_;
    std::vector<std::uint8_t> ringQueued_;
    CostGrid visResult_;
    CostGrid labels_;
    std::vector<int> fillStack_;
    std::vector<GridPoint> lineBuf_;
    std::vector<int> turnsBuf_;
    std::vector<std::uint8_t> cornerBuf_;
};

}  // namespace brast::lvld

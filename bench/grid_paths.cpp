// Path search timings of the battle: the weighted cell finder against a plain A* on a binary heap
// (written here as the baseline, run on the same grids in the same run), and the 15 x 15 window
// search of a blocked monster. Each benchmark reports, per search, the median and 99th percentile
// in microseconds and the heap allocations after set-up (counted by the replaced operator new).
//
//   bench_grid_paths --benchmark_filter=Cell      whole monster paths
//   bench_grid_paths --benchmark_filter=Window    local detours

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/Battle.hpp"
#include "brast/lvld/CellOccupant.hpp"
#include "brast/lvld/Grid2D.hpp"
#include "brast/lvld/TextMapContainer.hpp"
#include "brast/lvld/WeightedPathFinder.hpp"

#include "bench/AllocationCounter.hpp"
#include "platform/display/Sprite.hpp"
#include "tools/system/ScreenInfo.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <queue>
#include <string>
#include <vector>

namespace {

using brast::lvld::CostGrid;
using brast::lvld::GridPoint;
using brast::lvld::WeightedPathFinder;

// ---- the baseline: a plain A* on a binary heap ----------------------------------------------------

class ReferenceAStar {
  public:
    // Every array has one entry per cell, cell (x, y) being number x * h + y, so that find can
    // reuse them without sizing anything again.
    ReferenceAStar(int w, int h)
        : w_(w),
          h_(h),
          g_(static_cast<std::size_t>(w * h)),
          parent_(static_cast<std::size_t>(w * h)),
          closed_(static_cast<std::size_t>(w * h)) {
        // The heap's storage is reserved before the queue takes it over, and moving a vector keeps
        // its capacity. Each cell is expanded at most once and pushes at most 8 neighbours, so 8 *
        // w * h entries plus the start bound a search: 2736 slots for a 20 x 17 grid. The heap
        // therefore never grows while searches are timed.
        std::vector<Entry> storage;
        storage.reserve(static_cast<std::size_t>(8 * w * h + 16));
        open_ = Queue(std::greater<Entry>(), std::move(storage));
        path_.reserve(static_cast<std::size_t>(w * h));
    }

    // Returns the cells after s up to and including t. If t cannot be reached, the path leads to
    // the expanded cell with the lowest heuristic, and it is empty when that is s itself or when s
    // equals t. Both points must lie inside the grid, as they are not checked. The result refers
    // to path_, which the next call overwrites.
    const std::vector<GridPoint>& find(const CostGrid& map, GridPoint s, GridPoint t) {
        std::fill(g_.begin(), g_.end(), 1e300);
        std::fill(closed_.begin(), closed_.end(), 0);
        // A search that stops at its goal leaves entries behind. Popping them empties the heap but
        // keeps its reserved storage, which a newly made queue would not have.
        while (!open_.empty()) {
            open_.pop();
        }
        const int start = s.x * h_ + s.y;
        const int goal = t.x * h_ + t.y;
        g_[start] = 0;
        parent_[start] = start;
        // The start can go in with f = 0 instead of its heuristic, since it is alone in the heap
        // and comes out first whatever its value.
        open_.push({0, start});
        int best = start;
        double bestH = 1e300;
        while (!open_.empty()) {
            const Entry e = open_.top();
            open_.pop();
            // The heap cannot lower an entry's value, so a cell that gets a cheaper route is
            // pushed a second time. The cheaper copy comes out first and closes the cell; the
            // older ones are dropped here.
            if (closed_[e.cell]) {
                continue;
            }
            closed_[e.cell] = 1;
            // The search ends when the goal is taken from the heap, not when it is first seen as a
            // neighbour: only then is no cheaper route to it still waiting.
            if (e.cell == goal) {
                best = goal;
                break;
            }
            const int x = e.cell / h_;
            const int y = e.cell % h_;
            const double hh = heuristic(x, y, t.x, t.y);
            // Remembers the nearest cell so far as the fallback target. The comparison is strict,
            // so among equally near cells the first one expanded stays.
            if (hh < bestH) {
                bestH = hh;
                best = e.cell;
            }
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w_ || ny >= h_) {
                        continue;
                    }
                    const int n = nx * h_ + ny;
                    const int c = map[nx][ny];
                    // Costs of zero or below block a cell, which is how the -300 of makeGrid
                    // becomes a wall. A diagonal step tests just the cell it enters, not the two
                    // cells beside it.
                    if (c <= 0 || closed_[n]) {
                        continue;
                    }
                    // A step pays the cost of the cell it enters. Open ground costs 10 straight
                    // and 14.14 diagonally, a cell of 45 costs 45 or 63.63; the start cell's own
                    // cost is never paid.
                    const double cand = g_[e.cell] + (dx != 0 && dy != 0 ? c * 1.414 : c);
                    if (cand < g_[n]) {
                        g_[n] = cand;
                        parent_[n] = e.cell;
                        open_.push({cand + heuristic(nx, ny, t.x, t.y), n});
                    }
                }
            }
        }
        path_.clear();
        // Follows the parents back from the target and stops before the start, so after the
        // reversal the first element is the first step to take.
        for (int c = best; c != start; c = parent_[c]) {
            path_.push_back({c / h_, c % h_});
        }
        std::reverse(path_.begin(), path_.end());
        return path_;
    }

  private:
    struct Entry {
        double f;
        int cell;
        // Together with std::greater this turns the priority queue, which by default yields the
        // largest element, into one that yields the lowest f.
        bool operator>(const Entry& o) const { return f > o.f; }
    };
    using Queue = std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>>;

    // Length of the shortest eight-way walk over open ground of cost 10. From (0, 0) to (5, 3) it
    // is 3 diagonal and 2 straight steps, (3 * 1.414 + 2) * 10 = 62.42. It must not exceed the
    // real cost, or the first arrival at the goal might not be the cheapest; a walkable cell
    // cheaper than 10 would break that.
    static double heuristic(int x0, int y0, int x1, int y1) {
        const int dx = std::abs(x1 - x0);
        const int dy = std::abs(y1 - y0);
        return (std::min(dx, dy) * 1.414 + std::abs(dx - dy)) * 10;
    }

    int w_;
    int h_;
    std::vector<double> g_;
    std::vector<int> parent_;
    std::vector<char> closed_;
    Queue open_;
    std::vector<GridPoint> path_;
};

// ---- grids ------------------------------------------------------------------------------------

constexpr int SIZES[3][2] = {{20, 17}, {40, 34}, {80, 68}};

// Open ground of cost 10, or a maze: every fourth column a line of blocked cells with one gap at
// alternating ends, and player walls of cost 45 scattered on the ground.
CostGrid makeGrid(int w, int h, bool maze) {
    CostGrid g(w, h, 10);
    if (!maze) {
        return g;
    }
    // Walls stand in columns 3, 7, 11 and so on. The bound w - 1 spares the last column, which
    // would otherwise be a wall in all three sizes (19, 39, 79) although makePairs puts the goals
    // there.
    for (int i = 3; i < w - 1; i += 4) {
        // Column 3 has its gap at j = 0, column 7 at j = h - 1, column 11 at j = 0 again, so a
        // path has to cross nearly the full height between one wall and the next.
        const bool gapAtTop = (i / 4) % 2 == 0;
        for (int j = 0; j < h; ++j) {
            const bool gap = gapAtTop ? j == 0 : j == h - 1;
            g[i][j] = gap ? 10 : -300;
        }
    }
    // The fixed seed gives the same maze for a size in each benchmark, which makes their figures
    // comparable. The unsigned arithmetic wraps around by definition.
    unsigned seed = 12345;
    for (int k = 0; k < w * h / 12; ++k) {
        // The lowest bits of such a generator repeat after very few steps, so they are shifted out
        // before the remainder is taken.
        seed = seed * 1103515245u + 12345u;
        const int i = static_cast<int>((seed >> 8) % static_cast<unsigned>(w));
        seed = seed * 1103515245u + 12345u;
        const int j = static_cast<int>((seed >> 8) % static_cast<unsigned>(h));
        // Draws that hit a wall column, a gap or a cell already raised change nothing, so a 20 x
        // 17 maze gets at most 28 cells of cost 45. Skipping i % 4 == 3 also keeps the gaps and
        // the goal column at cost 10.
        if (g[i][j] == 10 && i % 4 != 3) {
            g[i][j] = 45;
        }
    }
    return g;
}

// Start and goal pairs across the map: starts in the first column, goals in the last one.
std::vector<std::pair<GridPoint, GridPoint>> makePairs(int w, int h) {
    std::vector<std::pair<GridPoint, GridPoint>> pairs;
    for (int k = 0; k < 8; ++k) {
        // The remainders keep the rows inside the map while varying the slope. With h = 17, k = 0
        // goes from row 1 to row 8 and k = 3 from row 16 to row 0.
        pairs.push_back({{0, (k * 5 + 1) % h}, {w - 1, (k * 3 + h / 2) % h}});
    }
    return pairs;
}

// Per-search samples, median and 99th percentile.
class Samples {
  public:
    // Room for 1048576 samples is taken up front, so that storing one allocates nothing between
    // the two readings of the allocation counter.
    Samples() { us_.reserve(1 << 20); }
    void add(double us) {
        // Once the reserved room is used up, further samples are dropped instead of letting the
        // vector grow; the percentiles then describe the earlier searches.
        if (us_.size() < us_.capacity()) {
            us_.push_back(us);
        }
    }
    // Sorts the samples in place. The callers compute the allocation difference as an argument, so
    // what the counters themselves allocate here is not included.
    void report(benchmark::State& state, long allocations, long searches) {
        std::sort(us_.begin(), us_.end());
        if (!us_.empty()) {
            state.counters["median_us"] = us_[us_.size() / 2];
            // With 1000 samples this is the element at index 990, with a single sample the one at
            // index 0.
            state.counters["p99_us"] = us_[std::min(us_.size() - 1, us_.size() * 99 / 100)];
        }
        state.counters["allocs_per_search"] =
            searches > 0 ? static_cast<double>(allocations) / searches : 0.0;
    }

  private:
    std::vector<double> us_;
};

double elapsedUs(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

void BM_CellWeightedFinder(benchmark::State& state) {
    // Each run plays in a battle of its own.
    const auto battle = brast::lvld::Battle::make();
    // Declared after the battle, so it is destroyed before the battle it refers to.
    const brast::lvld::Battle::Scope inBattle(*battle);
    const int w = SIZES[state.range(0)][0];
    const int h = SIZES[state.range(0)][1];
    const CostGrid map = makeGrid(w, h, state.range(1) != 0);
    const auto pairs = makePairs(w, h);
    WeightedPathFinder finder(w, h, false);
    finder.heuristicWeight = 10;
    for (const auto& [s, t] : pairs) {  // set-up: every scratch buffer at its size
        finder.findPath(map, s.x, s.y, t.x, t.y, 10000, true);
    }
    Samples samples;
    std::size_t k = 0;
    long searches = 0;
    // Read after the warm-up searches and after Samples has reserved its room, so that neither
    // shows up in allocs_per_search.
    const long before = static_cast<long>(bench_support::allocations());
    for (auto _ : state) {
        const auto& [s, t] = pairs[k++ % pairs.size()];
        const auto t0 = std::chrono::steady_clock::now();
        // The path pointer is handed to DoNotOptimize after the time is taken, which keeps the
        // compiler from discarding the search without adding to the sample.
        const auto& r = finder.findPath(map, s.x, s.y, t.x, t.y, 10000, true);
        samples.add(elapsedUs(t0));
        benchmark::DoNotOptimize(r.path.data());
        ++searches;
    }
    samples.report(state, static_cast<long>(bench_support::allocations()) - before, searches);
}

void BM_CellReferenceAStar(benchmark::State& state) {
    // Each run plays in a battle of its own.
    const auto battle = brast::lvld::Battle::make();
    const brast::lvld::Battle::Scope inBattle(*battle);
    const int w = SIZES[state.range(0)][0];
    const int h = SIZES[state.range(0)][1];
    const CostGrid map = makeGrid(w, h, state.range(1) != 0);
    const auto pairs = makePairs(w, h);
    ReferenceAStar ref(w, h);
    // The constructor has already reserved these buffers; this pass touches them once for each
    // pair before timing, as the weighted finder's benchmark does.
    for (const auto& [s, t] : pairs) {
        ref.find(map, s, t);
    }
    Samples samples;
    std::size_t k = 0;
    long searches = 0;
    const long before = static_cast<long>(bench_support::allocations());
    for (auto _ : state) {
        const auto& [s, t] = pairs[k++ % pairs.size()];
        const auto t0 = std::chrono::steady_clock::now();
        const auto& path = ref.find(map, s, t);
        samples.add(elapsedUs(t0));
        benchmark::DoNotOptimize(path.data());
        ++searches;
    }
    samples.report(state, static_cast<long>(bench_support::allocations()) - before, searches);
}

// Both searches on the same pair in turn, so that both meet the same machine load; reports both
// medians and their ratio (weighted / reference).
void BM_CellPaired(benchmark::State& state) {
    // Each run plays in a battle of its own.
    const auto battle = brast::lvld::Battle::make();
    const brast::lvld::Battle::Scope inBattle(*battle);
    const int w = SIZES[state.range(0)][0];
    const int h = SIZES[state.range(0)][1];
    const CostGrid map = makeGrid(w, h, state.range(1) != 0);
    const auto pairs = makePairs(w, h);
    WeightedPathFinder finder(w, h, false);
    finder.heuristicWeight = 10;
    ReferenceAStar ref(w, h);
    for (const auto& [s, t] : pairs) {
        finder.findPath(map, s.x, s.y, t.x, t.y, 10000, true);
        ref.find(map, s, t);
    }
    std::vector<double> mine;
    std::vector<double> base;
    mine.reserve(1 << 18);
    base.reserve(1 << 18);
    std::size_t k = 0;
    for (auto _ : state) {
        const auto& [s, t] = pairs[k++ % pairs.size()];
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(finder.findPath(map, s.x, s.y, t.x, t.y, 10000, true).path.data());
        const double a = elapsedUs(t0);
        t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ref.find(map, s, t).data());
        const double b = elapsedUs(t0);
        // Both vectors grow together, so testing one is enough, and sample i of each belongs to
        // the same pair.
        if (mine.size() < mine.capacity()) {
            mine.push_back(a);
            base.push_back(b);
        }
    }
    std::sort(mine.begin(), mine.end());
    std::sort(base.begin(), base.end());
    if (!mine.empty()) {
        state.counters["weighted_median_us"] = mine[mine.size() / 2];
        state.counters["reference_median_us"] = base[base.size() / 2];
        // The quotient of the two medians, not the median of the single quotients. Below 1 the
        // weighted finder is the faster one.
        state.counters["ratio"] = mine[mine.size() / 2] / base[base.size() / 2];
    }
}

// ---- window searches on a real map container ----------------------------------------------------

class Monster : public brast::lvld::CellOccupant {
  public:
    Kind occupantKind() const override { return Kind::Mobile; }
    bool isFakeOccupant() const override { return false; }
    std::string occupantName() const override { return "bench monster"; }
};

// Writes the walls of makeGrid as text, one line per row j and one character per column i, with X
// where makeGrid blocks a cell. The scattered cells of cost 45 have no counterpart here.
std::string mapText(int w, int h, bool maze) {
    std::string text;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            char c = 'R';
            if (maze && i % 4 == 3 && i < w - 1) {
                const bool gapAtTop = (i / 4) % 2 == 0;
                c = (gapAtTop ? j == 0 : j == h - 1) ? 'R' : 'X';
            }
            text += c;
        }
        text += '\n';
    }
    return text;
}

void BM_WindowSearch(benchmark::State& state) {
    // Each run plays in a battle of its own.
    const auto battle = brast::lvld::Battle::make();
    const brast::lvld::Battle::Scope inBattle(*battle);
    tools::system::ScreenInfo::designWidth = 2048;
    brast::lvld::AMapContainer::setCellSizeForLayout();
    const int w = SIZES[state.range(0)][0];
    const int h = SIZES[state.range(0)][1];
    const bool fill = state.range(2) != 0;
    auto holder = std::make_shared<platform::Sprite>();
    auto map = std::make_shared<brast::lvld::TextMapContainer>(mapText(w, h, state.range(1) != 0));
    holder->addChild(map);
    map->init(nullptr);

    // Monsters walking in a row along sub-row 3j + 1 of open cells; each searches from its own
    // sub-cell to a sub-cell six steps ahead, past the one in front of it.
    std::vector<Monster> monsters(64);
    std::vector<GridPoint> at;
    for (std::size_t k = 0; k < monsters.size(); ++k) {
        // Keeps the start at least one sub-cell from the left edge and the target, six further on,
        // inside the map: for w = 20, si runs from 1 to 52 and the target reaches 58 at most, out
        // of 60 sub-columns.
        const int si = 1 + static_cast<int>((k * 7) % static_cast<std::size_t>(3 * w - 8));
        const int sj = 1 + 3 * static_cast<int>((k * 5) % static_cast<std::size_t>(h));
        auto* sub = map->subCellAtIndex(si, sj);
        // Occupied sub-cells are passed over, including those filled as the one ahead of an
        // earlier monster, so there may be fewer than 64 starts.
        if (sub && sub->pathCost() > 0 && !sub->hasMobile()) {
            sub->addSprite(&monsters[k]);
            if (auto* ahead = map->subCellAtIndex(si + 1, sj); ahead && !ahead->hasMobile()) {
                ahead->addSprite(&monsters[(k + 32) % monsters.size()]);
            }
            at.push_back({si, sj});
        }
    }
    WeightedPathFinder finder(brast::lvld::AMapContainer::WINDOW_SIZE,
                              brast::lvld::AMapContainer::WINDOW_SIZE, false);
    finder.heuristicWeight = 10;
    finder.allowBlockedStart = true;
    finder.keepBlockedStart = true;

    // Does a whole detour as one step: finds the window around s, fills its costs from the map and
    // searches in coordinates relative to the window's corner. The target column is clamped to the
    // map's last sub-column before it is shifted.
    auto search = [&](GridPoint s) -> const brast::lvld::PathResult& {
        GridPoint origin = s;
        map->windowOrigin(origin);
        const CostGrid& window = map->getWindowCostMap(35, origin.x, origin.y);
        const int gx = std::min(s.x + 6, map->subGridSize().x - 1) - origin.x;
        return finder.findPath(window, s.x - origin.x, s.y - origin.y, gx, s.y - origin.y, 10000, true);
    };
    for (GridPoint s : at) {
        search(s);
    }
    // Windows are filled ahead of the timing unless the fill is part of the measure.
    std::vector<CostGrid> windows;
    // Start points relative to their windows, kept in the same order as at and windows, so that
    // one index n selects a matching set.
    std::vector<GridPoint> local;
    for (GridPoint s : at) {
        GridPoint origin = s;
        map->windowOrigin(origin);
        windows.push_back(map->getWindowCostMap(35, origin.x, origin.y));
        local.push_back({s.x - origin.x, s.y - origin.y});
    }
    Samples samples;
    std::size_t k = 0;
    long searches = 0;
    const long before = static_cast<long>(bench_support::allocations());
    for (auto _ : state) {
        const std::size_t n = k++ % at.size();
        const auto t0 = std::chrono::steady_clock::now();
        if (fill) {
            const auto& r = search(at[n]);
            benchmark::DoNotOptimize(r.path.data());
        } else {
            const GridPoint s = local[n];
            // The target is clamped to 14, the last index of the 15-wide window: a start at 7 aims
            // at 13, a start at 10 at 14 instead of 16.
            const auto& r = finder.findPath(windows[n], s.x, s.y, std::min(s.x + 6, 14), s.y, 10000, true);
            benchmark::DoNotOptimize(r.path.data());
        }
        // With fill set, the sample covers the window's placing and filling as well as the search;
        // otherwise just the search.
        samples.add(elapsedUs(t0));
        ++searches;
    }
    samples.report(state, static_cast<long>(bench_support::allocations()) - before, searches);
    // The monsters are declared after the map and so are destroyed before it. Those on the
    // starting sub-cells are taken off through their parent cell while they still exist.
    for (GridPoint s : at) {
        auto* sub = map->subCellAtIndex(s.x, s.y);
        if (auto* m = sub->getOccupant()) {
            sub->parentCell()->removeSprite(m);
        }
    }
    map->destroy();
}

}  // namespace

// Arguments: grid size (0: 20 x 17, 1: 40 x 34, 2: 80 x 68 cells), maze (0 open, 1 walls).
BENCHMARK(BM_CellWeightedFinder)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);
// Takes the same arguments as the weighted finder's benchmark, so the two result tables match row
// by row.
BENCHMARK(BM_CellReferenceAStar)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CellPaired)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);
// Third argument: 1 also fills the window from the sub-cells on every search.
BENCHMARK(BM_WindowSearch)->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

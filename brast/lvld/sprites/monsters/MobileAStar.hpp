#pragma once

#include "brast/lvld/GridPoint.hpp"
#include "brast/lvld/sprites/monsters/MobileWalker.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brast::lvld::sprites::monsters {

// A walker that follows a path of sub-cell waypoints made from a path over the cell grid (searched from
// its start cell with the cost map of its wall weight), and makes a local detour over a 15 x 15 window
// of sub-cells when another mobile holds the way. After a failed detour it stands still for
// REROUTE_DELAY ticks; no such mobile moves before tick REROUTE_DELAY of a level.
class MobileAStar : public MobileWalker {
  public:
    static constexpr int REROUTE_DELAY = 15;
    static constexpr int SEARCH_BUDGET_MS = 10000;

    using MobileWalker::MobileWalker;

    virtual int getWallWeight() const { return wallWeight; }
    // path := the waypoints of the cell path to (goalI, goalJ); targets the first; with start, moves.
    virtual const std::vector<GridPoint>& computePath(int goalI, int goalJ, bool start = true);
    // The cell path from the start cell (not the current one) with the cost map of the wall weight.
    std::vector<GridPoint> findCellPath(int goalI, int goalJ);
    // Three sub-cell waypoints per cell step, centre sub-cell to centre sub-cell, from the start cell.
    virtual std::vector<GridPoint> expandToSubCells(const std::vector<GridPoint>& cellPath) const;
    // A copy of the waypoints; targets the first; with start, startMoving.
    virtual void setPath(const std::vector<GridPoint>& path, bool start = true);
    virtual void onPathEnd() {}

    void startMoving() override;
    void moveState() override;
    void onTargetReached() override;
    // Also the next waypoint.
    void prefetchForTick() const override;
    void addTickFields(TickFields& fields) const override;
    void onNextMoveBlocked() override;

    // The waypoints still ahead, the current target first.
    std::size_t pathLength() const { return path_.size() - head_; }
    const GridPoint& waypoint(std::size_t k) const { return path_[head_ + k]; }
    bool pathEmpty() const { return pathLength() == 0; }
    std::int32_t lastRerouteFail = 0;
    int wallWeight = -1;

  protected:
    // The level clock's tick count (0 without a clock).
    std::int32_t tickCount() const;

  private:
    std::vector<GridPoint> path_;
    std::size_t head_ = 0;
};

}  // namespace brast::lvld::sprites::monsters

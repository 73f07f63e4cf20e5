#pragma once

#include "brast/lvld/sprites/ACellSprite.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace brast::lvld {
class MapSubCell;
}

namespace brast::lvld::sprites::monsters {

// Everything that walks on the map. A mobile holds one sub-cell at a time (its cell list is the one cell
// of that sub-cell), keeps an exact position beside the rounded position of its clip, turns its speed
// into a step length per tick and refuses to move into a sub-cell held by another ground mobile.
//
// A mobile registers only through sub-cells: setCell places it on the centre sub-cell of its start cell
// (the sprite base calls it when the content is made), occupyCells is refused.
class Mobile : public ACellSprite {
  public:
    static constexpr double ARRIVE_EPSILON = 0.0001;

    Mobile(std::string contentClassString, int startCaseX, int startCaseY,
           const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false,
           Kind kind = Kind::Mobile);
    ~Mobile() override;

    // The sprite's set-up (content on the start cell's centre sub-cell), then setSpeed(the speed).
    void init() override;

    // The speed scaled by the layout's length scale (once set).
    double speed() const { return speed_; }
    // Only the first call counts: the speed becomes value x lengthScale.
    void setSpeed(double value);
    bool speedSet() const { return speedSet_; }
    // Run by speed effects when they start and end.
    virtual void onSpeedFactorsChanged() {}
    // Unless waiting for a sub-cell: startMoving and true.
    virtual bool onStartOnMove();
    virtual void startMoving();

    double exactX() const { return exactX_; }
    double exactY() const { return exactY_; }
    // The indices of the sub-cell held (-1 without one).
    int subI() const { return subI_; }
    int subJ() const { return subJ_; }
    MapSubCell* currentSubCell() const { return currentSubCell_.get(); }
    bool isWaiting() const {
        return wantedSubCell_ != nullptr && isStateFunction(static_cast<StateFn>(&Mobile::waitState));
    }

    // The clip at the centre of its cell, and the exact position from the clip.
    void snapToCell();
    void resetXYNumbers();
    // For fake mobiles only: the clip at the centre of sub-cell (si, sj).
    void placeFakeAt(int si, int sj);

    // Moves to (x, y) unless the sub-cell there is held; changes registration when subTestBlocked says so.
    void moveTo(double x, double y);
    virtual bool checkNextMoveBlocked(int si, int sj);
    // Whether entering sub-cell (si, sj) changes the registration (and can be refused).
    virtual bool subTestBlocked(int si, int sj) const;
    virtual void onNextMoveBlocked() {}
    // speed x speedFactor / the path cost of its cell.
    virtual double computeStep() const;
    virtual void placeAtStartCell();
    void enterSubCell(int si, int sj, bool snap = true, bool waitIfHeld = false);
    void setSubCell(const std::shared_ptr<MapSubCell>& subCell, bool snap = true);
    void startWaiting();
    void waitState();
    virtual void moveState() {}

    void setStateDefault() override {}
    void stateDefault() override;
    // Refused: a mobile registers through its sub-cell.
    void occupyCells(int column, int row) override;
    // The start placement when the content is made; refused afterwards.
    void setCell(int column, int row, bool reposition = true) override;
    void releaseCells(bool forget = false) override;
    // When the next step changes sub-cell or reaches its waypoint, also what that step reads, last
    // read several ticks ago and pushed out of the caches by a crowd's other sprites since: first the
    // mobile's own fields for it and the clip's facing, then (prefetchForStep) the two sub-cells, the
    // cell, the cell list and the animation clip those fields name.
    void prefetchForTick() const override;
    void prefetchForStep() const override;
    void addTickFields(TickFields& fields) const override;

    // Product of the active speed effects.
    double speedFactor = 1;

  protected:
    // The reference speed until setSpeed scales it.
    double speed_ = 20;

    // The sub-cell the mobile heads for, looked up once when it is chosen: the steps onto it and the
    // questions about it ask no more of the map (-1, -1 forgets it).
    void setSubCellAhead(int si, int sj);
    // The map's sub-cell (si, sj), or none outside the map.
    MapSubCell* subCellAt(int si, int sj) const;

  private:
    bool speedSet_ = false;
    std::shared_ptr<MapSubCell> currentSubCell_;
    // Its parent cell and the cell's list of mobiles, for the fetching ahead only (never read through).
    const MapCell* heldCellHint_ = nullptr;
    const void* heldCellMobilesHint_ = nullptr;
    std::shared_ptr<MapSubCell> wantedSubCell_;
    // The sub-cell ahead and its place in the map's grid (valid while the map and its grid are the
    // same): a walker sets one at each waypoint, and holding no share of it spares the sub-cell's
    // shared block.
    MapSubCell* ahead_ = nullptr;
    const AMapContainer* aheadMap_ = nullptr;
    const std::shared_ptr<MapSubCell>* aheadEntry_ = nullptr;
    int aheadI_ = -1;
    int aheadJ_ = -1;
    std::uint64_t aheadGrid_ = 0;
    bool placed_ = false;

    // What every step reads, together at the end, beside the walker's target: a crowd's tick then
    // fetches one or two lines of them per mobile.
  public:
    double stepLength = 0;
    // Turn the inner clip toward each move (no kind does).
    bool rotateToMove = false;

  protected:
    // The last step, taken again, would leave the sub-cell or reach the waypoint (a guess for the
    // tick list's fetching ahead; nothing depends on it).
    bool stepEventSoon_ = false;

  private:
    double exactX_ = 0;
    double exactY_ = 0;
    // The sub-cell held's bounds in pixels, for that guess only (a float's precision does for it).
    float heldLeft_ = 0, heldRight_ = 0, heldTop_ = 0, heldBottom_ = 0;
    // Its indices, kept beside it: the step's test reads them without touching the sub-cell.
    int subI_ = -1;
    int subJ_ = -1;

    const std::shared_ptr<MapSubCell>* subCellEntry(int si, int sj) const;
    bool aheadHolds(const AMapContainer& map, int si, int sj) const;
};

}  // namespace brast::lvld::sprites::monsters

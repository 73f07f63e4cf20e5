#pragma once

#include "brast/lvld/sprites/ABuilding.hpp"

#include "platform/display/DisplayObject.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brast::lvld::sprites::walls {

// A one-cell building on the monsters' paths. It has life: monsters in its way attack it, and the path
// cost of its cell grows with its life. At 0 life it is not removed: it shows "destroyed", no longer
// counts as a wall for the paths (monsters walk through it, nothing can be built on it) and stands again,
// whole, at the end of the wave (earlier, with part of its life, with the rebuild skill). A wall draws
// itself joined to its neighbours of the same art: its clip has one state per combination of the four
// sides, "n" + the digits up, right, down and left ("1": a wall of the same art stands there; off the
// grid a side counts "1", except below the bottom edge).
class AWall : public ABuilding {
  public:
    // A record of the match's replay, set only in a match: 'd' when a wall that is not fake is destroyed,
    // 'r' when it stands again (the replay writes "wd " / "wr " with its tick, the column, the row, the id).
    static inline std::function<void(const AWall&, char record)> replayRecord;
    // The text of such a record at the replay's tick: "wd 120 3 4 57$" (tick, column, row, id).
    static std::string replayText(const AWall& wall, char record, int replayTick);

    // Refreshes the HUD's path preview for the wall's cell (the HUD sets it; unset, nothing happens).
    static inline std::function<void(int column, int row)> refreshPathPreview;

    AWall(std::string contentClassString, int startCaseX, int startCaseY,
          const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);

    // Life at level 0; init raises it level by level.
    int baseLife = 100;
    // Life when whole.
    int maxLife = 0;
    // Life growth per level.
    double hpMax_baseFactorPerLevel = 1.25;
    // Width of the life bar's mask at full life; -1 when the art has no life bar.
    double hpBarFullWidth = -1;
    // Tick at which a destroyed wall stands again (rebuild skill); -1 when none.
    int rebuildTick = -1;
    // Share of maxLife regained at each regeneration; 0: no regeneration.
    double regenShare = 0;
    // Ticks from the moment a damaged wall is noticed to its regeneration.
    int regenPeriod = -1;
    // Tick of the scheduled regeneration; -1 when none.
    int regenTick = -1;

    double hp() const { return hp_; }
    double wallHitPoints() const override { return hp_; }
    bool isDestroyed() const { return hp_ <= 0; }
    // The art state shown last: "n" followed by four digits.
    const std::string& displayState() const { return displayState_; }
    double lifeRatio() const { return maxLife > 0 ? hp_ / maxLife : 0.0; }

    void init() override;
    // Amounts are negative; true when the wall is destroyed (now or already).
    bool takeDamage(double amount, ABuilding* attacker = nullptr, const std::string& damageType = "Physical",
                    bool overTime = false) override;
    // Whole again at the end of every wave.
    void onEndWave(platform::Event& event) override;
    // Regeneration (with the skill).
    void stateDefault() override;
    // Destroyed walls sort above the standing ones.
    double depthKey() const override;
    // Every cell allows walls.
    bool canBuildHere() override;
    // After an upgrade: the path preview follows the new wall.
    void clearPrevious() override;
    // A sold wall's neighbours no longer join it.
    void destroy(DestroyReason reason) override;
    // The tower menu opens only while walls may be built.
    void onClickBuilding() override;

    // Puts a mini ballista on the wall, owned by the level's current player. A wall carries one at most:
    // a second is refused with a trace. With check, a mini that the ballistae's limit refuses is still
    // made, with a trace (the menu offers the button only when the limit allows it; the saved game and
    // the pre-placed walls of map 13 ask without the check).
    void addMiniBallista(bool check = true);
    // The mini ballista standing on the wall, or none. It stays on the cell through upgrades (the wall
    // that replaces this one carries it) and goes with a sale or the level's clean-up, not when the
    // wall's life reaches 0.
    std::shared_ptr<ABuilding> miniBallista() const;

    // The four digits read from the grid; with notify, every neighbouring wall refreshes its own state.
    std::string constructNeighborString(bool notify = true);
    // The four digits from a list of walls found by their cells (walls that are not in cells).
    std::string neighborStringFrom(const std::vector<std::shared_ptr<AWall>>& walls) const;
    // "destroyed" at 0 life, else "n" + the digits (stored as the display state).
    void refreshDisplayState();
    void refreshDisplayStateFrom(const std::vector<std::shared_ptr<AWall>>& walls);
    // Shows the stored display state again.
    void restoreDisplayState();
    // Life := maxLife x share; a destroyed wall stands again (cells, state, neighbours).
    void repair(double share = 1);
    // Whether the wall follows the tick all the time (regeneration).
    virtual bool needsTick() const { return regenShare != 0; }
    // The life bar's state after a change of life.
    void updateHpBar();
    bool hasHpBar() const { return hpBar_ != nullptr; }

  protected:
    // The tick count of the wall's level clock (0 without one).
    std::int32_t currentTick() const;
    // Rebuild with the skill once its tick has come.
    void stateRebuild();
    virtual void onDestroyed();
    // Out of its cells' wall lists, still their placeable.
    void releaseCellsForPath();
    void setupHpBar();
    double hpBarFactor() const;
    // Shows an art state; true when the clip changed.
    bool showState(const std::string& state);

    double hp_ = 0;
    std::string displayState_;

  private:
    // The wall counted in the cell's wall list (standing), or none.
    AWall* standingWallAt(int column, int row) const;
    // The digit of one side: the wall at (column, row) of the same art, or the off-grid rule.
    char sideDigit(int column, int row, const AWall* neighbour) const;

    std::shared_ptr<platform::DisplayObject> hpBar_;
    std::shared_ptr<platform::DisplayObject> hpMask_;
};

}  // namespace brast::lvld::sprites::walls

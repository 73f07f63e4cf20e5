#pragma once

#include "brast/lvld/sprites/monsters/AMonsterAnimated.hpp"

#include <functional>

namespace brast::lvld::sprites::monsters {

// A monster that flies straight to the goal over everything: drawn in the shot layer above the ground
// sprites, never blocked by another mobile, never attacking a wall. It registers in the flyers' list of
// every sub-cell it crosses. Its step is speed x speedFactor / 10 whatever the ground below.
//
// Waves give it its route with setFlightGoal instead of a path search; the path operations of walking
// monsters are refused with a developer assertion.
class AMonsterFlying : public AMonsterAnimated {
  public:
    // The bonus of a ballista against flying monsters (0 for any other attacker); none: 0.
    static inline std::function<double(const ABuilding& attacker)> flyingBonusOf;

    AMonsterFlying(std::string kindName, int column, int row,
                   const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);

    void init() override;
    // One waypoint, the goal cell's centre sub-cell; from row 0 the flyer first dives one column toward
    // the goal into row 1. With start, it moves off.
    void setFlightGoal(int i, int j, bool start = true);

    double computeStep() const override;
    bool checkNextMoveBlocked(int si, int sj) override;
    bool subTestBlocked(int si, int sj) const override;
    void onTargetSet() override;
    void moveState() override;
    // Its replay records follow its sub-cells, not its waypoints.
    void onTargetReached() override;
    void updateFacing() override;
    double depthKey() const override { return 0; }
    bool takeDamage(double amount, ABuilding* attacker = nullptr, const std::string& damageType = "Physical",
                    bool overTime = false) override;

    // Not for flying monsters.
    const std::vector<GridPoint>& computePath(int goalI, int goalJ, bool start = true) override;
    std::vector<GridPoint> expandToSubCells(const std::vector<GridPoint>& cellPath) const override;
    void setPath(const std::vector<GridPoint>& path, bool start = true) override;
    void onNextMoveBlocked() override;
    int getWallWeight() const override;
};

}  // namespace brast::lvld::sprites::monsters

#pragma once

#include "brast/lvld/sprites/monsters/MonsterKind.hpp"

namespace brast::lvld::sprites::monsters {

// The Snake: where another monster would attack a wall, it burrows ("enterground"), stays underground
// UNDERGROUND_BASE_TICKS plus UNDERGROUND_TICKS_PER_WALL for each walled waypoint ahead, and surfaces
// ("exitground") past the walls. Underground it cannot be targeted and only damage over time hurts it.
class Monster_Snake : public MonsterKind {
  public:
    static constexpr int UNDERGROUND_BASE_TICKS = 12;
    static constexpr int UNDERGROUND_TICKS_PER_WALL = 12;

    Monster_Snake(const std::string& content, int column, int row,
                  const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);

    bool isAlive() const override;
    bool takeDamage(double amount, ABuilding* attacker = nullptr, const std::string& damageType = "Physical",
                    bool overTime = false) override;
    void onPathEnd() override;
    bool underground() const;
    bool burrowing() const;
    int framesInsideGround = 0;

  protected:
    void startWallAttack() override;
    void startBurrow();
    void stateEnterGround();
    void goUnderground();
    void stateUnderground();
    void surface();
    void stateExitGround();

  private:
    // Steps the clip speedFactor frames; true when it wrapped past its last frame (or has no clip).
    bool advanceWrapping();
    bool cellHasWall(const GridPoint& sub) const;
};

}  // namespace brast::lvld::sprites::monsters

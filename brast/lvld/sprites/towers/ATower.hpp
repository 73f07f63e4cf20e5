#pragma once

#include "brast/rules/BattleParts.hpp"

#include "brast/lvld/sprites/towers/AShooter.hpp"

#include <vector>

namespace brast::lvld {
class MapCell;
}

namespace brast::lvld::sprites::towers {

// The shooter that the player builds and upgrades: it has a range, keeps its target while it stays in
// range or takes the first living mobile of its range cells in scan order, takes its equipment and skill
// bonuses once, can be enraged (faster attacks) and frozen by a boss and thawed by clicks.
class ATower : public AShooter {
  public:
    // What each battle keeps of this class (made with the battle, gone with it).
    struct BattleState {
        int reallocationLeft = 0;
        std::weak_ptr<ATower> reallocatingTower;
    };
    static BattleState& battleState();
    static constexpr double BERSERK_SPEED_FACTOR = 3;
    static constexpr int FREEZE_CLICKS = 3;

    ATower(std::string contentClassString, int startCaseX, int startCaseY,
           const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);

    void init() override;
    void doAction() override;
    void tryAttack() override;
    bool canHit(const ASprite* aimed) const override;
    void onHitFrame() override;
    void applyDamage(shoots::AShoot& shot) override;
    void computeStats() override;
    void computeRange();
    int getRange() override;
    virtual ASprite* findTarget();
    bool canBuildHere() override;
    void onClickBuilding() override;

    void startEnrageExternal(int ticks, bool extend) { startEnrage(ticks, extend); }
    virtual void startEnrage(int ticks, bool extend = false);
    virtual void endEnrage();
    bool isEnraged() const { return berserkerFramesLeft > 0; }
    // A boss freeze: no attack and no idle animation until FREEZE_CLICKS clicks.
    void launchFrozenTroll() { freezeBy(true); }
    void launchFrozenSkeleton() { freezeBy(false); }
    bool isFrozen() const { return frozenClicksLeft > 0; }
    void stateFrozen() {}

    const std::vector<MapCell*>& rangeCells() const { return rangeCells_; }

    // Moving a built tower to another cell (offered by the tower menu while moves are left): lifted, it
    // waits for a press on itself, follows the pointer and is put down where the pointer is released over
    // the map; a click elsewhere on the map, or a cell where it may not stand, puts it back.
    static constexpr const char* MOVE_GROUP = "ATower_move";
    // Moves left on this map (the first value of the "reallocation" skill at the map's start), the tower
    // being moved, and the HUD's pointer input, switched off while a tower moves.
    static inline std::function<void(bool on)> setHudInput;
    void startReallocate();
    void endReallocate(int column = -1, int row = -1);
    bool isReallocating() const { return moving(); }
    void destroy(DestroyReason reason) override;
    // The cell, and with it the ground part of the content.
    void setCell(int column, int row, bool reposition = true) override;
    // "_drop_" / "_shoot_" followed by the kind ("Mage3a", "Footman1").
    std::string soundName(const char* prefix) const;
    // The shoot sound's name, taken once at init (empty for a fake tower).
    const std::string& shootSound() const { return shootSound_; }
    // At level indexes 1 and 3 the content's first child (the tower's base) stands in the map's ground
    // layer, under the monsters, following the tower.
    const std::shared_ptr<platform::DisplayObject>& groundPart() const { return groundPart_; }
    int reallocFromI = -1;
    int reallocFromJ = -1;

    std::string equipKind;
    int baseRange = 100;
    double rangeFactorPerLevel = 1.08;
    int range = -1;
    bool equipmentApplied = false;
    double stunChance = 0;
    int stunFrames = 60;
    double berserkerChance = 0;
    int berserkerTotalFrames = -1;
    int berserkerFramesLeft = -1;
    int frozenClicksLeft = 0;

    // The ice drawn over a tower frozen by a boss (the Troll's or the Skeleton's) and taken off at the
    // thaw; set while the battle's visual effects are installed.
    static inline std::function<void(ATower&, bool troll)> showBossFreeze;
    static inline std::function<void(ATower&)> hideBossFreeze;

  protected:
    // The equipment of equipKind, then (in the kinds) their skills; once per tower.
    virtual void applyEquipment();
    virtual void unfreeze();
    // Whether the idle (or fear) animation advances on this tick.
    virtual bool animatesIdle() const { return !isAttacking() && !isFrozen(); }
    void freeze();

  private:
    void freezeBy(bool troll);
    void onMovePressed();
    void liftGroundPart();
    void followGroundPart();
    std::shared_ptr<platform::DisplayObject> groundPart_;
    std::string shootSound_;
    double groundX_ = 0, groundY_ = 0, groundScaleX_ = 1, groundScaleY_ = 1;
    void stopMoveListeners();
    platform::Listener onMovePress_, onMoveFrame_, onMoveRelease_;
    std::weak_ptr<platform::EventDispatcher> moveStage_;

  protected:
  private:
    std::vector<MapCell*> rangeCells_;
};

}  // namespace brast::lvld::sprites::towers

#pragma once

#include "brast/lvld/sprites/effects/MonsterEffects.hpp"
#include "brast/lvld/sprites/monsters/MobileAStar.hpp"

#include "platform/events/Listener.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brast::lvld::sprites::monsters {

class MonsterHost;
struct MonsterKindValues;

// A monster of a wave: a walker with a life and a life bar, armour by damage type, status effects, an
// attack on the walls in its way, lives taken from the player at the goal and a death that pays gold.
//
// Damage: takeDamage(amount < 0, attacker, type) takes amount x (1 - (armour share of the type - the
// active reduction of the type)); the attacker is credited with what was taken; at 0 life the monster
// pays its gold and dies. A wall in the cell of the next waypoint is attacked through its takeDamage
// (a cell sprite's damage hook) until it reports being destroyed.
class AMonster : public MobileAStar {
  public:
    static constexpr const char* SYMBOL_PREFIX = "com.quorl.brast.parseid.monster.";
    static constexpr const char* CLASS_PREFIX = "com.quorl.brast.lvld.sprites::Monster_";
    static constexpr double GOLD_FACTOR_SOLO = 1;
    static constexpr double GOLD_FACTOR_MULTI = 0.5;
    static constexpr const char* LISTENER_GROUP = "AMonster";

    // What each battle keeps of its monsters.
    struct BattleState {
        double goldFactor = -1;
        bool showGoldGain = true;
        std::shared_ptr<MonsterHost> host;
        std::vector<std::weak_ptr<AMonster>> monsters;
    };
    static BattleState& battleState();

    // The gold multiplier in force (the map being played sets it); -1 until set, read as the solo one.
    static double& goldFactor() { return battleState().goldFactor; }
    // The gold of a kill flies to the HUD when the battle's visual effects are installed and this is
    // true; else it is added at once.
    static bool& showGoldGain() { return battleState().showGoldGain; }
    // The level manager's side of the running battle; none: lives from the clock's player, wave index 0.
    static std::shared_ptr<MonsterHost>& host() { return battleState().host; }
    // Every monster that is not fake, has spawned and has not started dying, in spawn order.
    static std::vector<std::weak_ptr<AMonster>>& monsters();
    // The living ones.
    static std::vector<std::shared_ptr<AMonster>> livingMonsters();

    AMonster(std::string kindName, int column, int row, const std::shared_ptr<lvld::APlayer>& owner = nullptr,
             bool fake = false, Kind kind = Kind::Mobile);
    ~AMonster() override;

    // Once, before init: the wave's monster level, and optionally the life multiplier, the level type and
    // the speed factor (-1 leaves each alone).
    virtual void setUpForWave(int level, double lifeMultiplier = -1, int levelType = -1,
                              double speedFactor = -1);
    void init() override;
    void destroy(DestroyReason reason) override;
    void doAction() override;

    bool takeDamage(double amount, ABuilding* attacker = nullptr, const std::string& damageType = "Physical",
                    bool overTime = false) override;
    bool heal(double amount);
    double lifeAmount(double fraction, double addend = 0) const { return fraction * maxLife_ + addend; }
    // A new stun began (false when one was renewed, or the monster is dead).
    bool stun(int ticks);
    void onSpeedFactorsChanged() override;
    void addTickFields(TickFields& fields) const override;
    virtual int goldReward() const;
    virtual void killFake();
    // The kill-all of a dying boss or the developer options: pays the gold, then dies (or goes at once).
    void killAll(bool playDeath);

    bool onStartOnMove() override;
    void onTargetSet() override;
    void onTargetReached() override;
    void onPathEnd() override;
    void faceDirection(int dx, int dy) override;

    bool isDead() const { return dead; }
    const std::string& kindName() const { return kindName_; }
    double baseSpeed() const { return baseSpeed_; }
    int livesTaken() const { return livesTaken_; }
    double armorPhysicalPct() const { return armorPhysicalPct_; }
    double armorMagicPct() const { return armorMagicPct_; }
    int baseLife() const { return baseLife_; }
    int maxLife() const { return maxLife_; }
    double hp() const { return hp_; }
    int level_type() const { return levelType_; }
    int level_sub() const { return levelSub_; }
    double wallDamage() const { return wallDamage_; }
    int attackHitFrame() const { return attack_HitFrame; }
    int attackSpeedFrames() const { return attackSpeed_Frames; }
    int deathSoundFrame() const { return frameSoundDie; }
    // The death sound: "_monster_die_" and the kind, or the kind whose sound this one reuses.
    virtual std::string deathSoundName() const;
    effects::MonsterEffects* effects() { return effects_ ? &*effects_ : nullptr; }
    const effects::MonsterEffects* effects() const { return effects_ ? &*effects_ : nullptr; }
    bool attackingWall() const { return isStateFunction(static_cast<StateFn>(&AMonster::stateAttackWall)); }

  public:
    // The attack animation's rate (the slows other than the ballista's).
    double attack_animReadSpeed = 1;

    // A copy shown by the replay of the opponent's wave: no life bar.
    void hideLifeBarForReplay() { showLifeBar(false); }

  protected:
    void setContent(std::shared_ptr<platform::DisplayObject> clip) override;
    virtual bool onLifeZero();
    virtual void giveReward();
    virtual void startDying();
    virtual void startFade();
    // The life bar shown at the current life, or hidden with an empty mask.
    void showLifeBar(bool visible);
    // The kind's constants, over the defaults.
    void applyKindValues(const MonsterKindValues& values);
    // The "c" record of the match's replay when the monster enters the map.
    virtual void recordCreation();
    // A record of the match wave's replay in this battle (a monster that is not fake, while a match wave
    // is recorded): "c" at its entry, "m" at each waypoint reached, "r" at the goal, "d" at a kill, at its
    // sub-cell.
    void writeReplay(std::string_view action) const;
    virtual void startWallAttack();
    void playAttackTowardsWall();
    void stateAttackWall();
    void stateDying();
    void stateFade();
    // The wall of the first waypoint's cell, or none.
    ACellSprite* wallAhead() const;
    MapCell* firstWaypointCell() const;
    // Starts the wall attack when the first waypoint's cell holds a wall; true when it did.
    bool checkWallAhead();
    virtual void onKillAll(platform::Event& event);

    std::string kindName_;
    double baseSpeed_ = 0;
    int levelType_ = 1;
    int levelSub_ = 1;
    int baseLife_ = 1;
    int maxLife_ = 1;
    double hp_ = 1;
    double hpBarFullWidth_ = 0;
    double wallDamage_ = 4;
    int attackSpeed_Frames = 5;
    int attack_HitFrame = 20;
    int attackAnimTotalFrames = 1;
    double armorPhysicalPct_ = 0;
    double armorMagicPct_ = 0;
    double armorPoisonPct_ = 0;
    int livesTaken_ = 1;
    int frameSoundDie = 1;
    int attackSpeed_CurrentFrames = 5;
    // Alpha lost per tick while fading out.
    double fadeStep_ = 0.1;
    // The kind whose death sound this one plays; empty: its own.
    std::string deathSoundKind_;
    // The death sound taken at init: none for a fake monster, and none while the level manager forces
    // the end of a wave, except for the kinds that borrow another kind's sound.
    std::string dieSound_;

  private:
    void updateLifeBar();
    std::shared_ptr<platform::DisplayObject> hpBar_;
    std::shared_ptr<platform::DisplayObject> hpMask_;
    platform::Listener onKillAll_;
    bool artSet_ = false;

    // Held inside the monster, last: every tick reads whether it holds an effect (its last bytes) and
    // the animation's cursor, and an animated monster's walk rate just after, so a crowd's ticks fetch
    // one or two lines of them per monster.
  protected:
    std::optional<effects::MonsterEffects> effects_;

  public:
    double animCursor = 1;
};

}  // namespace brast::lvld::sprites::monsters

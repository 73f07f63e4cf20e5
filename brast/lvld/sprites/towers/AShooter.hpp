#pragma once

#include "brast/lvld/sprites/ABuilding.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class MovieClip;
class Random;
}  // namespace platform

namespace brast::lvld::sprites::gfx {
class MCWithDirections;
}

namespace brast::lvld::sprites::shoots {
class AShoot;
}

namespace brast::lvld::sprites::towers {

// A building that attacks: it waits for its next attack, plays its attack animation turned toward its
// target and, at the hit frame of that animation, makes a shot that carries its damage, sometimes
// multiplied by a critical hit. The random draws come from the battle's seeded stream at the moment of
// the decision. The target is held weakly: a dead or removed target reads as none.
class AShooter : public ABuilding {
  public:
    static constexpr double BASE_CRIT_CHANCE = 0.05;
    static constexpr double BASE_CRIT_MULTIPLIER = 2;

    // Makes a shot: start point, target point, target, owner, fake, start rotation.
    using ShotMaker = std::function<std::shared_ptr<shoots::AShoot>(
        double, double, double, double, const std::shared_ptr<ASprite>&,
        const std::shared_ptr<lvld::APlayer>&, bool, double)>;
    template <class T>
    static ShotMaker shotMakerOf() {
        return
            [](double sx, double sy, double tx, double ty, const std::shared_ptr<ASprite>& t,
               const std::shared_ptr<lvld::APlayer>& o, bool f, double r) -> std::shared_ptr<shoots::AShoot> {
                return ASprite::make<T>(sx, sy, tx, ty, t, o, f, r);
            };
    }

    // The value of a learned skill (value index from 0), none when the skill is not learned.
    using SkillValueFn = std::function<std::optional<double>(const std::string& skill, int valueIndex)>;
    // The running battle's replacement of the owners' skills for every shooter while it is set (tests
    // give chosen values this way); each battle has its own.
    static SkillValueFn& skillValue();

    AShooter(std::string contentClassString, int startCaseX, int startCaseY,
             const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);

    void init() override;
    void stateDefault() override;
    void setStateDefault() override;
    void setInert() override;
    virtual void tryAttack();
    virtual void startAttack();
    void stateAttack();
    virtual void onHitFrame();
    virtual void fireShot();
    virtual void applyDamage(shoots::AShoot& shot);
    virtual bool canHit(const ASprite* /*aimed*/) const { return true; }
    virtual void computeFacing();
    void turnToTarget();
    virtual void showIdle();
    bool hasTarget() const;
    std::shared_ptr<ASprite> target() const;
    void setTarget(const std::shared_ptr<ASprite>& aimed) { target_ = aimed; }

    virtual void computeStats();
    void computeAttackSpeed();
    void computeDamage();
    double getAttacksPerSecond();
    virtual int getRange() { return -1; }
    // The damage of one shot as the tower stats show it (negative), and its damage type.
    virtual double getShotDamage();
    virtual std::string getShotDamageType() const;
    bool isAttacking() const { return isStateFunction(static_cast<StateFn>(&AShooter::stateAttack)); }

    double attackSpeed = 1;
    double critChance = BASE_CRIT_CHANCE;
    double critMultiplier = BASE_CRIT_MULTIPLIER;
    int lastCritTick = 0;
    double lastAttackTick = 0;
    bool statsDirty = true;
    double damageFactor = 1;
    double shotDamageFactor = -1;
    double attacksPerSecond = -1;
    double attackPeriod = -1;
    ShotMaker shotClass;
    std::shared_ptr<shoots::AShoot> shotProbe;
    int attack_HitFrame = 35;
    double attack_animReadSpeed = 1;
    double animCursor = 1;
    int attackAnimTotalFrames = 1;
    double speedFactorPerLevel = 1.1;
    double dmgFactorPerLevel = 1.24;
    double shotAngleOffset = 0;
    int shotCount = 0;
    // Critical hits drawn so far (every shot of a critical tick counts).
    int critCount = 0;

  protected:
    void setContent(std::shared_ptr<platform::DisplayObject> clip) override;
    // The clip holding the frames of the current animation.
    virtual std::shared_ptr<platform::MovieClip> animClip() const;
    // The height at which the critical effect is drawn, in the shot layer.
    virtual double critEffectY() const;
    // Value `valueIndex` (from 0) of a skill the owner has learned, at its rank; none when the skill is
    // not learned or the shooter has no owner. Usable in the constructors already.
    std::optional<double> skill(const std::string& name, int valueIndex = 0) const;
    // The battle's random stream (the map's seeded one).
    static platform::Random& battleRandom();
    static int tickNow();
    // Makes the shot of shotClass from the muzzle point or the centre toward the target.
    std::shared_ptr<shoots::AShoot> makeShot(const std::shared_ptr<ASprite>& aimed);
    // The facing toward a point into scratchDirection (each axis -1, 0 or 1).
    void faceToward(double px, double py);
    // A shot made and set up by the kind; applyDamage, init and launch follow.
    void launchShot(const std::shared_ptr<shoots::AShoot>& shot);

  private:
    std::weak_ptr<ASprite> target_;
};

}  // namespace brast::lvld::sprites::towers

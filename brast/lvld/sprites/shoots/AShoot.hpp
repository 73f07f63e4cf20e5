#pragma once

#include "brast/rules/BattleParts.hpp"

#include "brast/lvld/sprites/ASprite.hpp"

#include <memory>
#include <string>

namespace brast::lvld::sprites {
class ABuilding;
}

namespace brast::lvld::sprites::shoots {

class ShotReplayLog;

// The base of every shot: it carries a hit (damage, damage type, optional area radius and stun) from its
// shooter to the monsters and hands the damage over through takeDamage, crediting the shooter. A shot
// runs its step on every tick, is drawn in the shot layer, is not depth-sorted, joins no owner's list and
// has no catalogue description.
//
// Creators follow one order: construct; the kind's settings; setDamageMultiplier once; the stun, after
// the radius; init(); launch(shooter).
//
// Creators do not keep their shots: a shot that is not fake holds itself from init until it is destroyed
// (it ends, leaves the screen or the level clears every sprite).
//
// Target and shooter are weak: a target that is gone, or has lost its clip, reads as none and is never
// read again; the shot then keeps the last point it aimed at.
class AShoot : public ASprite {
  public:
    // What each battle keeps of this class (made with the battle, gone with it).
    struct BattleState {
        std::weak_ptr<platform::DisplayObjectContainer> shotLayer;
        std::weak_ptr<platform::DisplayObjectContainer> groundLayer;
        std::shared_ptr<ShotReplayLog> replayLog;
    };
    static BattleState& battleState();
    static constexpr const char* DAMAGE_PHYSICAL = "Physical";
    static constexpr const char* DAMAGE_MAGIC = "Magic";
    static constexpr const char* DAMAGE_POISON = "Poison";
    static constexpr const char* ART_PREFIX = "com.quorl.brast.parseid.";
    static constexpr double NO_ROTATION = -999;

    // Where shots are drawn (the game content sets them; the sprites layer when none is set).
    // The replay log of the match wave under way; none outside a match.

    // art: the short art name ("Arrow1"), or "" for a shot without a clip.
    AShoot(const std::string& art, double startX, double startY, double targetX, double targetY,
           const std::shared_ptr<ASprite>& aimed, const std::shared_ptr<lvld::APlayer>& shotOwner,
           bool fake = false, double startRotation = NO_ROTATION);

    void init() override;
    void destroy(DestroyReason reason) override;
    // Runs the first step at once when the shot is running.
    virtual void launch(const std::shared_ptr<ABuilding>& byShooter);
    void recordShooter(const std::shared_ptr<ABuilding>& byShooter);

    void setDamageMultiplier(double m);
    // The stun to give: cut to the area share or the single-target share.
    void setStunDuration(int ticks);
    double getHitValue() const { return -damage; }
    bool isArea() const { return areaRadius > 0; }

    virtual void hit();
    void hitArea();
    void hitTarget();
    virtual void hitOne(ASprite& sprite);
    virtual void finish();
    virtual void hitAndFinish();

    // The target when it still stands on the map with its clip; none otherwise.
    std::shared_ptr<ASprite> liveTarget() const;
    void setTarget(const std::shared_ptr<ASprite>& aimed) { target_ = aimed; }
    std::shared_ptr<ABuilding> shooter() const { return shooter_.lock(); }
    std::shared_ptr<lvld::APlayer> shotOwner() const { return shotOwner_.lock(); }

    int startPixX = 0;
    int startPixY = 0;
    int targetPixX = 0;
    int targetPixY = 0;
    bool aimAtPosition = false;
    double damage = 0;
    double damageMultiplier = -999;
    int areaRadius = 0;
    double areaGfxScale = 0;
    bool rotateToMove = false;
    double startRot = NO_ROTATION;
    std::string damageType = DAMAGE_PHYSICAL;
    int stunFrames = 0;
    double stunFactorSingle = 1;
    double stunFactorArea = 0.5;
    bool hitsFlyers = true;

  protected:
    void loadDescription() override {}
    void setContent(std::shared_ptr<platform::DisplayObject> clip) override;
    // Kinds add their effects here; only called when the victim is still alive.
    virtual void afterHitOne(ASprite& /*victim*/) {}
    // The centre cell from the clip's position and centre offset (the target point without a clip).
    void updateCenterIJ();
    void fitAreaGfx(const std::shared_ptr<platform::DisplayObject>& gfx) const;
    void stateEndAnim();
    // The animation of the art: "run" of its mcContent, else "thumb", else mcContent, else the art.
    virtual std::shared_ptr<platform::DisplayObject> animClip() const;

  private:
    std::weak_ptr<ASprite> target_;
    std::weak_ptr<ABuilding> shooter_;
    std::weak_ptr<lvld::APlayer> shotOwner_;
    std::shared_ptr<platform::DisplayObject> endClip_;
    // A running shot keeps itself alive (its creator lets it go) from init until destroy.
    std::shared_ptr<ASprite> self_;
};

}  // namespace brast::lvld::sprites::shoots

#include "brast/lvld/sprites/monsters/MonsterKind.hpp"

namespace brast::lvld::sprites::monsters {

MonsterKind::MonsterKind(const MonsterKindValues& v, int column, int row,
                         const std::shared_ptr<game::APlayer>& owner, bool fake)
    : AMonsterAnimated(std::string(v.kind), column, row, owner, fake) {
    levelType_ = v.levelType;
    wallWeight = v.wallWeight;
    baseLife_ = v.baseLife;
    speed_ = v.speed;
    wallDamage_ = v.wallDamage;
    attack_HitFrame = v.attackHitFrame;
    walkAnimFactor = v.walkAnimFactor;
    attackSpeed_Frames = v.attackSpeedFrames;
    attackSpeed_CurrentFrames = v.attackSpeedFrames;
    armorPhysicalPct_ = v.armorPhysicalPct;
    armorMagicPct_ = v.armorMagicPct;
    livesTaken_ = v.livesTaken;
    effectScale = v.effectScale;
    frameSoundDie = v.frameSoundDie;
    maxLife_ = baseLife_;
    hp_ = baseLife_;
}

}  // namespace brast::lvld::sprites::monsters

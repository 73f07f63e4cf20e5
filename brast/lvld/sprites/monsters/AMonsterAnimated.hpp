#pragma once

#include "brast/lvld/sprites/monsters/AMonster.hpp"

namespace brast::lvld::sprites::monsters {

// A monster whose walk animation is stepped by hand at a rate that follows its movement speed (its
// speed times its speed factor), so it keeps pace with slows, the clock's speed steps and pauses.
class AMonsterAnimated : public AMonster {
  public:
    using AMonster::AMonster;

    void onSpeedFactorsChanged() override;
    void moveState() override;
    void addTickFields(TickFields& fields) const override;

    double walkAnimFactor = 1;
    double walkFramesPerTick = -1;
    int walkFrames = 1;

  protected:
    void setContent(std::shared_ptr<platform::DisplayObject> clip) override;
    void computeWalkFramesPerTick();
    void stepWalkAnim();
};

}  // namespace brast::lvld::sprites::monsters

#pragma once

#include "brast/lvld/sprites/monsters/Mobile.hpp"

namespace brast::lvld::sprites::monsters {

// A mobile that walks toward one target sub-cell centre at a time, carries the rest of a step over to
// the next target within the same tick, and turns its direction clip toward the target.
class MobileWalker : public Mobile {
  public:
    using Mobile::Mobile;

    void setTarget(int si, int sj);
    virtual void onTargetSet() {}
    virtual void updateFacing();
    virtual void faceDirection(int dx, int dy);
    virtual void onTargetReached();
    void moveState() override;
    // Only the target sub-cell changes the registration.
    bool subTestBlocked(int si, int sj) const override;

    bool hasTarget() const { return targetI >= 0; }
    void addTickFields(TickFields& fields) const override;

    int targetI = -1;
    int targetJ = -1;
    int targetX = -1;
    int targetY = -1;

  protected:
    // One walking step of stepLength toward the target, the rest carried over past each reached target.
    void walkStep();
};

}  // namespace brast::lvld::sprites::monsters

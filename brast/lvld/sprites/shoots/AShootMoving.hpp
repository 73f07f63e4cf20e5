#pragma once

#include "brast/lvld/sprites/shoots/AShoot.hpp"

namespace brast::lvld::sprites::shoots {

// A shot that flies to its target point, straight or turning at turnRate degrees a tick, and hits when
// it arrives.
class AShootMoving : public AShoot {
  public:
    // Distance on each axis under which the shot has arrived, in pixels.
    static constexpr double ARRIVAL_TOLERANCE = 1.1;
    // The heading never ends a step farther than this from the direction of the target point.
    static constexpr double MAX_OFF_ANGLE = 55;

    using AShoot::AShoot;

    void init() override;
    void stateDefault() override;

    // Pixels per tick (reference pixels until init).
    double speed = 0;
    // Degrees per tick; below 0 the shot flies straight at its point.
    double turnRate = -1;
    bool startedMoving = false;

  protected:
    virtual void moveStep();
    virtual bool hasArrived() const;
    // Turns the clip toward the target point.
    void faceTarget();
};

}  // namespace brast::lvld::sprites::shoots

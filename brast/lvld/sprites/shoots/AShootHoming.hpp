#pragma once

#include "brast/lvld/sprites/shoots/AShootMoving.hpp"

namespace brast::lvld::sprites::shoots {

// A moving shot that aims again at its target on every tick, while the target still has its clip; after
// that it flies to the last point, and its hit on a dead target does nothing.
class AShootHoming : public AShootMoving {
  public:
    using AShootMoving::AShootMoving;

    void stateDefault() override;
};

}  // namespace brast::lvld::sprites::shoots

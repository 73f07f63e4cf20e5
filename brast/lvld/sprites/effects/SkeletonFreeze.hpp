#pragma once

#include "brast/lvld/sprites/effects/ABossFreeze.hpp"

namespace brast::lvld::sprites::effects {

// The ice of a tower frozen by the Skeleton boss.
class SkeletonFreeze : public ABossFreeze {
  public:
    static constexpr const char* ART = "SkeletonFreeze";
};

}  // namespace brast::lvld::sprites::effects

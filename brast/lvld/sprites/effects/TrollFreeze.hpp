#pragma once

#include "brast/lvld/sprites/effects/ABossFreeze.hpp"

namespace brast::lvld::sprites::effects {

// The ice of a tower frozen by the Troll boss.
class TrollFreeze : public ABossFreeze {
  public:
    static constexpr const char* ART = "TrollFreeze";
};

}  // namespace brast::lvld::sprites::effects

#pragma once

#include "brast/lvld/sprites/monsters/AEgg.hpp"

namespace brast::lvld::sprites::monsters {

// The Spider boss's egg: after 260 ticks hatches three spiders, one as soon as the sub-cell is free,
// then fades out.
class InvokedSpiderEgg : public AEgg {
  public:
    InvokedSpiderEgg(int column, int row, int offsetX = 0, int offsetY = 0,
                     const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);
};

}  // namespace brast::lvld::sprites::monsters

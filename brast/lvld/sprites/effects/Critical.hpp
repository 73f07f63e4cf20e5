#pragma once

#include "brast/lvld/sprites/effects/AGfxEffect.hpp"

namespace brast::lvld::sprites::effects {

// The mark of a critical hit: it plays its own frames and is removed on the 11th tick.
class Critical : public AGfxEffect {
  public:
    static constexpr const char* ART = "Critical";

    Critical() { duration = 10; }

    // Makes one at (x, y) of the shot layer; none when its art is not loaded.
    static std::shared_ptr<Critical> showAtPoint(double atX, double atY);
};

}  // namespace brast::lvld::sprites::effects

/*
 * Adds nothing to ATowerMage: the constructor only forwards its arguments, so shots and range are
 * the base class's.
 */
#include "brast/lvld/sprites/towers/TowerMage1.hpp"

namespace brast::lvld::sprites::towers {

TowerMage1::TowerMage1(std::string contentClassString, int startCaseX, int startCaseY,
                       const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : ATowerMage(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {}

}  // namespace brast::lvld::sprites::towers

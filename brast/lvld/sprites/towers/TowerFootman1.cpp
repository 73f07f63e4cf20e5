/*
 * Adds nothing to ATowerFootman: the constructor hands its arguments on, so strikes and timing are
 * the base class's.
 */
#include "brast/lvld/sprites/towers/TowerFootman1.hpp"

namespace brast::lvld::sprites::towers {

TowerFootman1::TowerFootman1(std::string contentClassString, int startCaseX, int startCaseY,
                             const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : ATowerFootman(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {}

}  // namespace brast::lvld::sprites::towers

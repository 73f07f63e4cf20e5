/*
 * Passes its arguments on unchanged, so ATowerArcher's numbers and arrows apply as they are.
 */
#include "brast/lvld/sprites/towers/TowerArcher1.hpp"

namespace brast::lvld::sprites::towers {

TowerArcher1::TowerArcher1(std::string contentClassString, int startCaseX, int startCaseY,
                           const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : ATowerArcher(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {}

}  // namespace brast::lvld::sprites::towers

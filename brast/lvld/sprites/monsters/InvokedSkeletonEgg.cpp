/*
 * Sets up an egg that hatches one InvokedSkeleton, ties its delay to the hatch clip and replaces
 * the fade with immediate destruction.
 */
#include "brast/lvld/sprites/monsters/InvokedSkeletonEgg.hpp"

#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "brast/lvld/sprites/monsters/MonstersClasses.hpp"

namespace brast::lvld::sprites::monsters {

InvokedSkeletonEgg::InvokedSkeletonEgg(int column, int row, int offsetX, int offsetY,
                                       const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : AEgg(std::string(AMonster::SYMBOL_PREFIX) + "InvokedSkeletonEgg", column, row, offsetX, offsetY, owner,
           fake) {
    hatchClass = MonstersClasses::classNameOf("InvokedSkeleton");
    hatchDelay = 99;
    hatchCount = 1;
}

void InvokedSkeletonEgg::setContent(std::shared_ptr<platform::DisplayObject> clip) {
    AEgg::setContent(std::move(clip));
    // Read after the base has taken the clip; the constructor's 99 holds only until then.
    hatchDelay = hatchAnimFrames;
}

void InvokedSkeletonEgg::startFade() {
    destroy(DestroyReason::Died);
}

}  // namespace brast::lvld::sprites::monsters

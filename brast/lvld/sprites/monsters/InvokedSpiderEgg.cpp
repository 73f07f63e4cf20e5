/*
 * Sets up an egg purely through constructor values: the class to hatch, a delay of 260 and a count
 * of 3. It overrides nothing, so hatching and fading are the base class's own.
 */
#include "brast/lvld/sprites/monsters/InvokedSpiderEgg.hpp"

#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "brast/lvld/sprites/monsters/MonstersClasses.hpp"

namespace brast::lvld::sprites::monsters {

InvokedSpiderEgg::InvokedSpiderEgg(int column, int row, int offsetX, int offsetY,
                                   const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : AEgg(std::string(AMonster::SYMBOL_PREFIX) + "InvokedSpiderEgg", column, row, offsetX, offsetY, owner,
           fake) {
    hatchClass = MonstersClasses::classNameOf("InvokedSpider");
    hatchDelay = 260;
    hatchCount = 3;
}

}  // namespace brast::lvld::sprites::monsters

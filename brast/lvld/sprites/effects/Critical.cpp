/*
 * Creates the mark, starts its tick count, adds it to the effects layer and sets its frames
 * playing.
 */
#include "brast/lvld/sprites/effects/Critical.hpp"

namespace brast::lvld::sprites::effects {

std::shared_ptr<Critical> Critical::showAtPoint(double atX, double atY) {
    auto made = create<Critical>();
    if (!made) return nullptr;
    made->init(atX, atY);
    if (auto layer = effectsLayer()) layer->addChild(made);
    made->play();
    return made;
}

}  // namespace brast::lvld::sprites::effects

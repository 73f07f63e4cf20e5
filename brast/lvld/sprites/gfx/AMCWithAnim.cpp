#include "brast/lvld/sprites/gfx/AMCWithAnim.hpp"

#include "tools/Tools.hpp"

namespace brast::lvld::sprites::gfx {

void AMCWithAnim::setUp() {
    if (setUp_) return;
    setUp_ = true;
    onSetUp();
}

void AMCWithAnim::lookUpAnimClip(const platform::DisplayObject* state) const {
    animState_ = state;
    const auto* container = state ? state->asContainer() : nullptr;
    animClip_ = container ? container->getChildByNameAs<platform::MovieClip>("mcContent") : nullptr;
}

void AMCWithAnim::advanceAnim() {
    if (auto clip = getAnimClip()) tools::Tools::nextFrameLoop(*clip);
}

void AMCWithAnim::holdOnTicks() {
    if (auto clip = getAnimClip()) tools::Tools::stopTree(*clip);
}

}  // namespace brast::lvld::sprites::gfx

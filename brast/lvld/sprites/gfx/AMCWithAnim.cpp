#include "brast/lvld/sprites/gfx/AMCWithAnim.hpp"

#include "tools/Tools.hpp"

namespace brast::lvld::sprites::gfx {

void AMCWithAnim::setUp() {
    if (setUp_) return;
    setUp_ = true;
    onSetUp();
}

std::shared_ptr<platform::MovieClip> AMCWithAnim::contentClipOf(
    const std::shared_ptr<platform::DisplayObject>& state) const {
    auto* container = state ? state->asContainer() : nullptr;
    if (!container) return nullptr;
    // The stamp tells apart a new state that took the address of an old one.
    if (container == lookedUpState_ && container->childrenStamp() == lookedUpStamp_) return lookedUpClip_.lock();
    lookedUpState_ = container;
    lookedUpStamp_ = container->childrenStamp();
    auto clip = container->getChildByNameAs<platform::MovieClip>("mcContent");
    lookedUpClip_ = clip;
    return clip;
}

void AMCWithAnim::advanceAnim() {
    if (auto clip = getAnimClip()) tools::Tools::nextFrameLoop(*clip);
}

void AMCWithAnim::holdOnTicks() {
    if (auto clip = getAnimClip()) tools::Tools::stopTree(*clip);
}

}  // namespace brast::lvld::sprites::gfx

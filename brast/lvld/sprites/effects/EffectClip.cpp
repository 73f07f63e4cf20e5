/*
 * Fills clips made by code from an art symbol and finds the layer to draw them in. The header's
 * create calls populateFrom, then onArtReady, and gives up when the symbol is unknown.
 */
#include "brast/lvld/sprites/effects/EffectClip.hpp"

#include "brast/lvld/sprites/SpritesLayer.hpp"
#include "brast/lvld/sprites/shoots/AShoot.hpp"
#include "platform/assets/AssetLibrary.hpp"

namespace brast::lvld::sprites::effects {

EffectClip::EffectClip() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

EffectClip::~EffectClip() = default;

bool EffectClip::populateFrom(const std::string& symbol) {
    auto& lib = platform::AssetLibrary::gI();
    if (!lib.hasSymbol(symbol)) return false;
    lib.populate(*this, symbol);
    // Repeated after populate, so that nothing taken from the art can make the clip answer the
    // pointer.
    setMouseEnabled(false);
    setMouseChildren(false);
    return true;
}

std::shared_ptr<platform::DisplayObjectContainer> EffectClip::effectsLayer() {
    // The shot layer is held weakly: once it is gone the sprites layer serves, and with neither
    // the result is null.
    if (auto l = shoots::AShoot::battleState().shotLayer.lock()) return l;
    if (auto* layer = SpritesLayer::getCurrent())
        return std::static_pointer_cast<platform::DisplayObjectContainer>(layer->shared_from_this());
    return nullptr;
}

void EffectClip::removeFromParent(const std::shared_ptr<platform::DisplayObject>& child) {
    if (child)
        if (auto* p = child->parent()) p->removeChild(child.get());
}

}  // namespace brast::lvld::sprites::effects

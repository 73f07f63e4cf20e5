/*
 * Converts a marker's origin to sprites layer coordinates and manages the wait for the stage that
 * such a conversion needs.
 */
#include "brast/lvld/sprites/gfx/MuzzleTools.hpp"

#include "brast/lvld/sprites/SpritesLayer.hpp"

#include "tools/ListenerMgr.hpp"

#include "platform/events/Event.hpp"

namespace brast::lvld::sprites::gfx {

platform::Point MuzzleTools::originInSpritesLayer(const platform::DisplayObject& object) {
    const platform::Point global = object.localToGlobal({0, 0});
    // The way through global coordinates lets the object sit at any depth of nested, turned or
    // scaled clips.
    if (auto* layer = SpritesLayer::getCurrent()) return layer->globalToLocal(global);
    return global;
}

void MuzzleTools::waitForStage(platform::DisplayObject& clip, const platform::Listener& listener) {
    // Several state changes off the stage may each ask to wait; replacing keeps one registration,
    // which a single stopWaiting takes away.
    tools::ListenerMgr::gI().addListenerReplace(clip, platform::Event::ADDED_TO_STAGE, listener,
                                                LISTENER_GROUP);
}

void MuzzleTools::stopWaiting(platform::DisplayObject& clip, const platform::Listener& listener) {
    tools::ListenerMgr::gI().removeListener(clip, platform::Event::ADDED_TO_STAGE, listener, LISTENER_GROUP);
}

}  // namespace brast::lvld::sprites::gfx

#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/events/Listener.hpp"
#include "platform/geom/Point.hpp"

#include <string_view>

namespace brast::lvld::sprites::gfx {

// What the two muzzle-carrying clip classes share.
class MuzzleTools {
  public:
    MuzzleTools() = delete;

    static constexpr const char* MARKER = "mcRepShoot";
    static constexpr std::string_view LISTENER_GROUP = "MuzzleTools";

    // The origin of the object in the current sprites layer's coordinates (global ones without a layer).
    static platform::Point originInSpritesLayer(const platform::DisplayObject& object);
    // Waits for the clip's added-to-stage event (replacing an earlier wait of the same listener).
    static void waitForStage(platform::DisplayObject& clip, const platform::Listener& listener);
    static void stopWaiting(platform::DisplayObject& clip, const platform::Listener& listener);
};

}  // namespace brast::lvld::sprites::gfx

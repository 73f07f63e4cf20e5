#pragma once

#include "platform/display/MovieClip.hpp"

#include <memory>
#include <string>

namespace brast::lvld::sprites::effects {

// A clip of the visual effects made by code and given the children and frames of its art symbol
// ("com.quorl.brast.parseid." + T::ART). It ignores the pointer.
class EffectClip : public platform::MovieClip {
  public:
    static constexpr const char* ART_PREFIX = "com.quorl.brast.parseid.";

    EffectClip();
    ~EffectClip() override;

    // A new clip of class T from its art, or none when no loaded package holds the art.
    template <class T>
    static std::shared_ptr<T> create() {
        auto e = std::make_shared<T>();
        EffectClip& base = *e;
        if (!base.populateFrom(std::string(ART_PREFIX) + T::ART)) return nullptr;
        base.onArtReady();
        return e;
    }
    // The container that effects are drawn in: the shot layer of the map, else the sprites layer.
    static std::shared_ptr<platform::DisplayObjectContainer> effectsLayer();
    // Takes a child off the display, when there is one.
    static void removeFromParent(const std::shared_ptr<platform::DisplayObject>& child);

  protected:
    virtual void onArtReady() {}
    bool populateFrom(const std::string& symbol);
};

}  // namespace brast::lvld::sprites::effects

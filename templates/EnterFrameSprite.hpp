#pragma once

#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"
#include "templates/Destroyable.hpp"

#include <string_view>

namespace templates {

// A sprite that carries one per-frame handler, which its owner can swap or remove. The handler's
// subscription to the sprite's own frame event goes through the listener registry under TAG.
class EnterFrameSprite : public platform::Sprite, public Destroyable {
  public:
    static constexpr std::string_view TAG = "EnterFrameSprite";

    EnterFrameSprite() = default;
    ~EnterFrameSprite() override;

    // The handler installed last, or none.
    const platform::Listener& onEF() const { return onEF_; }
    // Unsubscribes the installed handler, then installs and subscribes the new one (none: no
    // subscription is left).
    void setOnEF(const platform::Listener& handler);

    // Drops the handler's subscription, then leaves the display tree.
    void destroy() override;

  private:
    platform::Listener onEF_;
};

}  // namespace templates

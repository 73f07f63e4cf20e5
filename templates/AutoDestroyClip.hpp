#pragma once

#include "platform/display/MovieClip.hpp"
#include "platform/events/Listener.hpp"
#include "templates/Destroyable.hpp"
#include "tools/lvld/DepthMgr.hpp"

#include <memory>

namespace templates {

// An authored clip that plays through once when it reaches the stage and then destroys itself.
// Make it with create<T>(...), which runs setup() once the object is owned: a clip that already
// has a parent starts at once, otherwise it starts when it is added to the stage.
class AutoDestroyClip : public platform::MovieClip, public Destroyable {
  public:
    using platform::MovieClip::MovieClip;

    template <class T = AutoDestroyClip, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto clip = std::make_shared<T>(std::forward<Args>(args)...);
        clip->setup();
        return clip;
    }

    // Stops at the current frame, disables the pointer for the clip and its children, and starts
    // playing now (when it has a parent) or on its added-to-stage event.
    void setup();

    // Set by whoever placed the clip through a depth manager; the clip leaves it when destroyed.
    tools::lvld::DepthMgr* depthMgr = nullptr;

    void destroy() override;

  protected:
    virtual void startPlaying(platform::Event* event = nullptr);
    virtual void onEnterFrame(platform::Event& event);
    virtual void onPlayEnd();

  private:
    platform::Listener addedListener_;
    platform::Listener frameListener_;
};

}  // namespace templates

#pragma once

#include "platform/display/MovieClip.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/events/Listener.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace templates {

// Plays an inner clip (`anim`) a given number of times and then destroys an outer clip (`target`),
// or destroys it when a given event arrives. Not itself shown: it lives while it is subscribed.
// All its subscriptions go through the listener registry under TAG.
class PlayOnceClip : public std::enable_shared_from_this<PlayOnceClip> {
  public:
    static constexpr std::string_view TAG = "PlayOnceClip";

    // A negative playCount (no counting) raises a level-1 assertion; in release the clip then plays
    // until its destroy event.
    static std::shared_ptr<PlayOnceClip> create(const std::shared_ptr<platform::MovieClip>& target,
                                                const std::shared_ptr<platform::MovieClip>& anim,
                                                int playCount = 1);
    virtual ~PlayOnceClip() = default;

    // Ends early on this event (the GlobalEventBus when no dispatcher is given); replaces an
    // earlier destroy event.
    virtual void destroyOnEvent(std::string_view type,
                                const std::shared_ptr<platform::EventDispatcher>& dispatcher = nullptr);

    const std::shared_ptr<platform::MovieClip>& target() const { return target_; }
    const std::shared_ptr<platform::MovieClip>& anim() const { return anim_; }
    int playCount() const { return playCount_; }
    int playedCount() const { return playedCount_; }
    bool destroyed() const { return destroyed_; }

  protected:
    PlayOnceClip(const std::shared_ptr<platform::MovieClip>& target,
                 const std::shared_ptr<platform::MovieClip>& anim, int playCount);
    void setup();
    virtual void startPlaying(platform::Event* event = nullptr);
    virtual void onEnterFrame(platform::Event& event);
    virtual void onPlayEnd();
    virtual void destroy(platform::Event* event = nullptr);

  private:
    std::shared_ptr<platform::MovieClip> target_;
    std::shared_ptr<platform::MovieClip> anim_;
    int playCount_;
    int playedCount_ = 0;
    bool destroyed_ = false;
    std::shared_ptr<platform::EventDispatcher> destroyDispatcher_;
    std::string destroyType_;
    // Each handler holds the object, as a subscription holds its owner; destroy() lets them go.
    platform::Listener addedListener_;
    platform::Listener frameListener_;
    platform::Listener destroyListener_;
};

}  // namespace templates

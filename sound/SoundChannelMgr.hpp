#pragma once
// One playing channel of a sound, numbered by its sound, with the time it was made. Without a platform
// channel it reports position 0 and volume 0 and never completes.
#include <memory>
#include <optional>
#include <string_view>

#include "platform/events/EventDispatcher.hpp"
#include "platform/events/Listener.hpp"
#include "platform/sound/SoundChannel.hpp"
#include "platform/sound/SoundTransform.hpp"

namespace sound {

class SoundChannelMgr : public platform::EventDispatcher {
  public:
    static constexpr std::string_view TAG = "SoundChannelMgr";

    // `createdAt`: the clock's time in ms.
    static std::shared_ptr<SoundChannelMgr> make(int number,
                                                 std::shared_ptr<platform::SoundChannel> platformChannel,
                                                 double createdAt);

    int getId() const { return id_; }
    double getCreationTime() const { return creationTime_; }
    const std::shared_ptr<platform::SoundChannel>& getChannel() const { return channel_; }
    // Stops the platform channel when there is one, then sends STOP.
    void stop();
    std::optional<platform::SoundTransform> getSoundTransform() const;
    double getChannelVolume() const;
    double getPosition() const;
    // Sets the channel's volume and keeps its pan.
    void setChannelVolume(double v);
    void destroy();

  private:
    SoundChannelMgr() = default;
    void onComplete();

    int id_ = 0;
    double creationTime_ = 0;
    std::shared_ptr<platform::SoundChannel> channel_;
    platform::Listener completeListener_;
};

}  // namespace sound

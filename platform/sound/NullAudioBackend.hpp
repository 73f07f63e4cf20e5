#pragma once
// The backend of headless runs and tests: nothing is heard, and each channel's position follows the clock
// from the moment it started, through its loops to its end, as a device would play it.
#include <functional>
#include <map>

#include "platform/sound/AudioBackend.hpp"

namespace platform {

class NullAudioBackend : public AudioBackend {
  public:
    using Waiter = std::function<void(double ms)>;

    explicit NullAudioBackend(std::shared_ptr<const Clock> clock, int channelCount = kMaxChannels);

    // What a busy wait does instead of spinning (a test moves its fake clock); at most kMaxBusyWaitMs.
    void setWaiter(Waiter waiter) { waiter_ = std::move(waiter); }
    void busyWait(double ms) override;
    int activeChannels() const override { return static_cast<int>(voices_.size()); }

    void stopChannel(Handle h) override;
    void setChannelTransform(Handle h, SoundTransform transform) override;
    double channelPositionMs(Handle h) const override;
    // The volume and pan last given to a channel (tests check what would be heard).
    SoundTransform channelTransform(Handle h) const;

  protected:
    Handle startChannel(const std::shared_ptr<const SoundData>& data, double startMs, int loops,
                        SoundTransform transform) override;
    std::vector<Handle> takeEnded() override;

  private:
    struct Voice {
        double lengthMs, startMs, startedAt;
        int loops;
        SoundTransform transform;
        // Ms after startedAt at which the last loop ends.
        double totalMs() const { return (lengthMs - startMs) * (loops + 1); }
    };
    int channelCount_;
    Handle next_ = 1;
    std::map<Handle, Voice> voices_;
    Waiter waiter_;
};

}  // namespace platform

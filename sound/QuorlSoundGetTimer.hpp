#pragma once
// The kind of every sound the manager makes: a QuorlSound that knows when it started and where it is.
// It guards restarts that come too soon after a start, switches to other sounds at cue points of its own
// position, and keeps looping slaves in step with it to the millisecond. The watching runs on the sound
// manager's frame event, and near a slave's loop end on an interval timer; the busy waits that place a
// start on the exact millisecond are bounded by the backend (AudioBackend::kMaxBusyWaitMs).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Timer.hpp"
#include "sound/MixEntry.hpp"
#include "sound/QuorlSound.hpp"
#include "sound/SlaveEntry.hpp"

namespace sound {

class QuorlSoundGetTimer : public QuorlSound {
  public:
    static constexpr double kLimitedGuardMs = 100;
    static constexpr double kRestartGuardMs = 120;

    static std::shared_ptr<QuorlSoundGetTimer> make(std::shared_ptr<platform::Sound> platformSound,
                                                    const pugi::xml_node& element,
                                                    const std::shared_ptr<SoundGroup>& owner);

    Channel play(double start = 0, int loops = 0, double pan = 0, double vol = -1,
                 const Master& masterSound = nullptr) override;
    void stop(const Wrapper& wrapper = nullptr) override;
    void playLimited(int most, bool replaceOldest = false, double start = 0) override;
    void playOrRestart(bool restart = false, double start = 0) override;

    // The position of the newest open channel, cut to whole ms; 0 when none is open.
    int getPosition() const;
    double getStartTime() const { return startTime_; }
    int getDuration() const { return duration_; }
    bool isInSync() const { return inSync_; }
    Master getMaster() const { return master_; }
    void addSlave(const Master& slave);
    void removeSlave(const Master& slave);
    bool hasSlave(const Master& slave) const;
    bool hasAudibleSlave() const;
    bool hasSyncInterval() const { return syncInterval_ != nullptr; }

    void mix(const std::string& nextId, double step = -1, bool resync = false, double startPoint = 0,
             bool stopThis = true);
    void mixOnce(const std::string& nextId, double step = -1, bool resync = false, double startPoint = 0,
                 bool stopThis = true);
    void queueSlave(const std::string& slaveId, double step = -1, bool stopThis = true);
    void emptyMixes();
    const std::deque<MixEntry>& getMixes() const { return mixes_; }
    const std::deque<SlaveEntry>& getSlaveSwitches() const { return slaveSwitches_; }

    void destroy() override;

  private:
    using QuorlSound::QuorlSound;
    void addMix(const std::string& nextId, double step, bool resync, double startPoint, bool stopThis,
                int loops);
    void scheduleCue(double step = -1, bool slaveQueue = false);
    void watch(bool slaveQueue);
    void unwatch(bool slaveQueue);
    void watchingStart();
    void watchMixCue();
    void switchMix();
    void watchSlaveCue();
    void switchSlave();
    void watchSlaveLoop();
    void watchSlaveInterval();
    void resyncSlave();
    void startSyncInterval(double delayMs);
    void cancelSyncInterval();
    void subscribeLoopWatch(bool on);
    void busyWait(double ms);
    Master self();
    static std::shared_ptr<QuorlSoundGetTimer> soundOf(const std::string& soundId);

    double startTime_ = 0;
    int duration_ = 0;
    double lastPosition_ = 0;
    Master master_;
    bool inSync_ = false;
    int syncTolerance_ = 5;
    std::shared_ptr<platform::Timer> syncInterval_;
    std::deque<MixEntry> mixes_;
    std::deque<SlaveEntry> slaveSwitches_;
    std::vector<std::weak_ptr<QuorlSoundGetTimer>> slaves_;
    bool watchingMix_ = false, watchingSlave_ = false, deferred_ = false, deferredSlave_ = false,
         watchingLoop_ = false;
    platform::Listener mixWatch_, slaveWatch_, startWatch_, loopWatch_, intervalTick_;
};

}  // namespace sound

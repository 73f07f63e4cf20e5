/*
 * Plays a sound whose start time and position are known, switches to other sounds at queued cue
 * points, and keeps a looping slave aligned with its master. A play under a master takes its start
 * offset from the master's position; a slave that cannot begin at its own loop start is watched
 * until it can be restarted there. Mixes and slave switches wait in two queues, each served front
 * first by one per-frame watcher that waits out the last milliseconds and then switches. The
 * watchers and scheduleCue share lastPosition_: the difference from the current position is the
 * advance since the last look, and a smaller current position means the sound has looped or
 * stopped.
 */
#include "sound/QuorlSoundGetTimer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/events/TimerEvent.hpp"
#include "platform/sound/AudioBackend.hpp"
#include "sound/SoundChannelMgr.hpp"
#include "sound/SoundMgrGetTimer.hpp"
#include "tools/ListenerMgr.hpp"

namespace sound {

using platform::Event;
using tools::ListenerMgr;

std::shared_ptr<QuorlSoundGetTimer> QuorlSoundGetTimer::make(std::shared_ptr<platform::Sound> platformSound,
                                                             const pugi::xml_node& element,
                                                             const std::shared_ptr<SoundGroup>& owner) {
    auto s =
        std::shared_ptr<QuorlSoundGetTimer>(new QuorlSoundGetTimer(std::move(platformSound), element, owner));
    // Joining the group and binding the listeners come after construction because they need the
    // shared_ptr that now owns the sound.
    s->join();
    // Rounds half up, so 1234.5 ms becomes 1235; without a platform sound the duration is 0.
    s->duration_ = static_cast<int>(std::floor(s->getLength() + 0.5));
    s->mixWatch_ = platform::bindListener(s, &QuorlSoundGetTimer::watchMixCue);
    s->slaveWatch_ = platform::bindListener(s, &QuorlSoundGetTimer::watchSlaveCue);
    s->startWatch_ = platform::bindListener(s, &QuorlSoundGetTimer::watchingStart);
    s->loopWatch_ = platform::bindListener(s, &QuorlSoundGetTimer::watchSlaveLoop);
    s->intervalTick_ = platform::bindListener(s, &QuorlSoundGetTimer::watchSlaveInterval);
    return s;
}

// Works only while a shared_ptr owns the sound, so it must not be called from a constructor or
// destructor.
QuorlSoundGetTimer::Master QuorlSoundGetTimer::self() {
    return std::static_pointer_cast<QuorlSoundGetTimer>(shared_from_this());
}

std::shared_ptr<QuorlSoundGetTimer> QuorlSoundGetTimer::soundOf(const std::string& soundId) {
    auto* mgr = SoundMgrGetTimer::gI();
    return soundId.empty() || !mgr ? nullptr : mgr->getSound(soundId);
}

void QuorlSoundGetTimer::busyWait(double ms) {
    if (getSound()) getSound()->backend().busyWait(ms);
}

int QuorlSoundGetTimer::getPosition() const {
    auto w = newestChannel();
    return w ? static_cast<int>(std::trunc(w->getPosition())) : 0;
}

// ---- playing

QuorlSound::Channel QuorlSoundGetTimer::play(double start, int loops, double pan, double vol,
                                             const Master& masterSound) {
    if (NEVER_PLAY()) return nullptr;
    const platform::SoundTransform setting = settingFor(pan, vol);
    // Replaced on each permitted play, so a play without a master also forgets the previous one.
    master_ = masterSound;
    if (masterSound) {
        masterSound->addSlave(self());
        const double length = getLength();
        // The master's position is folded into this sound's length: master at 10500 and length
        // 4000 give 2500.
        double s = masterSound->getPosition();
        if (length > 0)
            while (s >= length) s -= length;
        // Too close to the loop end to start there: with length 4000 and s 3997 it waits 3 ms and
        // starts at 0. Being in sync, the sound then leaves the master's slave list.
        if (length - s < syncTolerance_) {
            busyWait(std::trunc(length) - s);
            inSync_ = true;
            s = 0;
            masterSound->removeSlave(self());
        } else if (s < syncTolerance_) {
            // Just past the loop start, for example at 3 ms: starting at 0 at once is within
            // tolerance.
            inSync_ = true;
            s = 0;
            masterSound->removeSlave(self());
        } else {
            // Starts in mid-loop and stays listed as a slave; the loop watch below looks for the
            // moment to restart it at 0.
            inSync_ = false;
        }
        start = s;
    }
    // Dated back by the offset, so a sound started at 500 counts as 500 ms old and passes the
    // guards of playLimited and playOrRestart immediately.
    startTime_ = nowMs() - start;
    Channel out;
    if (!startPlatform(start, loops, setting, out)) return nullptr;
    // Reached only after the platform has accepted the play, so a refused one leaves the sound's
    // volume unchanged.
    if (vol != -1) noteVolume(vol);
    lastPosition_ = getPosition();
    if (masterSound && start != 0) subscribeLoopWatch(true);
    return out;
}

void QuorlSoundGetTimer::stop(const Wrapper& wrapper) {
    // master_ itself is kept, but the slave entry and both sync watches go, even when just one
    // wrapper is stopped.
    QuorlSound::stop(wrapper);
    inSync_ = false;
    if (master_) {
        master_->removeSlave(self());
        subscribeLoopWatch(false);
        cancelSyncInterval();
    }
}

void QuorlSoundGetTimer::playLimited(int most, bool replaceOldest, double start) {
    if (nowMs() - startTime_ < kLimitedGuardMs) return;
    QuorlSound::playLimited(most, replaceOldest, start);
}

void QuorlSoundGetTimer::playOrRestart(bool restart, double start) {
    if (nowMs() - startTime_ < kRestartGuardMs) return;
    QuorlSound::playOrRestart(restart, start);
}

// ---- slaves

void QuorlSoundGetTimer::addSlave(const Master& slave) {
    // Slaves are held weakly while a slave holds its master strongly, so the pair forms no
    // ownership cycle.
    if (!hasSlave(slave)) slaves_.push_back(slave);
}

void QuorlSoundGetTimer::removeSlave(const Master& slave) {
    slaves_.erase(std::remove_if(slaves_.begin(), slaves_.end(),
                                 [&](const std::weak_ptr<QuorlSoundGetTimer>& w) {
                                     auto s = w.lock();
                                     // Also sweeps out entries whose sound no longer exists.
                                     return !s || s == slave;
                                 }),
                  slaves_.end());
}

bool QuorlSoundGetTimer::hasSlave(const Master& slave) const {
    return std::any_of(slaves_.begin(), slaves_.end(),
                       [&](const std::weak_ptr<QuorlSoundGetTimer>& w) { return w.lock() == slave; });
}

bool QuorlSoundGetTimer::hasAudibleSlave() const {
    return std::any_of(slaves_.begin(), slaves_.end(), [](const std::weak_ptr<QuorlSoundGetTimer>& w) {
        auto s = w.lock();
        // Judged by the slave's own volume; group volumes and whether it is playing do not count.
        return s && s->getVolume() > 0;
    });
}

// ---- switches at cue points

void QuorlSoundGetTimer::addMix(const std::string& nextId, double step, bool resync, double startPoint,
                                bool stopThis, int loops) {
    // An unknown id is queued with a null sound: its cue still comes and can stop this sound, but
    // nothing follows. The cue point 0 is a placeholder that scheduleCue fills in on the newest
    // entry, so the push must come first.
    mixes_.push_back(MixEntry{soundOf(nextId), 0, startPoint, loops, stopThis, resync});
    scheduleCue(step, false);
}

void QuorlSoundGetTimer::mix(const std::string& nextId, double step, bool resync, double startPoint,
                             bool stopThis) {
    addMix(nextId, step, resync, startPoint, stopThis, 99999);
}

void QuorlSoundGetTimer::mixOnce(const std::string& nextId, double step, bool resync, double startPoint,
                                 bool stopThis) {
    addMix(nextId, step, resync, startPoint, stopThis, 0);
}

void QuorlSoundGetTimer::queueSlave(const std::string& slaveId, double step, bool stopThis) {
    slaveSwitches_.push_back(SlaveEntry{soundOf(slaveId), 0, stopThis});
    scheduleCue(step, true);
}

void QuorlSoundGetTimer::scheduleCue(double step, bool slaveQueue) {
    const double pos = getPosition();
    // The next multiple of step strictly after the position: at 2300 with step 1000 the cue is
    // 3000, and at exactly 2000 it is also 3000. Step -1 means the end, and a cue beyond the end
    // is pulled back to it.
    double cue = step == -1 ? duration_ : std::floor(pos / step) * step + step;
    if (cue > duration_) cue = duration_;
    if (slaveQueue) {
        if (!slaveSwitches_.empty()) slaveSwitches_.back().cuePoint = cue;
    } else if (!mixes_.empty()) {
        mixes_.back().cuePoint = cue;
    }
    if (lastPosition_ > 0 && pos == 0) {
        // Stopped after running: schedule again once it runs (or stays stopped with a fresh start).
        (slaveQueue ? deferredSlave_ : deferred_) = true;
        auto mgr = SoundMgrGetTimer::current();
        if (mgr) ListenerMgr::gI().addListener(mgr, Event::ENTER_FRAME, startWatch_);
        return;
    }
    lastPosition_ = pos;
    watch(slaveQueue);
}

void QuorlSoundGetTimer::watch(bool slaveQueue) {
    bool& on = slaveQueue ? watchingSlave_ : watchingMix_;
    const bool pending = slaveQueue ? !slaveSwitches_.empty() : !mixes_.empty();
    auto mgr = SoundMgrGetTimer::current();
    // One watcher serves a whole queue, so a second entry adds none. Without a manager the entry
    // stays queued and unwatched.
    if (on || !pending || !mgr) return;
    ListenerMgr::gI().addListener(mgr, Event::ENTER_FRAME, slaveQueue ? slaveWatch_ : mixWatch_);
    on = true;
}

void QuorlSoundGetTimer::unwatch(bool slaveQueue) {
    bool& on = slaveQueue ? watchingSlave_ : watchingMix_;
    if (!on) return;
    on = false;
    if (auto mgr = SoundMgrGetTimer::current())
        ListenerMgr::gI().removeListener(mgr, Event::ENTER_FRAME, slaveQueue ? slaveWatch_ : mixWatch_);
}

void QuorlSoundGetTimer::watchingStart() {
    if (lastPosition_ > 0 && getPosition() == 0) return;
    if (auto mgr = SoundMgrGetTimer::current())
        ListenerMgr::gI().removeListener(mgr, Event::ENTER_FRAME, startWatch_);
    const bool mixDue = deferred_, slaveDue = deferredSlave_;
    deferred_ = deferredSlave_ = false;
    // Each deferred queue gets its newest entry's cue point again and its watcher (one, whatever the
    // number of entries queued meanwhile).
    if (mixDue && !mixes_.empty()) scheduleCue(-1, false);
    if (slaveDue && !slaveSwitches_.empty()) scheduleCue(-1, true);
}

void QuorlSoundGetTimer::watchMixCue() {
    if (mixes_.empty()) return unwatch(false);
    const double cue = mixes_.front().cuePoint;
    const double pos = getPosition();
    // Progress since the last frame. The cue is due when it lies within one and a half such steps:
    // with last 2015, position 2035 and cue 2050, the advance is 20, the look 30 and the remaining
    // 15, so it waits 15 ms and switches.
    const double advance = pos - lastPosition_;
    const double look = 1.5 * advance;
    const double remaining = cue - pos;
    if (cue - look < pos && remaining > platform::AudioBackend::kMaxBusyWaitMs && remaining >= advance) {
        // Further off than a bounded wait, and the next frame comes no later than the cue: switch then.
        lastPosition_ = pos;
    } else if (cue - look < pos) {
        busyWait(remaining);
        switchMix();
    } else if (pos < lastPosition_) {
        // The position fell back, so the sound looped or was stopped before the cue was seen; the
        // switch is made now.
        switchMix();
    } else {
        lastPosition_ = pos;
    }
}

void QuorlSoundGetTimer::switchMix() {
    // Keeps this sound alive through the stop and the callback. The entry is copied because either
    // may empty the queue, which is also why the pop below checks again.
    auto keep = self();
    MixEntry entry = mixes_.front();
    if (isPlaying() && entry.stop) stop(newestChannel());
    if (entry.sound) {
        const double from = entry.resync ? getPosition() : entry.startPoint;
        entry.sound->play(from, entry.loops);
        if (entry.sound->onSwitchStart) entry.sound->onSwitchStart();
    }
    if (!mixes_.empty()) mixes_.pop_front();
    if (mixes_.empty()) unwatch(false);
    lastPosition_ = 0;
}

void QuorlSoundGetTimer::watchSlaveCue() {
    if (slaveSwitches_.empty()) return unwatch(true);
    const double cue = slaveSwitches_.front().cuePoint;
    const double pos = getPosition();
    // Looks one frame ahead, and waits at once when the cue is within it.
    const double look = pos - lastPosition_;
    if (cue - look < pos) {
        busyWait(cue - pos);
        switchSlave();
    } else if (pos < lastPosition_) {
        switchSlave();
    } else {
        lastPosition_ = pos;
    }
}

void QuorlSoundGetTimer::switchSlave() {
    auto keep = self();
    SlaveEntry entry = slaveSwitches_.front();
    // Muted instead of stopped, so this sound runs on as the time base for its slaves.
    if (isPlaying() && entry.stop) setVolume(0);
    if (entry.sound) {
        // A slave in sync just gets its base volume back; any other is restarted with this sound
        // as its master.
        if (entry.sound->isInSync()) {
            entry.sound->setVolume(entry.sound->getInitVolume());
        } else {
            entry.sound->stop();
            entry.sound->play(0, 999999, 0, entry.sound->getInitVolume(), keep);
        }
        if (entry.sound->onSwitchStart) entry.sound->onSwitchStart();
    }
    if (!slaveSwitches_.empty()) slaveSwitches_.pop_front();
    if (slaveSwitches_.empty()) unwatch(true);
    lastPosition_ = 0;
}

// ---- keeping a slave in step

void QuorlSoundGetTimer::subscribeLoopWatch(bool on) {
    // Repeated calls change nothing, and without a manager the flag keeps its value.
    if (on == watchingLoop_) return;
    auto mgr = SoundMgrGetTimer::current();
    if (!mgr) return;
    watchingLoop_ = on;
    if (on)
        ListenerMgr::gI().addListener(mgr, Event::ENTER_FRAME, loopWatch_);
    else
        ListenerMgr::gI().removeListener(mgr, Event::ENTER_FRAME, loopWatch_);
}

void QuorlSoundGetTimer::watchSlaveLoop() {
    auto keep = self();
    const double pos = getPosition();
    const double delta = pos - lastPosition_;
    const double length = getLength();
    // Within four frames of the loop end. With length 4000 and delta 20, position 3950 leaves 50
    // ms, so a 4 ms timer takes over; position 3990 leaves 10 ms, so it waits 5 and resyncs here.
    if (length - 4 * delta < pos) {
        const double remaining = std::trunc(length - pos);
        // A silent slave is left alone while the master has an audible one.
        if (!master_ || !master_->hasAudibleSlave() || getVolume() > 0) {
            if (remaining > delta) {
                subscribeLoopWatch(false);
                startSyncInterval(std::floor(delta / 5));
            } else if (remaining < delta) {
                busyWait(remaining - 5);
                resyncSlave();
            }
        }
    } else if (pos < lastPosition_) {
        resyncSlave();
    }
    lastPosition_ = getPosition();
}

void QuorlSoundGetTimer::watchSlaveInterval() {
    auto keep = self();
    const double pos = getPosition();
    if (pos < lastPosition_) {
        cancelSyncInterval();
        // Must precede resyncSlave: a restart there drops this watch in stop, and play subscribes
        // again only if the slave still starts off its loop start.
        subscribeLoopWatch(true);
        resyncSlave();
        lastPosition_ = getPosition();
        return;
    }
    const double delta = pos - lastPosition_;
    const double length = getLength();
    if (length - delta < pos) {
        cancelSyncInterval();
        busyWait(std::trunc(length - pos) - 5);
        subscribeLoopWatch(true);
        resyncSlave();
    }
    lastPosition_ = getPosition();
}

void QuorlSoundGetTimer::resyncSlave() {
    const double pos = getPosition();
    // Distance to the nearer loop boundary: with length 4000, both 3997 and 3 give 3.
    const double d = std::min(getLength() - pos, pos);
    const bool audible = master_ && master_->hasAudibleSlave();
    if ((d < syncTolerance_ && !audible) || getVolume() > 0.001) {
        Master m = master_;
        stop();
        play(0, 999999, 0, -1, m);
    }
}

void QuorlSoundGetTimer::startSyncInterval(double delayMs) {
    cancelSyncInterval();
    try {
        // A delta below 5 gives a delay of 0, hence the floor of 1 ms.
        syncInterval_ = std::make_shared<platform::Timer>(std::max(1.0, delayMs));
        ListenerMgr::gI().addListener(syncInterval_, platform::TimerEvent::TIMER, intervalTick_);
        syncInterval_->start();
    } catch (const std::logic_error&) {
        // No frame loop to run the timer: the per-frame watch goes on instead.
        cancelSyncInterval();
        subscribeLoopWatch(true);
    }
}

void QuorlSoundGetTimer::cancelSyncInterval() {
    if (!syncInterval_) return;
    // Moved out first, so hasSyncInterval is already false while the local pointer keeps the timer
    // alive until its listener is removed.
    auto t = std::move(syncInterval_);
    t->stop();
    ListenerMgr::gI().removeListener(t, platform::TimerEvent::TIMER, intervalTick_);
}

void QuorlSoundGetTimer::emptyMixes() {
    unwatch(false);
    unwatch(true);
    if (deferred_ || deferredSlave_)
        if (auto mgr = SoundMgrGetTimer::current())
            ListenerMgr::gI().removeListener(mgr, Event::ENTER_FRAME, startWatch_);
    deferred_ = deferredSlave_ = false;
    mixes_.clear();
    slaveSwitches_.clear();
}

void QuorlSoundGetTimer::destroy() {
    emptyMixes();
    subscribeLoopWatch(false);
    cancelSyncInterval();
    QuorlSound::destroy();
    // Released after the base teardown, so a stop during it can still leave the master's slave
    // list.
    master_.reset();
    slaves_.clear();
}

}  // namespace sound

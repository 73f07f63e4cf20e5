/*
 * Plays one sound on several channels at once and moves its volume over time. Both play() and
 * playChannel() go through startPlatform(), which wraps the platform's channel and files it in
 * channels_ under a rising number; the wrapper's STOP or COMPLETE event leads to deleteChannel(),
 * which takes it out again. volume_ is the sound's own level, and the channels get it multiplied
 * by the volumes of the enclosing groups. A fade is a state that onFrame() advances, and duck() is
 * built on fades. The play switches combine into neverPlay_, which is checked before each start.
 */
#include "sound/QuorlSound.hpp"

#include <limits>

#include "platform/runtime/Runtime.hpp"
#include "platform/sound/AudioBackend.hpp"
#include "platform/sound/AudioError.hpp"
#include "sound/MusicMgr.hpp"
#include "sound/QuorlSoundEvent.hpp"
#include "sound/QuorlSoundGetTimer.hpp"
#include "sound/SoundChannelMgr.hpp"
#include "sound/SoundChannelMgrEvent.hpp"
#include "sound/SoundGroup.hpp"
#include "sound/SoundGroupEvent.hpp"
#include "sound/SoundMgrGetTimer.hpp"
#include "tools/Assert.hpp"
#include "tools/ListenerMgr.hpp"
#include "utils/Rounding.hpp"

namespace sound {

using platform::Event;
using tools::ListenerMgr;

// ---- switches

void QuorlSound::updateNeverPlay() {
    // One switch turned off is enough to refuse every new start.
    neverPlay_ = !(perfPlay_ && wantPlay_ && userWantPlay_);
}

void QuorlSound::stopEverything() {
    // The setters call this after turning a switch on as well; then there is nothing to stop.
    if (!neverPlay_) return;
    if (auto* mgr = SoundMgrGetTimer::gI()) mgr->stopAllSounds();
    MusicMgr::gI().onStopAllSound();
}

void QuorlSound::setPERF_PLAY(bool on) {
    perfPlay_ = on;
    updateNeverPlay();
    stopEverything();
}

// Unlike the other two setters, this one leaves running sounds alone and only affects new starts.
void QuorlSound::setWANT_PLAY(bool on) {
    wantPlay_ = on;
    updateNeverPlay();
}

void QuorlSound::setUSER_WANT_PLAY(bool on) {
    userWantPlay_ = on;
    updateNeverPlay();
    stopEverything();
}

void QuorlSound::resetSwitches() {
    perfPlay_ = wantPlay_ = userWantPlay_ = true;
    neverPlay_ = false;
}

QuorlSound::Wrapper QuorlSound::playSound_Mgr(const std::string& soundId, double start, int loops, double pan,
                                              double vol, const Master& masterSound) {
    auto* mgr = SoundMgrGetTimer::gI();
    if (!mgr) return nullptr;
    auto s = mgr->getSound(soundId);
    if (!s) {
        tools::Assert::raise("QuorlSound::playSound_Mgr sound not found " + soundId, 5);
        return nullptr;
    }
    return s->playChannel(start, loops, pan, vol, masterSound);
}

// The caller keeps the returned wrapper and passes it in next time: null means the loop is off.
// Asking for the state it is already in returns the wrapper unchanged, so repeated calls start no
// second loop.
QuorlSound::Wrapper QuorlSound::toggleLoop(const std::string& soundId, bool on, const Wrapper& wrapper) {
    auto* mgr = SoundMgrGetTimer::gI();
    auto s = mgr ? mgr->getSound(soundId) : nullptr;
    if (!s) {
        tools::Assert::raise("QuorlSound::toggleLoop sound not found " + soundId, 5);
        return wrapper;
    }
    if (on && !wrapper) return s->playChannel(0, 999999);
    if (!on && wrapper) {
        s->stop(wrapper);
        return nullptr;
    }
    return wrapper;
}

// ---- one sound

QuorlSound::QuorlSound(std::shared_ptr<platform::Sound> platformSound, const pugi::xml_node& element,
                       const std::shared_ptr<SoundGroup>& owner)
    : sound_(std::move(platformSound)), id_(element.name()), data_(element), group_(owner) {}

QuorlSound::~QuorlSound() = default;

std::shared_ptr<QuorlSound> QuorlSound::make(std::shared_ptr<platform::Sound> platformSound,
                                             const pugi::xml_node& element,
                                             const std::shared_ptr<SoundGroup>& owner) {
    auto s = std::shared_ptr<QuorlSound>(new QuorlSound(std::move(platformSound), element, owner));
    // join() uses shared_from_this(), which works only once a shared_ptr owns the object, so it
    // cannot be part of the constructor.
    s->join();
    return s;
}

void QuorlSound::join() {
    frameListener_ = platform::bindListener(this, &QuorlSound::onFrame);
    deleteListener_ = platform::bindListener(this, &QuorlSound::deleteChannel);
    completeListener_ = platform::bindListener(this, &QuorlSound::onCompleteChannel);
    if (auto g = group_.lock()) {
        g->addSound(std::static_pointer_cast<QuorlSound>(shared_from_this()));
        // The group's listeners hold the sound weakly, so being registered there does not keep it
        // alive.
        groupStopListener_ = platform::makeListener([w = weak_from_this()](Event&) {
            if (auto self = std::static_pointer_cast<QuorlSound>(w.lock())) self->stop();
        });
        groupVolumeListener_ = platform::makeListener([w = weak_from_this()](Event&) {
            // Setting the same level again recomputes the effective volume with the group's new
            // one.
            if (auto self = std::static_pointer_cast<QuorlSound>(w.lock())) self->setVolume(self->volume_);
        });
        ListenerMgr::gI().addListener(g, SoundGroupEvent::STOP, groupStopListener_, TAG);
        ListenerMgr::gI().addListener(g, SoundGroupEvent::VOLUME_CHANGED, groupVolumeListener_, TAG);
    }
    // The attribute is a percentage: 50 gives a base volume of 0.5, and a missing one gives 0,
    // which is silence.
    setBaseVolume100(data_.attribute("volume").as_double(0));
}

double QuorlSound::nowMs() const {
    return sound_ ? sound_->backend().nowMs() : platform::Runtime::nowMs();
}

double QuorlSound::effectiveVolume(double v) const {
    std::vector<double> chain;
    // Collected from the inner group outwards and multiplied from the outermost in: a level of 0.5
    // in a group at 0.8 whose parent is at 0.5 gives 0.5 * 0.5 * 0.8 = 0.2.
    for (auto g = group_.lock(); g; g = g->getGroup()) chain.push_back(g->getVolume());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) v *= *it;
    return v;
}

platform::SoundTransform QuorlSound::settingFor(double pan, double vol) {
    // -1 stands for no volume given: transform_ already holds the effective volume from
    // setVolume(), and only the pan is replaced. The new pan stays in transform_ for later.
    if (vol == -1) {
        transform_.pan = pan;
        return transform_;
    }
    return platform::SoundTransform{effectiveVolume(vol), pan};
}

QuorlSound::Wrapper QuorlSound::startPlatform(double start, int loops,
                                              const platform::SoundTransform& setting, Channel& out) {
    out.reset();
    if (!sound_) return nullptr;  // silent: its asset is missing
    try {
        // The backend's refusal becomes a warning and a null result, so callers need no handler of
        // their own.
        out = sound_->play(start, loops, setting);
    } catch (const platform::AudioError&) {
        if (auto* mgr = SoundMgrGetTimer::gI())
            mgr->displayWarning(
                id_, "impossible de déclencher la lecture : nombre maximum de channels utilisés atteint");
        return nullptr;
    }
    ++lastChannelId_;
    auto w = SoundChannelMgr::make(lastChannelId_, out, nowMs());
    auto& lm = ListenerMgr::gI();
    // STOP only removes the channel, while COMPLETE also makes the sound announce its own end
    // through onCompleteChannel().
    lm.addListener(w, SoundChannelMgrEvent::STOP, deleteListener_, TAG);
    lm.addListener(w, SoundChannelMgrEvent::COMPLETE, deleteListener_, TAG);
    lm.addListener(w, SoundChannelMgrEvent::COMPLETE, completeListener_, TAG);
    channels_[lastChannelId_] = w;
    return w;
}

QuorlSound::Channel QuorlSound::play(double start, int loops, double pan, double vol, const Master&) {
    if (neverPlay_) return nullptr;
    const platform::SoundTransform setting = settingFor(pan, vol);
    Channel out;
    if (!startPlatform(start, loops, setting, out)) return nullptr;
    // Only after a successful start, so a refused one leaves the level as it was. playChannel()
    // never changes volume_: its volume is for that one channel.
    if (vol != -1) volume_ = vol;
    return out;
}

QuorlSound::Wrapper QuorlSound::playChannel(double start, int loops, double pan, double vol, const Master&) {
    if (neverPlay_) return nullptr;
    const platform::SoundTransform setting = settingFor(pan, vol);
    Channel out;
    return startPlatform(start, loops, setting, out);
}

void QuorlSound::playLimited(int most, bool replaceOldest, double start) {
    if (neverPlay_) return;
    if (getNbChannels() < most) {
        play(start);
        return;
    }
    // channels_ can be empty here when most is 0 or less; there is then no oldest to replace.
    if (!replaceOldest || channels_.empty()) return;
    Wrapper oldest;
    for (const auto& [n, w] : channels_)
        if (!oldest || w->getCreationTime() < oldest->getCreationTime()) oldest = w;
    stop(oldest);
    play(start);
}

void QuorlSound::playOrRestart(bool restart, double start) {
    if (neverPlay_) return;
    if (channels_.empty()) {
        play(start);
        return;
    }
    if (!restart) return;
    // Stopping a channel erases it from channels_ through deleteChannel(), so the loop needs a
    // copy. Stopping them one by one, unlike stop() without a wrapper, leaves the volume and a
    // running fade as they are.
    std::vector<Wrapper> open;
    for (const auto& [n, w] : channels_) open.push_back(w);
    for (const auto& w : open) stop(w);
    play(start);
}

void QuorlSound::startOnce() {
    if (channels_.empty()) play();
}

void QuorlSound::stop(const Wrapper& wrapper) {
    if (wrapper) {
        auto it = channels_.find(wrapper->getId());
        // The number alone is not enough: numbering starts again after a full stop, so an old
        // wrapper may carry the number of a newer channel.
        if (it != channels_.end() && it->second == wrapper) {
            // Keeps the wrapper alive while its STOP event removes it from the map.
            Wrapper keep = it->second;
            keep->stop();
        }
        return;
    }
    std::vector<Wrapper> open;
    for (const auto& [n, w] : channels_) open.push_back(w);
    for (const auto& w : open) w->stop();
    // A full stop also resets the sound: numbers start again at 1, the fade ends and the volume
    // returns to its base, so the next start does not inherit a faded level.
    lastChannelId_ = 0;
    stopFade();
    setVolume(baseVolume_);
}

void QuorlSound::deleteChannel(platform::Event& e) {
    auto* w = dynamic_cast<SoundChannelMgr*>(e.target());
    if (!w) return;
    auto it = channels_.find(w->getId());
    // An event from a wrapper that is no longer the one filed under its number changes nothing.
    if (it == channels_.end() || it->second.get() != w) return;
    Wrapper keep = it->second;
    auto& lm = ListenerMgr::gI();
    // completeListener_ is not removed here, because onCompleteChannel() removes it itself once it
    // has run.
    lm.removeListener(keep, SoundChannelMgrEvent::STOP, deleteListener_, TAG);
    lm.removeListener(keep, SoundChannelMgrEvent::COMPLETE, deleteListener_, TAG);
    channels_.erase(it);
    keep->destroy();
}

void QuorlSound::onCompleteChannel(platform::Event& e) {
    auto* w = dynamic_cast<SoundChannelMgr*>(e.target());
    if (!w) return;
    auto keep = std::static_pointer_cast<SoundChannelMgr>(w->shared_from_this());
    ListenerMgr::gI().removeListener(keep, SoundChannelMgrEvent::COMPLETE, completeListener_, TAG);
    QuorlSoundEvent done(QuorlSoundEvent::COMPLETE, keep);
    dispatchEvent(done);
}

QuorlSound::Wrapper QuorlSound::newestChannel() const {
    // The map is ordered by number, so its last entry is the latest start.
    return channels_.empty() ? nullptr : channels_.rbegin()->second;
}

void QuorlSound::setVolume(double v) {
    volume_ = v;
    // Kept in transform_ as well, where the next start without a volume finds it.
    transform_.volume = effectiveVolume(v);
    std::vector<Wrapper> open;
    for (const auto& [n, w] : channels_) open.push_back(w);
    for (const auto& w : open) w->setChannelVolume(transform_.volume);
}

int QuorlSound::getVolume100() const {
    return utils::Rounding::roundInt(volume_ * 100);
}

void QuorlSound::setBaseVolume100(double percent) {
    baseVolume_ = percent / 100.0;
    setVolume(baseVolume_);
}

// ---- fades and ducks

void QuorlSound::setFade(Fade f) {
    auto& lm = ListenerMgr::gI();
    // The frame listener is touched only when going from or to None. Turning a fade in into a fade
    // out keeps the one registration, and a sound that is not fading does no work per frame.
    if (f == Fade::None && fade_ != Fade::None)
        lm.removeListener(this, Event::ENTER_FRAME, frameListener_, TAG_EF);
    if (f != Fade::None && fade_ == Fade::None)
        lm.addListener(this, Event::ENTER_FRAME, frameListener_, TAG_EF);
    fade_ = f;
}

void QuorlSound::stopFade() {
    setFade(Fade::None);
}

void QuorlSound::fadeIn(double step, double target, double startVolume, double start, int loops) {
    // The step is a share of the base volume, whereas target and startVolume are levels. With a
    // base of 0.5 and a step of 0.25 the volume rises by 0.125 a frame and goes from 0 to 0.5 in
    // four frames.
    fadeStep_ = step * baseVolume_;
    fadeTarget_ = target == -1 ? baseVolume_ : target;
    if (isPlaying()) {
        // A sound already playing gets no new channel, and with -1 it fades on from its present
        // level.
        if (startVolume != -1) setVolume(startVolume);
    } else {
        setVolume(startVolume == -1 ? 0 : startVolume);
        play(start, loops, 0, volume_);
    }
    setFade(Fade::In);
}

void QuorlSound::fadeOut(double step, double target, double startVolume) {
    // Without a channel no frame would have anything to fade, so the call is reported and the
    // state left alone.
    if (!isPlaying()) {
        if (auto* mgr = SoundMgrGetTimer::gI())
            mgr->displayError(id_, "fadeOut can't apply to a non playing sound.Please start sound before.");
        return;
    }
    fadeStep_ = step * baseVolume_;
    fadeTarget_ = target;
    if (startVolume != -1) setVolume(startVolume);
    setFade(Fade::Out);
}

void QuorlSound::onFrame() {
    auto self = shared_from_this();  // a listener may let the sound go
    if (fade_ == Fade::In) {
        // Looks one step ahead, so the last step lands exactly on the target instead of passing
        // it.
        if (volume_ + fadeStep_ >= fadeTarget_) {
            setVolume(fadeTarget_);
            // Cleared before the event, so that a listener can start a new fade without having it
            // cancelled here.
            setFade(Fade::None);
            QuorlSoundEvent e(QuorlSoundEvent::FADE_DONE);
            dispatchEvent(e);
        } else {
            setVolume(volume_ + fadeStep_);
        }
    } else if (fade_ == Fade::Out) {
        if (volume_ - fadeStep_ <= fadeTarget_) {
            setVolume(fadeTarget_);
            setFade(Fade::None);
            QuorlSoundEvent e(QuorlSoundEvent::FADE_DONE);
            dispatchEvent(e);
            // Only a fade to silence ends the channels; a duck stops at a higher level and plays
            // on. The target is read after the event, so a listener that began a fade towards
            // another level keeps the sound alive.
            if (fadeTarget_ == 0) stop();
        } else {
            setVolume(volume_ - fadeStep_);
        }
    }
}

void QuorlSound::duck(double holdMs, const std::string& tag, std::function<void(bool)> callback, double ratio,
                      double duckStep, double restoreStep, double restoreTarget) {
    auto& lm = ListenerMgr::gI();
    // A new duck under the same tag replaces the waiting one, so its hold time counts afresh.
    lm.destroyGroup(tag, false);
    // A fade out already under way is not redirected to the duck's level.
    if (!isFadingOut()) fadeOut(duckStep, baseVolume_ * ratio);
    // The hold counts from this call and so includes the time of the fade down.
    const double noted = nowMs();
    auto check = std::make_shared<platform::ListenerFn>();
    // The function needs its own handle to unregister itself; a strong one inside its own capture
    // would be a cycle that is never freed.
    std::weak_ptr<const platform::ListenerFn> weakCheck = check;
    *check = [w = weak_from_this(), weakCheck, noted, holdMs, tag, cb = std::move(callback), restoreStep,
              restoreTarget](Event&) {
        auto self = std::static_pointer_cast<QuorlSound>(w.lock());
        if (!self || !(self->nowMs() - noted > holdMs)) return;
        // Removed before the volume is restored, so the check acts only once.
        if (auto handle = weakCheck.lock())
            ListenerMgr::gI().removeListener(self, Event::ENTER_FRAME, handle, tag);
        // The volume is raised again only if the sound plays at a settled level. If it was
        // stopped, or is in any fade, the callback gets false; that includes a hold shorter than
        // the fade down.
        if (self->isPlaying() && !self->isFadingIn() && !self->isFadingOut()) {
            self->fadeIn(restoreStep, restoreTarget);
            if (cb) cb(true);
        } else if (cb) {
            cb(false);
        }
    };
    lm.addListener(this, Event::ENTER_FRAME, check, tag);
}

void QuorlSound::destroy() {
    // First, while the channel listeners and the group are still in place, so the channels close
    // in the usual way.
    stop();
    auto& lm = ListenerMgr::gI();
    // Must come before group_ is reset, since the group is needed to take the two listeners off
    // it.
    if (auto g = group_.lock()) {
        if (groupStopListener_) lm.removeListener(g, SoundGroupEvent::STOP, groupStopListener_, TAG);
        if (groupVolumeListener_)
            lm.removeListener(g, SoundGroupEvent::VOLUME_CHANGED, groupVolumeListener_, TAG);
    }
    channels_.clear();
    group_.reset();
    onSwitchStart = nullptr;
    stopFade();
}

}  // namespace sound

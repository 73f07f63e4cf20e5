#pragma once
// One configured sound: its decoded platform sound, its open channels (each in a SoundChannelMgr), its
// volumes, its group, and the per-frame fades and ducks of music and loops. Three class-wide switches
// decide whether any sound may start. A sound made without a platform sound (its asset was missing or
// could not be decoded) stays silent: every play gives none.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/events/EventDispatcher.hpp"
#include "platform/events/Listener.hpp"
#include "platform/sound/Sound.hpp"
#include "platform/sound/SoundTransform.hpp"

namespace sound {

class SoundChannelMgr;
class SoundGroup;
class QuorlSoundGetTimer;

class QuorlSound : public platform::EventDispatcher {
  public:
    static constexpr std::string_view TAG = "QuorlSound";
    static constexpr std::string_view TAG_EF = "QuorlSound.onEF";
    using Channel = std::shared_ptr<platform::SoundChannel>;
    using Wrapper = std::shared_ptr<SoundChannelMgr>;
    using Master = std::shared_ptr<QuorlSoundGetTimer>;

    // The class-wide switches. Turning PERF_PLAY or USER_WANT_PLAY off (so that NEVER_PLAY is true) stops
    // every sound and makes the music manager forget its music; WANT_PLAY only keeps new sounds silent.
    static bool PERF_PLAY() { return perfPlay_; }
    static bool WANT_PLAY() { return wantPlay_; }
    static bool USER_WANT_PLAY() { return userWantPlay_; }
    static bool NEVER_PLAY() { return neverPlay_; }
    static void setPERF_PLAY(bool on);
    static void setWANT_PLAY(bool on);
    static void setUSER_WANT_PLAY(bool on);
    static void resetSwitches();

    // Plays the manager's sound of that id through playChannel; none without a manager or such a sound.
    static Wrapper playSound_Mgr(const std::string& soundId, double start = 0, int loops = 0, double pan = 0,
                                 double vol = -1, const Master& masterSound = nullptr);
    // Starts (on, no wrapper) or stops (off, a wrapper) a loop of that id; the wrapper to keep.
    static Wrapper toggleLoop(const std::string& soundId, bool on, const Wrapper& wrapper);

    static std::shared_ptr<QuorlSound> make(std::shared_ptr<platform::Sound> platformSound,
                                            const pugi::xml_node& element,
                                            const std::shared_ptr<SoundGroup>& owner);
    ~QuorlSound() override;

    // vol -1: the current volume. The platform channel, or none.
    virtual Channel play(double start = 0, int loops = 0, double pan = 0, double vol = -1,
                         const Master& masterSound = nullptr);
    // As play, but the result is the wrapper and a volume given does not become the sound's volume.
    Wrapper playChannel(double start = 0, int loops = 0, double pan = 0, double vol = -1,
                        const Master& masterSound = nullptr);
    virtual void playLimited(int most, bool replaceOldest = false, double start = 0);
    virtual void playOrRestart(bool restart = false, double start = 0);
    void startOnce();
    // Without a wrapper: every channel, then back to the base volume and channel number 0.
    virtual void stop(const Wrapper& wrapper = nullptr);
    bool isPlaying() const { return !channels_.empty(); }
    int getNbChannels() const { return static_cast<int>(channels_.size()); }
    const std::map<int, Wrapper>& getChannels() const { return channels_; }
    int getLastChannelId() const { return lastChannelId_; }

    void setVolume(double v);
    double getVolume() const { return volume_; }
    int getVolume100() const;
    void setBaseVolume100(double percent = 100);
    double getInitVolume() const { return baseVolume_; }
    // v times the root group's volume, then each group down to this sound's own.
    double effectiveVolume(double v) const;

    void fadeIn(double step = 0.02, double target = -1, double startVolume = -1, double start = 0,
                int loops = 99999);
    void fadeOut(double step = 0.02, double target = 0, double startVolume = -1);
    bool isFadingIn() const { return fade_ == Fade::In; }
    bool isFadingOut() const { return fade_ == Fade::Out; }
    void stopFade();
    // Lowers the sound to ratio x its base volume, holds, then brings it back; the callback hears whether
    // the restore began. A second duck under the same tag drops the first one's pending check.
    void duck(double holdMs, const std::string& tag, std::function<void(bool)> callback = {},
              double ratio = 0.35, double duckStep = 0.09, double restoreStep = 0.01,
              double restoreTarget = -1);

    const std::shared_ptr<platform::Sound>& getSound() const { return sound_; }
    const platform::SoundTransform& getTransform() const { return transform_; }
    std::shared_ptr<SoundGroup> getGroup() const { return group_.lock(); }
    double getLength() const { return sound_ ? sound_->length() : 0.0; }
    const std::string& getId() const { return id_; }
    const pugi::xml_node& getData() const { return data_; }
    virtual void destroy();

    // Called when a cue-point switch starts this sound.
    std::function<void()> onSwitchStart;

  protected:
    QuorlSound(std::shared_ptr<platform::Sound> platformSound, const pugi::xml_node& element,
               const std::shared_ptr<SoundGroup>& owner);
    // Joins the group and subscribes to it; run right after construction by the makers.
    void join();
    double nowMs() const;
    // The setting of a play: the sound's own one (vol -1, given the pan) or a new one at that volume.
    platform::SoundTransform settingFor(double pan, double vol);
    // Plays on the platform and enters the wrapper; none (reported) when the platform refuses.
    Wrapper startPlatform(double start, int loops, const platform::SoundTransform& setting, Channel& out);
    Wrapper newestChannel() const;
    // A volume given to a play becomes the sound's volume; its own setting keeps its volume.
    void noteVolume(double v) { volume_ = v; }

  private:
    enum class Fade { None, In, Out };
    void setFade(Fade f);
    void onFrame();
    void deleteChannel(platform::Event& e);
    void onCompleteChannel(platform::Event& e);

    static inline bool perfPlay_ = true, wantPlay_ = true, userWantPlay_ = true, neverPlay_ = false;
    static void updateNeverPlay();
    static void stopEverything();

    std::shared_ptr<platform::Sound> sound_;
    std::string id_;
    pugi::xml_node data_;
    std::weak_ptr<SoundGroup> group_;
    double baseVolume_ = 1, volume_ = 1;
    platform::SoundTransform transform_;
    std::map<int, Wrapper> channels_;
    int lastChannelId_ = 0;
    double fadeStep_ = 0, fadeTarget_ = 0;
    Fade fade_ = Fade::None;
    platform::Listener frameListener_, groupStopListener_, groupVolumeListener_, deleteListener_,
        completeListener_;
};

}  // namespace sound

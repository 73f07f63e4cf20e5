#pragma once
// Plays one music at a time out of one volume group: starting a music fades out every other playing
// member of the group and fades the new one in. It remembers the music it started last, for the ducks of
// banners and lost lives.
#include <memory>
#include <string>

namespace sound {

class QuorlSound;
class SoundGroup;

class MusicPlayer {
  public:
    static constexpr double kDefaultStep = 0.03;
    static constexpr int kMusicLoops = 99999;

    // The manager's group of that id (assertion of level 3 when there is none).
    explicit MusicPlayer(const std::string& groupId);
    virtual ~MusicPlayer() = default;

    void playMusic(const std::string& soundId, double step = kDefaultStep, double startVolume = 0);
    void fadeOutMusic(const std::string& soundId, double step = kDefaultStep);
    void fadeOutAll(double step = kDefaultStep);
    void stopMusic(double step = kDefaultStep);
    void onStopAllSound() { currentMusic_.reset(); }

    std::shared_ptr<QuorlSound> currentMusic() const { return currentMusic_; }
    const std::shared_ptr<SoundGroup>& group() const { return group_; }

  private:
    std::shared_ptr<SoundGroup> group_;
    std::shared_ptr<QuorlSound> currentMusic_;
};

}  // namespace sound

/*
 * Finds sounds by id through the manager and leaves the fading to each QuorlSound, which moves its
 * own volume frame by frame. The class itself only chooses which members of the group to fade and
 * keeps the last one started in currentMusic_.
 */
#include "sound/MusicPlayer.hpp"

#include <algorithm>

#include "sound/QuorlSoundGetTimer.hpp"
#include "sound/SoundGroup.hpp"
#include "sound/SoundMgrGetTimer.hpp"
#include "tools/Assert.hpp"

namespace sound {

MusicPlayer::MusicPlayer(const std::string& groupId) {
    if (auto* mgr = SoundMgrGetTimer::gI()) group_ = mgr->getGroup(groupId);
    if (!group_)
        tools::Assert::raise("MusicPlayer::MusicPlayer the music group " + groupId + " was not found", 3);
}

void MusicPlayer::playMusic(const std::string& soundId, double step, double startVolume) {
    if (QuorlSound::NEVER_PLAY()) return;
    auto* mgr = SoundMgrGetTimer::gI();
    std::shared_ptr<QuorlSound> music = mgr ? mgr->getSound(soundId) : nullptr;
    if (!music) {
        tools::Assert::raise("MusicPlayer::playMusic cannot find the sound " + soundId, 3);
        return;
    }
    // Asking again for a music that is already playing does not restart it; one on its way out
    // continues below and is brought back.
    if (music->isPlaying() && !music->isFadingOut()) return;
    const auto& members = group_ ? group_->getSounds() : std::vector<std::shared_ptr<QuorlSound>>{};
    if (std::find(members.begin(), members.end(), music) == members.end()) {
        tools::Assert::raise("MusicPlayer::playMusic " + soundId + " is not a music (not in the group)", 5);
        return;
    }
    fadeOutAll(step);
    currentMusic_ = music;
    // The step is a share of the base volume per frame: 0.03 takes 34 frames from silence, and 1
    // or more means no fade in.
    if (step < 1) {
        music->fadeIn(step, -1, startVolume, 0, kMusicLoops);
    } else {
        // A music still fading out would end that fade within a frame and stop every channel of it, the
        // new one too: it stops now, back at its base volume, and starts afresh.
        if (music->isPlaying()) music->stop();
        music->play(0, kMusicLoops);
    }
}

void MusicPlayer::fadeOutMusic(const std::string& soundId, double step) {
    auto* mgr = SoundMgrGetTimer::gI();
    auto music = mgr ? mgr->getSound(soundId) : nullptr;
    // fadeOut() reports an error for a sound that is not playing.
    if (music && music->isPlaying()) music->fadeOut(step, 0);
}

void MusicPlayer::fadeOutAll(double step) {
    if (!group_) return;
    const auto members = group_->getSounds();
    for (const auto& m : members)
        if (m->isPlaying()) m->fadeOut(step, 0);
}

void MusicPlayer::stopMusic(double step) {
    fadeOutAll(step);
    // Forgotten at once, even though the sound may still be fading.
    currentMusic_.reset();
}

}  // namespace sound

// ctest-label: sound
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sound/MixerAudioBackend.hpp"
#include "sound/MusicMgr.hpp"
#include "tests/support/SoundScene.hpp"

namespace {

using sound::MusicMgr;
using sound::QuorlSound;

class MusicPlayerTest : public test_support::SoundScene {
  protected:
    void SetUp() override {
        SoundScene::SetUp();
        // Every theme is registered before a test starts, since playMusic finds its music by id.
        for (const char* id : {"_theme_menu1", "_theme_countryside", "_theme_hostile", "_theme_dungeon",
                               "_theme_snow", "_theme_lava"})
            sound(id, 2000);
    }
    std::shared_ptr<sound::QuorlSoundGetTimer> music(const char* id) { return manager().getSound(id); }
};

TEST_F(MusicPlayerTest, PlayingBWhileAPlaysCrossFadesOverThirtyFourFrames) {
    auto a = music("_theme_menu1"), b = music("_theme_countryside");
    MusicMgr::gI().playMusic("_theme_menu1", 1);
    EXPECT_DOUBLE_EQ(a->getVolume(), 1);
    // Without a second argument the music starts at volume 0 and fades in; the 1 given above made
    // the first one start at full volume.
    MusicMgr::gI().playMusic("_theme_countryside");
    EXPECT_EQ(MusicMgr::gI().currentMusic(), b);
    EXPECT_DOUBLE_EQ(b->getVolume(), 0);
    // Volumes move by 0.03 a frame, so after 33 frames the rising one is at 0.99 and the falling
    // one at 0.01. The 34th step would pass the limits and ends both fades.
    frames(33);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_LT(b->getVolume(), 1);
    frame();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_DOUBLE_EQ(a->getVolume(), 1) << "a stopped music is back at its base volume for its next play";
    EXPECT_DOUBLE_EQ(b->getVolume(), 1);
    EXPECT_FALSE(b->isFadingIn());
}

TEST_F(MusicPlayerTest, TheMusicAlreadyPlayingIsLeftAsItIs) {
    auto a = music("_theme_menu1");
    MusicMgr::gI().playMusic("_theme_menu1");
    frames(5);
    // The music is still partway through its fade-in here, so a restart by the second request
    // would show as a drop to 0, and a second playback as another channel.
    const double v = a->getVolume();
    MusicMgr::gI().playMusic("_theme_menu1");
    EXPECT_DOUBLE_EQ(a->getVolume(), v);
    EXPECT_EQ(a->getNbChannels(), 1);
}

TEST_F(MusicPlayerTest, AMusicFadingOutJumpsToTheStartVolumeAndRisesAgain) {
    auto a = music("_theme_menu1");
    MusicMgr::gI().playMusic("_theme_menu1", 1);
    MusicMgr::gI().fadeOutAll();
    frames(5);
    EXPECT_TRUE(a->isFadingOut());
    MusicMgr::gI().playMusic("_theme_menu1");
    // Five steps of the fade-out leave the volume near 0.85, yet the new request starts from 0 and
    // does not rise from where the fade stood.
    EXPECT_DOUBLE_EQ(a->getVolume(), 0);
    EXPECT_TRUE(a->isFadingIn());
    EXPECT_EQ(MusicMgr::gI().currentMusic(), a);
}

TEST_F(MusicPlayerTest, AMusicFadingOutStartedAtOnceKeepsPlaying) {
    auto a = music("_theme_menu1");
    MusicMgr::gI().playMusic("_theme_menu1", 1);
    MusicMgr::gI().fadeOutAll();
    frames(5);
    MusicMgr::gI().playMusic("_theme_menu1", 1);
    // Further frames are needed to show that the fade-out is really cancelled: were it still
    // running, the volume would sink below 1 again.
    frames(3);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(a->getNbChannels(), 1);
    EXPECT_DOUBLE_EQ(a->getVolume(), 1);
}

TEST_F(MusicPlayerTest, NothingPlaysWhileThePlayerTurnedSoundOffNorAfterItComesBack) {
    QuorlSound::setUSER_WANT_PLAY(false);
    MusicMgr::gI().playMusic("_theme_lava");
    EXPECT_FALSE(music("_theme_lava")->isPlaying());
    QuorlSound::setUSER_WANT_PLAY(true);
    // The refused request is not kept for later, so turning sound on again must not start it, even
    // after some frames have run.
    frames(3);
    EXPECT_FALSE(music("_theme_lava")->isPlaying());
}

TEST_F(MusicPlayerTest, AStopOfEverySoundForgetsTheCurrentMusic) {
    MusicMgr::gI().playMusic("_theme_snow");
    ASSERT_NE(MusicMgr::gI().currentMusic(), nullptr);
    // This flag stops the sounds without going through MusicMgr, which must still not go on
    // reporting a stopped music as the current one.
    QuorlSound::setPERF_PLAY(false);
    EXPECT_EQ(MusicMgr::gI().currentMusic(), nullptr);
    EXPECT_FALSE(music("_theme_snow")->isPlaying());
}

TEST_F(MusicPlayerTest, RequestsThatCannotPlayChangeNothing) {
    MusicMgr::gI().fadeOutAll();  // nothing plays: nothing happens
    MusicMgr::gI().playMusic("_no_such_music");
    // Registered first, so that the request is refused for the kind of sound and not for an
    // unknown id.
    sound("_clickbtn");
    MusicMgr::gI().playMusic("_clickbtn");  // not a music
    EXPECT_FALSE(manager().getSound("_clickbtn")->isPlaying());
    EXPECT_EQ(MusicMgr::gI().currentMusic(), nullptr);
    // The instance behind gI() already exists, and constructing another one must throw.
    EXPECT_THROW(MusicMgr second, std::logic_error);
}

// The cross-fade heard through the real mixer: two steady tones, rendered frame by frame into a buffer.
TEST_F(MusicPlayerTest, TheMixerRendersTheCrossFadeAtTheLevelsOfTheFade) {
    auto mixer = std::make_shared<platform::MixerAudioBackend>(clock);
    auto& mgr = manager();
    auto tone = [&](const char* id, float left, float right) {
        // Samples are interleaved, left then right, so the size is the rate times 2 seconds times
        // 2 channels.
        std::vector<float> s(platform::SoundData::kRate * 2 * 2);  // 2 s
        for (std::size_t i = 0; i < s.size(); i += 2) s[i] = left, s[i + 1] = right;
        // The tone takes over the description element of the real music, so it is played with the
        // settings listed under musics.
        pugi::xml_node el = mgr.getDescription()->find_node([&](const pugi::xml_node& n) {
            return std::string(n.name()) == id && n.parent().name() == std::string("musics");
        });
        auto snd = sound::QuorlSoundGetTimer::make(
            std::make_shared<platform::Sound>(mixer,
                                              std::make_shared<const platform::SoundData>(std::move(s))),
            el, mgr.getGroup("musics"));
        // Uses an id that SetUp has already registered, so that playMusic reaches this tone by its
        // usual name.
        mgr.addSound(id, snd);
        return snd;
    };
    // A is heard on the left only, B on the right only, each at 0.5 when at full volume.
    auto a = tone("_theme_menu1", 0.5f, 0), b = tone("_theme_countryside", 0, 0.5f);
    // One frame is a thirtieth of a second; the buffer holds twice as many floats for the two
    // channels.
    const std::size_t perFrame = platform::SoundData::kRate / 30;
    std::vector<float> out(perFrame * 2);
    // Side 0 is left and 1 is right. Each call renders a further frame and returns its first
    // sample on that side.
    auto level = [&](int side) {
        mixer->render(out.data(), perFrame);
        return out[static_cast<std::size_t>(side)];
    };
    MusicMgr::gI().playMusic("_theme_menu1", 1);
    EXPECT_FLOAT_EQ(level(0), 0.5f);
    MusicMgr::gI().playMusic("_theme_countryside");
    // The fade takes its step before the mixer renders, so the buffer shows the new level: at
    // frame 10 A is at 0.5 * 0.7 = 0.35 and B at 0.5 * 0.3 = 0.15. At frame 34 A is silent because
    // it has stopped, for its volume is then back at its base. The 35 buffers rendered in all last
    // about 1.2 s, less than the 2 s of a tone.
    for (int f = 1; f <= 34; ++f) {
        frame();
        const double fallen = std::max(0.0, 1 - 0.03 * f), risen = std::min(1.0, 0.03 * f);
        mixer->render(out.data(), perFrame);
        EXPECT_NEAR(out[0], f == 34 ? 0 : 0.5 * fallen, 1e-5) << "frame " << f;
        EXPECT_NEAR(out[1], 0.5 * risen, 1e-5) << "frame " << f;
    }
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
}

}  // namespace

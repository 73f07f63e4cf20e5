// ctest-label: sound
#include <gtest/gtest.h>

#include "platform/sound/SoundChannel.hpp"
#include "sound/MusicMgr.hpp"
#include "sound/QuorlSoundEvent.hpp"
#include "sound/SoundChannelMgr.hpp"
#include "tests/support/SoundScene.hpp"
#include "tools/FpsMeter.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"

namespace {

using sound::QuorlSound;
using sound::QuorlSoundEvent;

// Drives single sounds through starting, fading, ducking and channel limits. A test gets a sound
// by id, in many cases with a length in milliseconds, starts it, then advances the scene by frames
// or the clock directly and reads back volume, open channels and events. Fades and ducks move only
// as frames pass, so the frame counts follow from the step sizes. The play switches are static and
// shared by all sounds, so a test that turns one off brings it back on.
class QuorlSoundTest : public test_support::SoundScene {
  protected:
    // Counts FADE_DONE of a sound.
    int fadeDone = 0;
    // Fills the one `listener` slot, so a second call replaces the listener held for the first.
    // Tests that must look at the sound during the event fill the slot themselves.
    void countFades(const std::shared_ptr<QuorlSound>& s) {
        listener = platform::makeListener([this](platform::Event&) { ++fadeDone; });
        tools::ListenerMgr::gI().addListener(s, QuorlSoundEvent::FADE_DONE, listener, "test");
    }
    platform::Listener listener;
};

TEST_F(QuorlSoundTest, EachSwitchKeepsNewSoundsSilentAndOnlyTwoStopWhatPlays) {
    struct Case {
        void (*set)(bool);
        bool stopsPlaying;
    };
    // The first two switches cut a running channel at once. The third lets it run on and only
    // refuses new starts.
    for (const Case& c : {Case{&QuorlSound::setPERF_PLAY, true}, Case{&QuorlSound::setUSER_WANT_PLAY, true},
                          Case{&QuorlSound::setWANT_PLAY, false}}) {
        auto s = sound("_clickbtn");
        ASSERT_NE(s->play(), nullptr);
        c.set(false);
        EXPECT_TRUE(QuorlSound::NEVER_PLAY());
        EXPECT_EQ(s->isPlaying(), !c.stopsPlaying);
        EXPECT_EQ(s->play(), nullptr);
        EXPECT_EQ(s->playChannel(), nullptr);
        // Without this the static switch would stay off and the first play of the next case would
        // return null.
        c.set(true);
        EXPECT_FALSE(QuorlSound::NEVER_PLAY());
        s->stop();
        EXPECT_FALSE(s->isPlaying()) << "turning a switch on starts nothing again";
    }
}

TEST_F(QuorlSoundTest, TheFrameRateMeterDrivesThePerformanceSwitch) {
    auto s = sound("_theme_menu1", 1000);
    // The large repeat count keeps the 1000 ms sound going through the long frame loops, so a
    // silent sound later means the switch stopped it, not that it ran out.
    s->play(0, 99999);
    tools::FpsMeter meter(runtime->stagePtr(), *clock);
    // A steady 12 frames per second switches it off once the meter has its estimate, 24 on again.
    for (int i = 0; i < 2000 && QuorlSound::PERF_PLAY(); ++i) frame(1000.0 / 12);
    EXPECT_FALSE(QuorlSound::PERF_PLAY());
    EXPECT_FALSE(s->isPlaying());
    // The loop ends as soon as the switch flips. The cap of 2000 frames makes a switch that never
    // returns fail the next check instead of hanging the test.
    for (int i = 0; i < 2000 && !QuorlSound::PERF_PLAY(); ++i) frame(1000.0 / 24);
    EXPECT_TRUE(QuorlSound::PERF_PLAY());
    EXPECT_FALSE(s->isPlaying()) << "the switch coming back starts nothing";
}

TEST_F(QuorlSoundTest, FadeInStepsFromSilenceAndSendsFadeDone) {
    auto s = sound("_clickbtn");  // base volume 1
    countFades(s);
    // The argument is the step per frame: 0 at the call, 0.5 after one frame, 1 after two. No
    // play() comes first, because fadeIn starts the sound itself.
    s->fadeIn(0.5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->getVolume(), 0);
    frame();
    EXPECT_DOUBLE_EQ(s->getVolume(), 0.5);
    EXPECT_EQ(fadeDone, 0);
    frame();
    EXPECT_DOUBLE_EQ(s->getVolume(), 1);
    EXPECT_EQ(fadeDone, 1);
    EXPECT_FALSE(s->isFadingIn());
}

TEST_F(QuorlSoundTest, FadeOutToZeroSendsFadeDoneThenStopsAtBaseVolume) {
    auto s = sound("_clickbtn", 1000);
    bool playingAtDone = false;
    // Samples the sound inside the event, which is the only moment that shows whether FADE_DONE
    // comes before the stop.
    listener = platform::makeListener([&](platform::Event&) { playingAtDone = s->isPlaying(); });
    tools::ListenerMgr::gI().addListener(s, QuorlSoundEvent::FADE_DONE, listener, "test");
    s->play();
    // Steps of 0.25 from 1 give 0.25 after three frames and 0 on the fourth. The volume then
    // returns to its base, so a later start is not silent.
    s->fadeOut(0.25);
    frames(3);
    EXPECT_DOUBLE_EQ(s->getVolume(), 0.25);
    frame();
    EXPECT_TRUE(playingAtDone);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->getVolume(), 1);
}

TEST_F(QuorlSoundTest, FadeOutOfASilentSoundChangesNothingAndAssertsInDebug) {
    auto s = sound("_clickbtn");
    s->fadeOut();
    EXPECT_FALSE(s->isFadingOut());
    // At this debug level the call that was ignored above throws instead.
    tools::GameConfig::debugLevel = 2;
    EXPECT_ANY_THROW(s->fadeOut());
}

TEST_F(QuorlSoundTest, LostLifeDuckReachesItsLevelOnTheEighthFrameAndRestores) {
    auto music = sound("_theme_menu1", 1000);
    music->play(0, 99999);
    int calls = 0;
    bool restored = false;
    music->duck(
        2000, "MonsterDuck", [&](bool ok) { ++calls, restored = ok; }, 0.35, 0.09, 0.01);
    // Each frame takes 0.09 off: seven frames leave 1 - 0.63 = 0.37, and the eighth would give
    // 0.28 but is held at the target of 0.35.
    for (int i = 0; i < 7; ++i) frame(25);
    EXPECT_GT(music->getVolume(), 0.35);
    frame(25);
    EXPECT_DOUBLE_EQ(music->getVolume(), 0.35);
    EXPECT_FALSE(music->isFadingOut());
    // The hold: the first frame more than 2000 ms after the call begins the restore.
    int held = 8;
    // Counting goes on from the eight frames already run. 80 frames are exactly 2000 ms, which is
    // not yet more than the hold, so the callback comes on frame 81, at 2025 ms.
    while (calls == 0 && held < 200) {
        frame(25);
        ++held;
    }
    EXPECT_EQ(held, 81);
    EXPECT_TRUE(restored);
    EXPECT_TRUE(music->isFadingIn());
    // The way back climbs 0.01 a frame: 0.65 needs 65 frames, so after 64 the volume is still
    // about 0.99.
    for (int i = 0; i < 64; ++i) frame(25);
    EXPECT_LT(music->getVolume(), 1);
    frame(25);
    EXPECT_DOUBLE_EQ(music->getVolume(), 1);
    EXPECT_FALSE(music->isFadingIn());
}

TEST_F(QuorlSoundTest, ASecondDuckUnderTheSameTagDropsTheFirstCheck) {
    auto music = sound("_theme_menu1", 1000);
    music->play(0, 99999);
    int first = 0, second = 0;
    music->duck(
        1600, "Banner", [&](bool) { ++first; }, 0.3, 0.2);
    frames(3);
    music->duck(
        1600, "Banner", [&](bool) { ++second; }, 0.3, 0.2);
    // Long enough for both holds to have run out, so a first count of 0 means its check was
    // dropped and is not merely pending.
    frames(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(QuorlSoundTest, DuckOfAMusicFadingToSilenceEndsWithFalse) {
    auto music = sound("_theme_menu1", 1000);
    music->play(0, 99999);
    music->fadeOut(0.1);
    // Left empty until the callback runs, which tells "never called" from "called with false".
    std::optional<bool> heard;
    music->duck(500, "MonsterDuck", [&](bool ok) { heard = ok; });
    frames(20);
    ASSERT_TRUE(heard);
    EXPECT_FALSE(*heard);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(QuorlSoundTest, PlayKeepsAGivenVolumeAndPlayChannelDoesNot) {
    auto s = sound("_clickbtn");
    s->play(0, 0, 0, 0.5);
    EXPECT_DOUBLE_EQ(s->getVolume(), 0.5);
    s->stop();
    auto w = s->playChannel(0, 0, 0, 0.25);
    EXPECT_DOUBLE_EQ(s->getVolume(), 1);
    EXPECT_DOUBLE_EQ(w->getChannelVolume(), 0.25);
    // The sound is already at 1, yet the value is still written to the open channels and replaces
    // the 0.25.
    s->setVolume(1);
    EXPECT_DOUBLE_EQ(w->getChannelVolume(), 1)
        << "the next setVolume brings the channel to the sound's level";
}

TEST_F(QuorlSoundTest, ChannelsAreNumberedFromOneAfterEachFullStop) {
    auto s = sound("_clickbtn");
    s->playChannel();
    auto second = s->playChannel();
    EXPECT_EQ(second->getId(), 2);
    // Numbering restarts once no channel is left, so an id identifies a channel only until the
    // next full stop.
    s->stop();
    EXPECT_EQ(s->playChannel()->getId(), 1);
}

TEST_F(QuorlSoundTest, PlayLimitedReplacesTheOldestChannel) {
    auto s = sound("_clickbtn", 5000);
    auto older = s->playChannel();
    frame();
    s->playChannel();
    frame();
    s->playLimited(2, true);
    EXPECT_EQ(s->getNbChannels(), 2);
    // The count alone would also be 2 if nothing had been played. The missing id proves that the
    // oldest channel was the one replaced.
    EXPECT_EQ(s->getChannels().count(older->getId()), 0u);
    s->playLimited(2);
    EXPECT_EQ(s->getNbChannels(), 2);
}

TEST_F(QuorlSoundTest, ACompletedChannelLeavesWithCompleteAndAStopOfItDoesNothing) {
    auto s = sound("_clickbtn", 100);
    int completes = 0;
    listener = platform::makeListener([&](platform::Event& e) {
        ++completes;
        const auto& done = dynamic_cast<QuorlSoundEvent&>(e).channel;
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(s->getChannels().count(done->getId()), 0u)
            << "the listener sees the sound without the channel";
        // The channel is removed before the event goes out: one is left at the first event, none
        // at the second.
        EXPECT_EQ(s->getNbChannels(), 2 - completes);
    });
    tools::ListenerMgr::gI().addListener(s, QuorlSoundEvent::COMPLETE, listener, "test");
    auto w = s->playChannel();
    s->playChannel(0, 0, 0, -1);
    frames(2);
    EXPECT_EQ(completes, 0);
    frames(2);
    EXPECT_EQ(completes, 2);
    // The test still holds the wrapper, but the sound has already let the channel go.
    s->stop(w);
    EXPECT_EQ(s->getNbChannels(), 0);
}

TEST_F(QuorlSoundTest, RestartGuardsCountFromTheLastStart) {
    struct Case {
        double after;
        bool restart;
        bool plays;
    };
    // The guards include their limit: playOrRestart(true) is refused at 119 ms and plays at 120,
    // playLimited is refused at 99 and plays at 100.
    for (const Case& c :
         {Case{119, true, false}, Case{120, true, true}, Case{99, false, false}, Case{100, false, true}}) {
        auto s = sound("_shoot_Archer1", 5000);
        s->play();
        const int before = s->getLastChannelId();
        // Moves the clock without running frames, since a frame's length would blur the
        // one-millisecond difference between the cases.
        clock->advance(c.after);
        if (c.restart)
            s->playOrRestart(true);
        else
            s->playLimited(5);
        EXPECT_EQ(s->getLastChannelId() > before, c.plays) << c.after << " ms";
        if (c.restart && c.plays) {
            EXPECT_EQ(s->getNbChannels(), 1) << "each shot cuts the one before";
        }
        s->stop();
    }
}

TEST_F(QuorlSoundTest, ALoopIsToggledByIdThroughItsWrapper) {
    auto s = sound("_casino_roll_loop", 500);
    // The caller keeps the returned wrapper and passes it back on the next call. Turning the loop
    // off returns null, ready to be stored in its place.
    auto w = QuorlSound::toggleLoop("_casino_roll_loop", true, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(QuorlSound::toggleLoop("_casino_roll_loop", true, w), w) << "already on: the same wrapper";
    frames(40);
    EXPECT_TRUE(s->isPlaying()) << "it loops";
    EXPECT_EQ(QuorlSound::toggleLoop("_casino_roll_loop", false, w), nullptr);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(QuorlSound::playSound_Mgr("_no_such_sound"), nullptr);
    EXPECT_NE(QuorlSound::playSound_Mgr("_casino_roll_loop", 100, 0, -0.5), nullptr);
    EXPECT_DOUBLE_EQ(s->getTransform().pan, -0.5);
}

TEST_F(QuorlSoundTest, EveryChannelInUseGivesNone) {
    // A backend with two channels, so the third start finds none free. The sound is built by hand
    // because it must use this backend, while its element and group still come from the manager.
    auto full = std::make_shared<platform::NullAudioBackend>(clock, 2);
    auto& mgr = manager();
    auto el = mgr.getDescription()->find_node(
        [](const pugi::xml_node& n) { return std::string(n.name()) == "_clickbtn"; });
    auto s = sound::QuorlSoundGetTimer::make(
        std::make_shared<platform::Sound>(full, test_support::silence(1000)), el, mgr.getGroup("interface"));
    EXPECT_NE(s->play(), nullptr);
    EXPECT_NE(s->play(), nullptr);
    EXPECT_EQ(s->play(), nullptr);
    EXPECT_EQ(s->getNbChannels(), 2);
}

}  // namespace

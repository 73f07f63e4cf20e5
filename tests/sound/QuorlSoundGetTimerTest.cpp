// ctest-label: sound
#include <gtest/gtest.h>

#include "sound/SoundChannelMgr.hpp"
#include "tests/support/SoundScene.hpp"

namespace {

using sound::QuorlSoundGetTimer;

class QuorlSoundGetTimerTest : public test_support::SoundScene {
  protected:
    // Moves the clock until the sound stands at that position.
    void seek(const std::shared_ptr<QuorlSoundGetTimer>& s, int positionMs) {
        // The clock moves by the distance still missing, so the target has to lie ahead of the
        // current position and within the same loop.
        clock->advance(positionMs - s->getPosition());
        ASSERT_EQ(s->getPosition(), positionMs);
    }
};

TEST_F(QuorlSoundGetTimerTest, CuePointsAreTheNextMultipleOfTheStepOrTheEnd) {
    struct Case {
        int position;
        double step;
        double cue;
    };
    // From 4500 a step of 2000 leads to 6000, but from exactly 6000 to 8000: the cue lies strictly
    // after the position. A step of -1 means the end of the sound. From 9500 the next multiple of
    // 4000 is 12000, beyond the length, so the cue is held at 10000.
    for (const Case& c :
         {Case{4500, 2000, 6000}, Case{6000, 2000, 8000}, Case{4500, -1, 10000}, Case{9500, 4000, 10000}}) {
        auto s = sound("_theme_menu1", 10000);
        s->play(0, 99999);
        seek(s, c.position);
        s->mix("_theme_lava", c.step);
        EXPECT_DOUBLE_EQ(s->getMixes().back().cuePoint, c.cue) << c.position << " step " << c.step;
        // The pending mix is dropped before the stop, so that nothing is left over for the next
        // case, which uses the same id.
        s->emptyMixes();
        s->stop();
    }
}

TEST_F(QuorlSoundGetTimerTest, AMixStopsThisSoundAtItsCueAndLoopsTheNext) {
    for (bool once : {false, true}) {
        auto a = sound("_theme_menu1", 10000), b = sound("_theme_lava", 3000);
        a->play(0, 99999);
        frame(25);
        if (once)
            a->mixOnce("_theme_lava", 1000, false, 500);
        else
            a->mix("_theme_lava", 1000, false, 500);
        // Stays at -1 until the switch is seen, which ends the loop. Its 60 frames of 25 ms cover
        // 1500 ms, enough for the cue at 1000.
        double switchedAt = -1;
        for (int i = 0; i < 60 && switchedAt < 0; ++i) {
            frame(25);
            if (b->isPlaying()) switchedAt = clock->nowMs();
        }
        ASSERT_GE(switchedAt, 0);
        EXPECT_FALSE(a->isPlaying());
        // The switch lands on the cue to the millisecond: the busy wait moved the clock up to it.
        EXPECT_DOUBLE_EQ(switchedAt - a->getStartTime(), 1000);
        // The last argument of the mix is the position at which the next sound starts.
        EXPECT_EQ(b->getPosition(), 500);
        EXPECT_TRUE(a->getMixes().empty());
        // Once: the next sound ends after one run; looping: it goes on.
        frames(120);
        EXPECT_EQ(b->isPlaying(), !once);
        b->stop();
    }
}

TEST_F(QuorlSoundGetTimerTest, AMixAtTheEndSwitchesAfterTheLoopBeganAgainWhenItsFrameWasMissed) {
    auto a = sound("_theme_menu1", 1000), b = sound("_theme_lava", 3000);
    a->play(0, 99999);
    frame();
    // With no step given, the cue is the end of the sound at 1000.
    a->mix("_theme_lava");
    // One long frame passes the loop boundary: the switch comes on the first frame after it.
    frame(5);
    // The position has wrapped to a small value by now, so comparing it with the cue alone would
    // miss the switch; the new loop itself has to trigger it.
    frame(990);
    EXPECT_TRUE(b->isPlaying());
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(QuorlSoundGetTimerTest, EmptyMixesCancelsPendingSwitches) {
    auto a = sound("_theme_menu1", 2000), b = sound("_theme_lava", 3000);
    a->play(0, 99999);
    frame();
    a->mix("_theme_lava", 500);
    a->mix("_theme_lava", 1000);
    // Called on the manager, it must reach the mixes held by each sound and drop both pending
    // cues, 500 and 1000, not just the nearer one.
    manager().emptyAllMixes();
    frames(80);
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(QuorlSoundGetTimerTest, ASlaveStartedJustBeforeABoundaryWaitsAndStartsInStep) {
    auto master = sound("_theme_menu1", 8000), slave = sound("_theme_snow", 2000);
    master->play(0, 99999);
    // The slave's loop is 2000 long, so the master's next boundary for it is 4000, only 3 ms away.
    // That is short enough for play() to wait on the clock and start the slave at 0. Being in step
    // at once, it needs no watching and is not kept in the master's list.
    seek(master, 3997);
    const double before = clock->nowMs();
    slave->play(0, 999999, 0, -1, master);
    EXPECT_DOUBLE_EQ(clock->nowMs() - before, 3);
    EXPECT_TRUE(slave->isInSync());
    EXPECT_EQ(slave->getPosition(), 0);
    EXPECT_FALSE(master->hasSlave(slave));
}

TEST_F(QuorlSoundGetTimerTest, AnOutOfStepSlaveIsWatchedAndRestartedInStepAtItsLoopEnd) {
    auto master = sound("_theme_menu1", 8000), slave = sound("_theme_snow", 2000);
    master->play(0, 99999);
    seek(master, 3100);
    slave->play(0, 999999, 0, -1, master);
    // The slave joins at the master's position within its own loop, 3100 - 2000 = 1100. It still
    // counts as out of step and stays in the master's list until it is restarted at a loop end.
    EXPECT_EQ(slave->getPosition(), 1100);
    EXPECT_FALSE(slave->isInSync());
    EXPECT_TRUE(master->hasSlave(slave));
    bool sawInterval = false;
    for (int i = 0; i < 60 && !slave->isInSync(); ++i) {
        frame();
        // Remembered across frames, because the interval may already be gone when the loop ends.
        sawInterval = sawInterval || slave->hasSyncInterval();
    }
    EXPECT_TRUE(sawInterval) << "near its loop end the slave is watched between frames";
    EXPECT_TRUE(slave->isInSync());
    EXPECT_FALSE(master->hasSlave(slave));
    // In step: the slave's position follows the master's within a loop.
    frames(10);
    // The master's loop is four times as long, so its position is reduced to the slave's 2000
    // before comparing.
    EXPECT_NEAR(slave->getPosition(), master->getPosition() % 2000, 5);
}

TEST_F(QuorlSoundGetTimerTest, StoppingASlaveInItsSubFrameWatchCancelsItsTimer) {
    auto master = sound("_theme_menu1", 8000), slave = sound("_theme_snow", 2000);
    master->play(0, 99999);
    seek(master, 3100);
    slave->play(0, 999999, 0, -1, master);
    // Runs only until the watch between frames has begun, so that the stop below falls inside it.
    for (int i = 0; i < 60 && !slave->hasSyncInterval(); ++i) frame();
    ASSERT_TRUE(slave->hasSyncInterval());
    slave->stop();
    EXPECT_FALSE(slave->hasSyncInterval());
    EXPECT_FALSE(master->hasSlave(slave));
    // A timer left running would restart the slave in one of these frames, after it was stopped.
    frames(60);
    EXPECT_FALSE(slave->isPlaying());
}

TEST_F(QuorlSoundGetTimerTest, ASlaveSwitchWithStopSilencesTheMasterAndStartsTheSlave) {
    auto master = sound("_theme_menu1", 4000), slave = sound("_theme_snow", 2000);
    master->play(0, 99999);
    frame();
    // The switch is due at the master's next multiple of 1000. The master is then muted, not
    // ended: it must go on playing at volume 0, since the slave keeps it as its master and takes
    // its timing from it.
    master->queueSlave("_theme_snow", 1000);
    for (int i = 0; i < 60 && !master->getSlaveSwitches().empty(); ++i) frame();
    EXPECT_TRUE(master->getSlaveSwitches().empty());
    EXPECT_TRUE(master->isPlaying());
    EXPECT_DOUBLE_EQ(master->getVolume(), 0);
    EXPECT_TRUE(slave->isPlaying());
    EXPECT_EQ(slave->getMaster(), master);
}

TEST_F(QuorlSoundGetTimerTest, ABusyWaitNeverHoldsAFrameForMoreThanAFewMilliseconds) {
    auto a = sound("_theme_menu1", 10000), b = sound("_theme_lava", 3000);
    a->play(0, 99999);
    frame();
    a->mix("_theme_lava", 5000);
    // A frame of 4 s: the look-ahead then spans 6 s, and the cue lies far ahead of the position.
    const double before = clock->nowMs();
    // After this frame the cue at 5000 is still almost a second away. Waiting for it here would
    // freeze the program for that time, so the wait must stay within kMaxBusyWaitMs and leave the
    // switch to a later frame.
    frame(4000);
    // Taking away the 4000 ms of the frame itself leaves the time spent waiting.
    EXPECT_LE(clock->nowMs() - before - 4000, platform::AudioBackend::kMaxBusyWaitMs);
}

}  // namespace

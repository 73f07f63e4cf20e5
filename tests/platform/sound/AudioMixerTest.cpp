// ctest-label: sound
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/assets/AssetPackage.hpp"
#include "platform/events/Event.hpp"
#include "platform/runtime/FakeClock.hpp"
#include "platform/sound/AudioBackendFactory.hpp"
#include "platform/sound/AudioError.hpp"
#include "platform/sound/AudioMixer.hpp"
#include "platform/sound/MixerAudioBackend.hpp"
#include "platform/sound/NullAudioBackend.hpp"
#include "platform/sound/SoundChannel.hpp"
#include "platform/sound/SoundDecoder.hpp"

namespace {

using platform::AudioMixer;
using platform::SoundData;

// n sample pairs counting up: frame i holds (i, -i) / 100000.
std::shared_ptr<const SoundData> ramp(std::size_t n) {
    // Samples are interleaved, left then right, so n frames take 2n floats.
    std::vector<float> s(n * 2);
    for (std::size_t i = 0; i < n; ++i) s[2 * i] = static_cast<float>(i) / 100000, s[2 * i + 1] = -s[2 * i];
    return std::make_shared<const SoundData>(std::move(s));
}

// Gives n frames with the same value v on both sides, so an expected output is plain arithmetic on
// v.
std::shared_ptr<const SoundData> constant(std::size_t n, float v) {
    return std::make_shared<const SoundData>(std::vector<float>(n * 2, v));
}

TEST(AudioMixer, GainPanAndClipping) {
    struct Case {
        double volume, pan;
        float left, right;
    };
    // The source is 0.25 on both sides. Volume 8 would give 2 and is clipped to 1. Pan lowers only
    // the side it moves away from: 0.5 leaves the left 0.25 * (1 - 0.5) = 0.125 and the right
    // whole, and -1 silences the right.
    for (const Case& c : {Case{1, 0, 0.25f, 0.25f}, Case{2, 0, 0.5f, 0.5f}, Case{8, 0, 1, 1},
                          Case{1, 0.5, 0.125f, 0.25f}, Case{1, -1, 0.0f + 0.25f, 0}, Case{0, 0, 0, 0}}) {
        AudioMixer mixer;
        mixer.start(constant(100, 0.25f), 0, 0, {c.volume, c.pan});
        float out[8];
        mixer.render(out, 4);
        EXPECT_FLOAT_EQ(out[0], c.left) << c.volume << " " << c.pan;
        EXPECT_FLOAT_EQ(out[1], c.right) << c.volume << " " << c.pan;
    }
}

TEST(AudioMixer, ChannelsAddUpAndTheSumIsClipped) {
    AudioMixer mixer;
    for (int i = 0; i < 3; ++i) mixer.start(constant(10, 0.3f), 0, 0, {});
    // Three times 0.3 less 0.1 gives 0.8. The 0.5 started later brings the sum to 1.3, which must
    // come out as 1.
    mixer.start(constant(10, -0.1f), 0, 0, {});
    float out[2];
    mixer.render(out, 1);
    EXPECT_NEAR(out[0], 0.8f, 1e-6);
    mixer.start(constant(10, 0.5f), 0, 0, {});
    mixer.render(out, 1);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
}

TEST(AudioMixer, StartOffsetsLoopsPositionsAndEnds) {
    AudioMixer mixer;
    const auto data = ramp(SoundData::kRate);  // one second
    // From 500 ms, then twice more from there: 1.5 s in all.
    const auto h = mixer.start(data, 500, 2, {});
    // Holds one second of stereo, enough for the longest render below, which is one frame shorter.
    std::vector<float> out(2 * SoundData::kRate);
    mixer.render(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 0.2205f);  // frame 22050
    EXPECT_NEAR(mixer.positionMs(h), 500 + 1000.0 / SoundData::kRate, 1e-9);
    // Together with the single frame before, this plays the 22050 frames of the first run, so the
    // next frame rendered is the first of the second run.
    mixer.render(out.data(), SoundData::kRate / 2 - 1);
    mixer.render(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 0.2205f) << "the loop starts again at its offset";
    mixer.render(out.data(), SoundData::kRate - 1);  // to the end of the last run
    // Now 3 * 22050 = 66150 frames are out, which is the whole sound. The end is reported only
    // once a later render finds nothing left to play.
    EXPECT_TRUE(mixer.takeFinished().empty());
    mixer.render(out.data(), 10);
    EXPECT_EQ(mixer.takeFinished(), std::vector<AudioMixer::Handle>{h});
    EXPECT_EQ(mixer.positionMs(h), -1);
    // The buffer still held samples of the last run, so a zero here shows that render writes
    // silence over it rather than leaving it alone.
    EXPECT_EQ(out[0], 0);
}

TEST(AudioMixer, SixtyFourChannelsThenNoneAndStoppedHandlesStayDead) {
    AudioMixer mixer;
    std::vector<AudioMixer::Handle> handles;
    for (int i = 0; i < AudioMixer::kDefaultChannels; ++i)
        handles.push_back(mixer.start(constant(10, 0), 0, 0, {}));
    // Handle 0 means that no channel was free. Nothing is rendered in this test, so none of the
    // short sounds ends and frees its slot.
    EXPECT_EQ(mixer.start(constant(10, 0), 0, 0, {}), 0u);
    mixer.stop(handles[3]);
    const auto fresh = mixer.start(constant(10, 0), 0, 0, {});
    EXPECT_NE(fresh, 0u);
    EXPECT_NE(fresh, handles[3]) << "a slot played again gets a new handle";
    // A stale handle must not reach the sound that now plays in its slot: the change is ignored
    // and the position reads -1.
    mixer.setTransform(handles[3], {5, 0});
    EXPECT_EQ(mixer.positionMs(handles[3]), -1);
    EXPECT_EQ(mixer.activeCount(), 64);
}

TEST(NullAudioBackend, PositionsFollowTheClockAndEndsArriveOnPump) {
    auto clock = std::make_shared<platform::FakeClock>(100);
    auto backend = std::make_shared<platform::NullAudioBackend>(clock);
    // Positions below count from the offset: after 300 ms 250 + 300 = 550; after 900 ms one run of
    // 750 is over and 150 remain, so 250 + 150 = 400. After 1500 ms both runs are over, and the
    // position rests at the sound's end, 1000.
    auto ch = backend->play(ramp(SoundData::kRate), 250, 1, {});  // 750 ms twice
    int completes = 0;
    auto l = platform::makeListener([&](platform::Event&) { ++completes; });
    ch->addEventListener(platform::Event::SOUND_COMPLETE, l);
    clock->advance(300);
    EXPECT_DOUBLE_EQ(ch->position(), 550);
    clock->advance(600);
    EXPECT_DOUBLE_EQ(ch->position(), 400) << "second run, from the offset";
    clock->advance(600);
    EXPECT_EQ(completes, 0) << "ends are delivered by pump only";
    backend->pump();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(ch->playing());
    EXPECT_DOUBLE_EQ(ch->position(), 1000);
}

TEST(NullAudioBackend, AFullBackendRefusesAndBusyWaitsAreBounded) {
    auto clock = std::make_shared<platform::FakeClock>();
    // Room for one sound only. The clock stands still, so the first one never ends and the second
    // must be refused.
    auto backend = std::make_shared<platform::NullAudioBackend>(clock, 1);
    auto kept = backend->play(ramp(10), 0, 0, {});
    EXPECT_THROW(backend->play(ramp(10), 0, 0, {}), platform::AudioError);
    double waited = 0;
    // The waiter stands in for real waiting and adds up what it is asked for, so the limit can be
    // checked without spending the time.
    backend->setWaiter([&](double ms) { waited += ms; });
    backend->busyWait(40);
    EXPECT_DOUBLE_EQ(waited, platform::AudioBackend::kMaxBusyWaitMs);
    backend->setWaiter(nullptr);
    backend->busyWait(1e9);  // on a clock that never moves: still returns
}

TEST(AudioBackendFactory, AHeadlessRunNeverOpensADevice) {
    auto clock = std::make_shared<platform::FakeClock>();
    auto backend = platform::AudioBackendFactory::make(false, clock);
    EXPECT_NE(dynamic_cast<platform::NullAudioBackend*>(backend.get()), nullptr);
}

TEST(SoundDecoder, DecodesTheGeneratedOggAndRefusesDamagedBytes) {
    // The package is made by the build, so the assets must be built before this test can pass.
    std::ifstream in(std::string(GALDRUN_BUILD_DIR) + "/assets/sound_fxs_low.gpk", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    auto pkg = platform::AssetPackage::fromBytes(ss.str(), "sound_fxs_low.gpk", "sound_fxs_low");
    const std::string* ogg = pkg->findSound("Sound_clickbtn");
    ASSERT_NE(ogg, nullptr);
    auto data = platform::SoundDecoder::decode(*ogg, "Sound_clickbtn");
    EXPECT_NEAR(data->lengthMs(), 40, 1);
    float peak = 0;
    // Two samples per frame. A peak above 0.1 shows that the decoder gave sound and not just
    // silence of the right length.
    for (std::size_t i = 0; i < data->frames() * 2; ++i) peak = std::max(peak, std::abs(data->samples()[i]));
    EXPECT_GT(peak, 0.1f);
    EXPECT_THROW(platform::SoundDecoder::decode(ogg->substr(0, 60), "cut"), platform::AudioError);
    EXPECT_THROW(platform::SoundDecoder::decode("not a sound at all", "text"), platform::AudioError);
}

}  // namespace

#include "platform/sound/AudioMixer.hpp"
#include "platform/sound/SoundData.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace platform;

// 32 channels playing looped sounds of different lengths, gains (some above 1) and pans, mixed into one
// second of 44.1 kHz stereo output in device-sized blocks of 1024 sample pairs. The time of one iteration
// is the share of one core that the mixer takes: 10 ms per iteration is 1 %.
static void BM_Mix32ChannelsOneSecond(benchmark::State& state) {
    AudioMixer mixer;
    std::vector<std::shared_ptr<const SoundData>> sounds;
    for (int k = 0; k < 4; ++k) {
        std::vector<float> s(static_cast<std::size_t>(SoundData::kRate / (k + 2)) * 2);
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = 0.3f * static_cast<float>(std::sin(0.01 * (k + 1) * i));
        sounds.push_back(std::make_shared<const SoundData>(std::move(s)));
    }
    for (int c = 0; c < 32; ++c)
        mixer.start(sounds[static_cast<std::size_t>(c) % sounds.size()], c * 3.0, 1 << 30,
                    SoundTransform{0.2 + 0.05 * c, (c % 5 - 2) / 2.0});
    constexpr std::size_t kBlock = 1024;
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        for (std::size_t done = 0; done < static_cast<std::size_t>(SoundData::kRate); done += kBlock)
            mixer.render(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["channels"] = static_cast<double>(mixer.activeCount());
}
BENCHMARK(BM_Mix32ChannelsOneSecond)->Unit(benchmark::kMillisecond);

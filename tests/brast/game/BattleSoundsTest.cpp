// ctest-label: quality
// The battle's sounds go to the game through the battle's host: a seeded wave's spawns ask for the
// spawn sound of each kind as it enters, the same on every run of the seed, and the game's host hands a
// named sound to the sound manager.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "brast/game/CampaignHost.hpp"
#include "brast/lvld/Wave.hpp"
#include "tests/support/MapRunner.hpp"
#include "tests/support/SoundScene.hpp"

namespace {

struct SpawnRun {
    std::vector<std::string> spawnSounds;
    std::set<std::string> waveKinds;
};

// The first wave of map 1 on that seed, played until its last monster entered.
SpawnRun firstWaveSpawns(std::uint64_t seed) {
    map_runner::MapRunner run(map_runner::Options::map(1, 1, seed));
    run.start();
    run.launchNextWave();
    auto wave = run.lvlMg().waveAt(run.lvlMg().currentWave());
    SpawnRun out;
    if (!wave) return out;
    for (const auto& s : wave->spawns()) out.waveKinds.insert(s.monster->kindName());
    for (int f = 0; f < 20000 && wave->nextSpawn() < wave->spawns().size() && !run.ended(); ++f) run.frame();
    EXPECT_EQ(wave->nextSpawn(), wave->spawns().size());
    const std::string prefix = brast::lvld::Wave::SPAWN_SOUND_PREFIX;
    for (const auto& name : run.host->sounds)
        if (name.rfind(prefix, 0) == 0) out.spawnSounds.push_back(name);
    return out;
}

}  // namespace

TEST(BattleSounds, ASeededWavesSpawnsAskForTheSpawnSoundOfEachKindTheSameOnEveryRun) {
    const SpawnRun first = firstWaveSpawns(11);
    ASSERT_FALSE(first.waveKinds.empty());
    ASSERT_FALSE(first.spawnSounds.empty());
    // Every kind sounds when it first enters; a kind sounds again only after a clear pause, so never
    // more often than its monsters enter.
    std::set<std::string> sounded;
    for (const auto& name : first.spawnSounds) {
        const std::string kind = name.substr(std::string(brast::lvld::Wave::SPAWN_SOUND_PREFIX).size());
        EXPECT_TRUE(first.waveKinds.count(kind)) << name;
        sounded.insert(kind);
    }
    EXPECT_EQ(sounded, first.waveKinds);
    EXPECT_EQ(first.spawnSounds, firstWaveSpawns(11).spawnSounds);
}

class GameHostSound : public test_support::SoundScene {};

TEST_F(GameHostSound, TheGamesHostPlaysANamedBattleSoundOnTheSoundManager) {
    auto spawn = sound("_monster_spawn_Skeleton");
    brast::game::CampaignHost host;
    EXPECT_FALSE(spawn->isPlaying());
    EXPECT_TRUE(host.playSound("_monster_spawn_Skeleton"));
    EXPECT_TRUE(spawn->isPlaying());
}

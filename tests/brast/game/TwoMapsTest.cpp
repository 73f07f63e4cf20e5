// ctest-label: mapplay
// Two maps played in one process, side by side: each has its own battle (clock, random stream, sprites,
// waves, monsters), so played in turns, a frame of one then a frame of the other, each ends as it ends
// when it is played alone; and each map's teardown takes only what is its own, so both go whole
// whichever goes first.
#include "tests/support/MapRunner.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using map_runner::MapRunner;
using map_runner::Options;
using map_runner::Outcome;

constexpr int kSwitchback = 22;
constexpr double kSeasonedDamage = 900;

// The runner's defence on each tick with no wave running, then the next wave (as MapRunner::play does).
platform::Listener defendOnTicks(MapRunner& r) {
    auto onTick = platform::makeListener([&r](platform::Event&) {
        auto& m = r.lvlMg();
        if (r.ended() || brast::lvld::Wave::isWaveRunning() || m.waveLoading() ||
            m.currentWave() >= m.nbWaves() - 1)
            return;
        map_runner::switchbackDefence(r, m.currentWave() + 1);
        r.launchNextWave();
    });
    const brast::lvld::Battle::Scope inBattle(*r.battle);
    tools::ListenerMgr::gI().addListener(r.game->lvlD(), tools::events::LvlDEvent::DO_ACTION, onTick,
                                         "TwoMaps");
    return onTick;
}

Outcome outcomeOf(MapRunner& r) {
    const brast::lvld::Battle::Scope inBattle(*r.battle);
    return r.outcome();
}

Outcome alone(std::uint64_t seed) {
    MapRunner r(Options::map(kSwitchback, 1, seed));
    r.equipPlayer(kSeasonedDamage);
    r.start();
    return r.play(map_runner::switchbackDefence);
}

TEST(TwoMaps, TwoSeededMapsPlayedInTurnsEachEndAsTheyEndAlone) {
    const Outcome soloA = alone(11);
    const Outcome soloB = alone(29);
    ASSERT_NE(soloA.digest, soloB.digest) << "two seeds, two battles";

    std::optional<MapRunner> runnerA(std::in_place, Options::map(kSwitchback, 1, 11));
    auto& a = *runnerA;
    a.equipPlayer(kSeasonedDamage);
    a.start();
    std::optional<MapRunner> runnerB(std::in_place, Options::map(kSwitchback, 1, 29));
    auto& b = *runnerB;
    b.equipPlayer(kSeasonedDamage);
    b.start();
    ASSERT_NE(a.game->battle(), b.game->battle());
    const auto keepA = defendOnTicks(a);
    const auto keepB = defendOnTicks(b);
    // A frame of one, then a frame of the other (a frame is one tick at this speed).
    for (int f = 0; f < 200000 && !(a.ended() && b.ended()); ++f) {
        if (!a.ended()) a.frame();
        if (!b.ended()) b.frame();
    }
    const Outcome turnA = outcomeOf(a);
    const Outcome turnB = outcomeOf(b);
    tools::ListenerMgr::gI().destroyGroup("TwoMaps");

    EXPECT_TRUE(turnA.won);
    EXPECT_TRUE(turnB.won);
    EXPECT_EQ(turnA.digest, soloA.digest);
    EXPECT_EQ(turnA.ticks, soloA.ticks);
    EXPECT_EQ(turnA.gold, soloA.gold);
    EXPECT_EQ(turnA.kills, soloA.kills);
    EXPECT_EQ(turnB.digest, soloB.digest);
    EXPECT_EQ(turnB.ticks, soloB.ticks);
    EXPECT_EQ(turnB.gold, soloB.gold);
    EXPECT_EQ(turnB.kills, soloB.kills);

    // The later map goes first, while the other is still there to be left: every building of both goes
    // with its map.
    auto buildings = a.builtLinks();
    const auto ofB = b.builtLinks();
    buildings.insert(buildings.end(), ofB.begin(), ofB.end());
    ASSERT_FALSE(buildings.empty());
    runnerB.reset();
    runnerA.reset();
    for (const auto& w : buildings) EXPECT_TRUE(w.expired());
}

}  // namespace

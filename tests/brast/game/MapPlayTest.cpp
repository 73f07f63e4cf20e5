// ctest-label: mapplay
// Whole maps played headless through the map being played and its level manager: won by a scripted
// defence, lost by an empty one.
#include "tests/support/MapRunner.hpp"

#include <gtest/gtest.h>

using map_runner::MapRunner;

TEST(MapPlay, EmptyDefenceLosesSampleMap) {
    MapRunner r(map_runner::Options::map(1));
    r.start();
    const auto out = r.play();
    EXPECT_TRUE(out.lost);
    EXPECT_FALSE(out.won);
    EXPECT_EQ(out.lives, 0);
    printf("waves %d ticks %d kills %d gold %d\n", out.wavesPlayed, out.ticks, out.kills, out.gold);
}

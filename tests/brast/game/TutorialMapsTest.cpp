// ctest-label: flow
// The two first maps of the campaign, the ones a new player opens with: each holds the waves the
// campaign plays on it, and a player of level one without equipment wins it with a handful of plain
// towers along its road, while an empty defence loses it.
#include "tests/support/MapRunner.hpp"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using map_runner::MapRunner;
using map_runner::Options;

namespace {

using Places = std::vector<std::tuple<const char*, int, int>>;

struct TutorialMap {
    int number;
    int waves;
    int gold;
    // Where the defence builds, in order, before each wave it can pay for.
    Places places;
};

// Towers beside the legs of the road, the last legs (nearest the goal) first.
const std::vector<TutorialMap>& tutorialMaps() {
    static const std::vector<TutorialMap> maps = {
        {19,
         4,
         450,
         {{"Archer", 6, 12},
          {"Footman", 9, 14},
          {"Archer", 12, 12},
          {"Footman", 15, 14},
          {"Archer", 15, 9},
          {"Archer", 8, 9},
          {"Footman", 12, 7},
          {"Archer", 12, 4},
          {"Footman", 6, 2}}},
        {58,
         6,
         650,
         {{"Archer", 8, 13},
          {"Footman", 12, 15},
          {"Archer", 14, 13},
          {"Footman", 5, 15},
          {"Archer", 10, 11},
          {"Footman", 6, 9},
          {"Archer", 12, 7},
          {"Footman", 8, 5},
          {"Archer", 13, 3},
          {"Archer", 16, 11}}},
    };
    return maps;
}

class TutorialMaps : public ::testing::TestWithParam<TutorialMap> {};

}  // namespace

TEST_P(TutorialMaps, AFreshPlayerWinsItWithPlainTowers) {
    const auto& m = GetParam();
    MapRunner r(Options::map(m.number, 8));
    r.start();
    ASSERT_EQ(r.lvlMg().nbWaves(), m.waves);
    EXPECT_TRUE(r.lvlMg().authoredWaves());
    EXPECT_EQ(r.player()->level(), 1);
    EXPECT_EQ(r.player()->wood(), m.gold);
    const auto out = r.play([&m](MapRunner& run, int) {
        for (const auto& [kind, column, row] : m.places)
            if (!run.standsAt(column, row)) run.tower(kind, column, row);
        for (const auto& b : run.standing()) run.upgrade(*b);
    });
    EXPECT_TRUE(out.won) << "lives " << out.lives << ", waves " << out.wavesPlayed;
    EXPECT_EQ(out.wavesPlayed, m.waves);
    EXPECT_GT(out.lives, 0);
}

TEST_P(TutorialMaps, AnEmptyDefenceLosesIt) {
    MapRunner r(Options::map(GetParam().number, 16));
    r.start();
    const auto out = r.play();
    EXPECT_TRUE(out.lost);
    EXPECT_EQ(out.lives, 0);
}

INSTANTIATE_TEST_SUITE_P(FirstCampaignMaps, TutorialMaps, ::testing::ValuesIn(tutorialMaps()),
                         [](const ::testing::TestParamInfo<TutorialMap>& p) {
                             return "Map_" + std::to_string(p.param.number);
                         });

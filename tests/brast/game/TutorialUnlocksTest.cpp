// ctest-label: tutorial
// The build limits of the first campaign maps: what each map lets the player build or reach, the maps
// beyond the table and a match open everywhere, the level-2 and level-4 classes counted with their kind.
#include <gtest/gtest.h>

#include <string>

#include "brast/game/TutorialUnlocks.hpp"
#include "brast/rules/SpritesData.hpp"

using brast::game::TutorialUnlocks;

namespace {

struct Case {
    const char* map;
    const char* cls;
    int level;  // 0-based
    bool allowed;
};

TEST(TutorialUnlocks, EachMapAllowsWhatItsRowSays) {
    const Case cases[] = {
        {"Map_19", "TowerFootman1", 0, true},  {"Map_19", "TowerFootman2", 1, false},
        {"Map_19", "TowerArcher1", 0, false},  {"Map_19", "Wall1", 0, false},
        {"Map_58", "TowerFootman1", 0, false}, {"Map_58", "TowerArcher1", 0, true},
        {"Map_58", "Wall1", 0, true},          {"Map_6", "TowerMage2", 1, true},
        {"Map_6", "TowerMage3a", 2, false},    {"Map_1", "TowerFootman3b", 2, true},
        {"Map_1", "TowerFootman4b", 3, false}, {"Map_1", "TowerFootman3a", 2, false},
        {"Map_2", "TowerFootman4b", 3, true},  {"Map_44", "TowerFootman4a", 3, true},
        {"Map_44", "TowerMage4a", 3, false},   {"Map_18", "Wall4a", 3, true},
        {"Map_45", "TowerMage4a", 3, true},    {"Map_99", "TowerArcher4b", 3, true},
    };
    for (const auto& c : cases) {
        TutorialUnlocks u;
        u.fillFor(c.map, false);
        EXPECT_EQ(u.isLevelAllowed(c.cls, c.level), c.allowed) << c.map << " " << c.cls << " " << c.level;
        // The class path reads as its short name.
        EXPECT_EQ(u.isLevelAllowed(brast::rules::SpritesData::className(c.cls), c.level), c.allowed) << c.cls;
    }
}

TEST(TutorialUnlocks, AMatchOrTheDevelopersBuildAnythingOpensEverythingAndStepsChangeSingleLimits) {
    TutorialUnlocks u;
    u.fillFor("Map_19", true);
    for (const char* c : TutorialUnlocks::CLASSES) EXPECT_EQ(u.limit(c), TutorialUnlocks::NO_LIMIT) << c;
    u.fillFor("Map_19", false);
    EXPECT_EQ(u.limit("TowerFootman1"), 1);
    u.setLimit("TowerFootman1", 0);
    EXPECT_FALSE(u.isLevelAllowed("TowerFootman1", 0));
    u.setLimit("NoSuchTower", 5);
    EXPECT_EQ(u.limit("NoSuchTower"), 0) << "a class outside the twelve answers no";
    EXPECT_FALSE(u.isLevelAllowed("NoSuchTower", 0));
    EXPECT_TRUE(TutorialUnlocks::hasRow("Map_44"));
    EXPECT_FALSE(TutorialUnlocks::hasRow("Map_45"));
}

}  // namespace

// ctest-label: waves
// The authored-map reader on hand-made map symbols: where a cell clip, a start container and a wave marker
// fall, the order of the waves, halves of ticks rounded upward, and the authoring faults it reports while
// reading on.
#include <gtest/gtest.h>

#include "brast/lvld/AuthoredMapReader.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "tests/support/AssetTestSupport.hpp"

using brast::lvld::AuthoredMap;
using brast::lvld::AuthoredMapReader;
using brast::lvld::AuthoredSpawn;
using brast::lvld::GridPoint;
using nlohmann::json;
using platform::AssetLibrary;

namespace {

const std::string kWorld = "com.quorl.brast.parseid.";

// The matrix only moves the instance, so x and y are its position in the parent. An empty name
// leaves the key out and makes an unnamed child.
json at(const std::string& symbol, double x, double y, const std::string& name = "") {
    json c = {{"kind", "symbol"}, {"symbol", symbol}, {"matrix", {1, 0, 0, 1, x, y}}};
    if (!name.empty()) c["name"] = name;
    return c;
}

// Has an id but no class entry: an inner block that other symbols place by its id.
json group(const std::string& id, json children) {
    return {{"id", id}, {"base", "container"}, {"children", std::move(children)}};
}

// Id and class are the same string, which is the full name the library creates the symbol by.
json exported(const std::string& name, json children = json::array()) {
    return {{"id", name}, {"class", name}, {"base", "container"}, {"children", std::move(children)}};
}

// GridPoint carries pixel positions here, not cell indexes. Clips keep the order given and
// duplicates stay in, which the doubled cell of #9 relies on.
json cellsOf(const std::vector<std::pair<std::string, GridPoint>>& clips) {
    json c = json::array();
    for (const auto& [kind, pos] : clips) c.push_back(at(kWorld + "CaseMap_" + kind, pos.x, pos.y));
    return c;
}

class Reader : public ::testing::Test {
  protected:
    // The library is shared by the whole process, so it is emptied first and symbols left by
    // another test can't mix with these. The symbols are gathered in one array and added as a
    // single package at the end.
    void SetUp() override {
        AssetLibrary::gI().unloadAll();
        json s = json::array();
        // Each cell kind gets the same 106 x 96 footprint, drawn from x 0 to 106 and y -48 to 48.
        // A clip's x is therefore its left edge and its y the middle of its height, so clips at x
        // -106 or 0 and y -48 or 48 tile a 212 x 192 map centred on the origin.
        for (const char* k : {"Start", "StartNoFlying", "Buildable", "Goal", "Weird"})
            s.push_back(
                exported(kWorld + "CaseMap_" + k,
                         json::array({{{"kind", "shape"}, {"shape", "fill 255 1;rect 0 -48 106 96"}}})));
        for (const char* k : {"Skeleton", "Goblin"}) s.push_back(exported(kWorld + "wave.MonsterFake_" + k));
        s.push_back(group("#1", json::array()));
        // A clean 2 x 2 map: a cell at (-106, -48) is cell (0, 0), one at (0, 48) cell (1, 1).
        s.push_back(group("#2", cellsOf({{"Start", {-106, -48}},
                                         {"Buildable", {-106, 48}},
                                         {"Goal", {0, -48}},
                                         {"StartNoFlying", {0, 48}}})));
        // Waves named against their order: the largest y is wave 1.
        s.push_back(group("#3", json::array({at(kWorld + "wave.MonsterFake_Skeleton", 1, 0)})));
        // The last two children, an empty container and a bare shape, have no marker class and
        // must not turn into spawns.
        s.push_back(group("#4", json::array({at(kWorld + "wave.MonsterFake_Skeleton", -100, 0),
                                             at(kWorld + "wave.MonsterFake_Skeleton", 20, 7),
                                             at("#1", -40, 0),
                                             {{"kind", "shape"}, {"shape", "fill 0 1;rect 0 0 5 5"}}})));
        s.push_back(group("#5", json::array({at(kWorld + "wave.MonsterFake_Skeleton", -1, 0),
                                             at(kWorld + "wave.MonsterFake_Skeleton", -3, 0)})));
        // By y the waves come out as #4 (100), #5 (50), #3 (0), while their names number them 2,
        // 3, 1.
        s.push_back(group("#6", json::array({at("#3", 0, 0, "mcWave_1"), at("#4", 0, 100, "mcWave_2"),
                                             at("#5", 0, 50, "mcWave_3")})));
        s.push_back(group("#7", json::array({at("#3", 0, 0)})));
        // (-50, 40) lies on the start (0, 0); (60, 130) on (1, 1).
        s.push_back(group("#8", json::array({at("#6", -50, 40), at("#7", 60, 130)})));
        json gold = {{"kind", "text"}, {"name", "txtGold"}, {"text", {{"text", "420"}}}};
        s.push_back(
            exported(kWorld + "Map_950", json::array({at("#2", 0, 0, "mcCases"), at("#8", 0, 0, "mcWaves"),
                                                      gold, at("#1", 159, 144, "mcBaliste")})));

        // Faults: a doubled cell, an unknown kind, a cell outside, a layout off its origin, a container on no
        // start, an unknown marker kind.
        s.push_back(group("#9", cellsOf({{"Start", {-106, -48}},
                                         {"Buildable", {-106, 48}},
                                         {"Goal", {0, -48}},
                                         {"Weird", {0, 48}},
                                         {"Buildable", {-100, 50}},
                                         {"Buildable", {-160, 48}}})));
        // Both markers stand at x -10, so the single spawn expected at tick 15 shows that dropping
        // the Goblin leaves its neighbour in place.
        s.push_back(group("#10", json::array({at(kWorld + "wave.MonsterFake_Goblin", -10, 0),
                                              at(kWorld + "wave.MonsterFake_Skeleton", -10, 0)})));
        s.push_back(group("#11", json::array({at("#10", 0, 0)})));
        // x -110 is left of the grid's edge at -106, hence column -1. Adding the 5 of mcWaves
        // would give -105, in column 0 on the start, so the expected fault also shows that the
        // layer's offset isn't added.
        s.push_back(group("#12", json::array({at("#11", -110, 40)})));
        s.push_back(exported(kWorld + "Map_951",
                             json::array({at("#9", 0, 0, "mcCases"), at("#12", 5, 0, "mcWaves")})));
        AssetLibrary::gI().add(platform::AssetPackage::fromBytes(
            assets_test::makePackage("pk", assets_test::manifestWith("pk", s).dump()), "pk.gpk", "pk"));
    }
    void TearDown() override { AssetLibrary::gI().unloadAll(); }

    // The name is the short one, such as Map_950, and must be a container exported in SetUp,
    // because the cast result is dereferenced at once.
    static AuthoredMap read(const std::string& name) {
        auto obj = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
            AssetLibrary::gI().create(kWorld + name));
        return AuthoredMapReader::read(*obj);
    }
};

TEST_F(Reader, CellsStartsWavesAndFieldsOfACleanMap) {
    const AuthoredMap m = read("Map_950");
    // front() is evaluated only when the expectation fails, that is when problems has an entry.
    EXPECT_TRUE(m.problems.empty()) << m.problems.front();
    ASSERT_EQ(m.columns, 2);
    ASSERT_EQ(m.rows, 2);
    // Column first, then row: [1][0] is the clip at (0, -48), right of the start, and [0][1] the
    // one at (-106, 48), below it.
    EXPECT_EQ(m.kinds[0][0], "Start");
    EXPECT_EQ(m.kinds[0][1], "Buildable");
    EXPECT_EQ(m.kinds[1][0], "Goal");
    EXPECT_EQ(m.kinds[1][1], "StartNoFlying");
    EXPECT_EQ(m.rules[0][1].cost, 10);
    ASSERT_EQ(m.starts.size(), 2u);
    EXPECT_EQ(m.starts[0].pos, (GridPoint{0, 0}));
    EXPECT_TRUE(m.starts[0].allowFlying);
    EXPECT_EQ(m.starts[1].pos, (GridPoint{1, 1}));
    EXPECT_FALSE(m.starts[1].allowFlying);
    EXPECT_EQ(m.goals, (std::vector<GridPoint>{{1, 0}}));
    EXPECT_EQ(m.values.at("txtGold"), "420");
    // The ballista is optional, so the test stops here before dereferencing an absent one.
    ASSERT_TRUE(m.ballista);
    EXPECT_EQ(m.ballista->x, 159);

    ASSERT_EQ(m.waves.size(), 2u);
    // startIndex is a position in starts, which holds (0, 0) first and (1, 1) second.
    EXPECT_EQ(m.waves[0].startIndex, 0);
    EXPECT_EQ(m.waves[1].startIndex, 1);
    // Bottom-most first whatever the names; x = -100 enters on 150, x = 20 on -30 (the first tick);
    // -1.5 x is rounded halves upward: 1.5 -> 2, 4.5 -> 5, -1.5 -> -1. Other children are not monsters.
    using W = std::vector<AuthoredSpawn>;
    // Spawns keep the child order of their wave and aren't sorted by tick: 150 stays ahead of -30.
    EXPECT_EQ(m.waves[0].waves, (std::vector<W>{{{"Skeleton", 150}, {"Skeleton", -30}},
                                                {{"Skeleton", 2}, {"Skeleton", 5}},
                                                {{"Skeleton", -1}}}));
}

TEST_F(Reader, AuthoringFaultsAreReportedAndTheReadingGoesOn) {
    const AuthoredMap m = read("Map_951");
    // Matches part of a message, so neither the order of the problems nor the words around the
    // text matter.
    auto reported = [&](const std::string& text) {
        for (const auto& p : m.problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    };
    // The clips reach from x -160 to 0 + 106, so the width is 266, no multiple of 106.
    EXPECT_TRUE(reported("unexpected width/casesSize : 266")) << ::testing::PrintToString(m.problems);
    EXPECT_TRUE(reported("unexpected nbCases : 6"));
    // (-106, 48) and (-100, 50) both fall in column 0, row 1.
    EXPECT_TRUE(reported("unexpected 2 cases at same pos i,j : 0,1"));
    EXPECT_TRUE(reported("case outside the grid at i,j : -1,1"));
    EXPECT_TRUE(reported("unknown cell kind : Weird at i,j : 1,1"));
    EXPECT_TRUE(reported("mcWaves not at 0,0 : 5,0"));
    EXPECT_TRUE(reported("start not found for child : -1,0"));
    EXPECT_TRUE(reported("unknown monster kind : Goblin"));
    // The grid is read as far as it goes: the later of two doubled clips holds the cell, an unknown kind
    // is impassable, the remaining marker is kept.
    ASSERT_EQ(m.columns, 2);
    EXPECT_EQ(m.kinds[0][1], "Buildable");
    EXPECT_EQ(m.rules[1][1].cost, -1);
    ASSERT_EQ(m.waves.size(), 1u);
    // -1 stands for a container on no start; its waves are kept all the same. The Skeleton's tick
    // is -1.5 * -10 = 15.
    EXPECT_EQ(m.waves[0].startIndex, -1);
    EXPECT_EQ(m.waves[0].waves, (std::vector<std::vector<AuthoredSpawn>>{{{"Skeleton", 15}}}));
}

}  // namespace

namespace {

TEST(CellKindRules, EveryKindGivesItsCostAndBans) {
    using brast::lvld::CellKindRule;
    using brast::lvld::CellKinds;
    struct Row {
        const char* kind;
        CellKindRule rule;
    };
    // Values left out take their defaults. The fourth value is true for both starts, the fifth for
    // Start alone, the one that allows flying, and the sixth for Goal alone.
    const Row rows[] = {
        {"Buildable", {10}},
        {"RoadCenter", {10}},
        {"RoadBorder", {20}},
        {"Goal", {10, true, true, false, false, true}},
        {"Start", {10, true, true, true, true, false}},
        {"StartNoFlying", {10, true, true, true, false, false}},
        {"Blocked", {-300}},
        {"BlockedRivage", {-250}},
        {"UnbuildableOnly", {10, true, true}},
        {"UnbuildableWallOnly", {10, false, true}},
        {"Tuto", {10}},
        {"Wall1", {10}},
        {"Wall4b", {10}},
        {"Fantassin3a", {10}},
        {"Archer2", {10}},
        {"Mage4a", {10}},
    };
    for (const Row& r : rows) {
        const auto rule = CellKinds::ruleOf(r.kind);
        ASSERT_TRUE(rule) << r.kind;
        EXPECT_EQ(*rule, r.rule) << r.kind;
    }
    // Names must match in full and in case: Wall needs its number, and the CaseMap_ prefix has to
    // be cut off before the lookup.
    for (const char* unknown : {"", "Wall", "Wall5", "Mage3c", "Archer1x", "buildable", "CaseMap_Buildable"})
        EXPECT_FALSE(CellKinds::ruleOf(unknown)) << unknown;
}

}  // namespace

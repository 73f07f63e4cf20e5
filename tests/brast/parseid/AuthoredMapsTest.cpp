// ctest-label: waves
// The authored maps of assets/maps/ as the build generated them: each loads through the package loader and
// reads back as a whole grid with two kinds of start, obstacles, build bans, pre-placed buildings, and one
// wave container per start holding the waves that its campaign entry plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "brast/lvld/AuthoredMapReader.hpp"
#include "brast/parseid/SymbolCatalogue.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "tests/support/AssetTestSupport.hpp"

using brast::lvld::AuthoredMap;
using brast::lvld::AuthoredMapReader;
using brast::parseid::SymbolCatalogue;
using platform::AssetLibrary;

namespace {

class AuthoredMaps : public ::testing::TestWithParam<int> {
  protected:
    void TearDown() override { AssetLibrary::gI().unloadAll(); }
};

bool any(const AuthoredMap& m, const std::function<bool(const std::string&)>& test) {
    for (int i = 0; i < m.columns; ++i)
        for (int j = 0; j < m.rows; ++j)
            if (test(m.kinds[i][j])) return true;
    return false;
}

TEST_P(AuthoredMaps, LoadAndReadBackWhole) {
    const int n = GetParam();
    auto& lib = AssetLibrary::gI();
    lib.unloadAll();
    for (const auto& e : lib.loadAll(assets_test::generatedDir(), {"maps_lvld"})) ADD_FAILURE() << e.what();
    auto sym = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
        lib.create("com.quorl.brast.parseid.Map_" + std::to_string(n)));
    ASSERT_TRUE(sym);
    const AuthoredMap m = AuthoredMapReader::read(*sym);
    for (const auto& p : m.problems) ADD_FAILURE() << p;
    EXPECT_GE(m.columns, 19);
    EXPECT_GE(m.rows, 16);

    // The two first campaign maps teach the game on one plain road from one start, and the boss map drawn
    // on the second lesson's ground (47) keeps that road; the others show every kind of start, cell and
    // pre-placed building.
    const bool firstLessons = n == 19 || n == 58 || n == 47;
    ASSERT_GE(m.starts.size(), firstLessons ? 1u : 2u);
    EXPECT_FALSE(m.goals.empty());
    auto is = [](const char* k) { return [k](const std::string& s) { return s == k; }; };
    EXPECT_TRUE(any(m, is("Blocked")));
    EXPECT_TRUE(any(m, is("BlockedRivage")));
    if (!firstLessons) {
        bool flying = false, walking = false;
        for (const auto& s : m.starts) (s.allowFlying ? flying : walking) = true;
        EXPECT_TRUE(flying && walking);
        EXPECT_TRUE(any(m, is("UnbuildableOnly")) || any(m, is("UnbuildableWallOnly")));
        EXPECT_TRUE(any(m, [](const std::string& s) { return s.rfind("Wall", 0) == 0; }));
        EXPECT_TRUE(any(m, [](const std::string& s) {
            return s.rfind("Fantassin", 0) == 0 || s.rfind("Archer", 0) == 0 || s.rfind("Mage", 0) == 0;
        }));
    }
    EXPECT_TRUE(m.values.count("txtGold"));

    // One container per start, each with as many waves (the campaign's counts are checked with the
    // campaign), every monster on a tick.
    ASSERT_TRUE(m.hasWaves);
    ASSERT_EQ(m.waves.size(), m.starts.size());
    std::set<int> seen;
    for (const auto& sw : m.waves) {
        EXPECT_GE(sw.startIndex, 0);
        EXPECT_TRUE(seen.insert(sw.startIndex).second);
        EXPECT_EQ(sw.waves.size(), m.waves.front().waves.size());
        for (const auto& w : sw.waves) {
            EXPECT_FALSE(w.empty());
            for (const auto& s : w) EXPECT_GE(s.tick, 0);
        }
    }

    // Its background, with the decor, at every width.
    for (int w : assets_test::shippedWidths()) {
        const std::string gfx = "map_" + std::to_string(n) + "_gfx";
        lib.load(assets_test::widthDir(w) / (gfx + ".gpk"));
        auto bg = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
            lib.create("com.quorl.brast.parseid.MapContainer_content" + std::to_string(n)));
        ASSERT_TRUE(bg) << w;
        EXPECT_GE(bg->numChildren(), 2) << w;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogued, AuthoredMaps, ::testing::ValuesIn(SymbolCatalogue::authoredMaps()));

TEST(AuthoredMapFiles, TheCatalogueListsEveryMapFile) {
    const auto dir = std::filesystem::path(GALDRUN_TEST_DIR) / ".." / ".." / ".." / "assets" / "maps";
    std::set<int> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() == ".txt") files.insert(std::stoi(name.substr(4)));
    }
    const auto& listed = SymbolCatalogue::authoredMaps();
    EXPECT_EQ(files, std::set<int>(listed.begin(), listed.end()));
}

}  // namespace

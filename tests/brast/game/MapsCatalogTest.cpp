// ctest-label: campaign
// The campaign map catalogue: its 34 maps, names, levels, backgrounds, music, wave counts, help layouts,
// and the maps that are refused because their art is not authored.
#include <gtest/gtest.h>

#include "brast/game/MapOpener.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/game/ScreenData.hpp"
#include "brast/parseid/SymbolCatalogue.hpp"
#include "platform/events/ErrorLog.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tools/GameConfig.hpp"

using brast::game::MapsCatalog;

namespace {

// Pins the static campaign catalogue to expected values written out by hand, so a changed row or
// lookup rule shows up as a named failure. The tests call MapsCatalog directly with map numbers,
// short names or full class names, and include maps outside the campaign to fix what the lookups
// fall back to. Launching is observed through a stub opener that counts the maps opened and checks
// their arguments. Help layouts go through ScreenData::parse, so their text must be readable as
// well as present.
class MapsCatalogTest : public test_support::StaticStateTest {};

TEST_F(MapsCatalogTest, TheCampaignInOrder) {
    // number, shown name, normal level, waves, hardcore waves, hardcore level, hardcore bonus, theme
    struct Row {
        // The number is the map's identity, not its position: "34" stands at index 7. It stays
        // text because the lookups take it as text.
        const char* number;
        const char* shown;
        // A level of -1 means the catalogue gives none. Normal levels stop after map 34, while
        // only the two tutorials lack a hardcore level.
        int level, waves, wavesHc, levelHc;
        // Compared for exact equality below, so this must be the same double as the catalogue's,
        // not a rounded one.
        double bonus;
        // An index into the music themes: map 6 has 1 and plays "_theme_hostile", map 58 has 3 and
        // plays "_theme_snow".
        int theme;
    };
    const Row rows[] = {
        {"19", "Tuto", 1, 4, 4, -1, 0, 0},      {"58", "Tuto 2", 1, 6, 6, -1, 0, 3},
        {"6", "1", 2, 8, 8, 6, 2.4, 1},         {"13", "Bonus", 2, 4, 6, 5, 2.4, 0},
        {"1", "3", 3, 9, 9, 7, 1.9, 0},         {"7", "4", 4, 13, 16, 9, 1.9, 0},
        {"15", "5", 5, 14, 17, 10, 1.8, 0},     {"34", "6", 6, 14, 17, 12, 2, 2},
        {"2", "7", -1, 15, 18, 13, 2, 1},       {"33", "8", -1, 15, 15, 15, 2.1, 0},
        {"12", "9", -1, 16, 19, 16, 2.1, 0},    {"4", "10", -1, 16, 19, 18, 2, 0},
        {"5", "Boss", -1, 21, 21, 19, 1.9, 1},  {"22", "12", -1, 17, 20, 21, 2.1, 3},
        {"29", "13", -1, 17, 20, 22, 2.1, 2},   {"16", "14", -1, 17, 20, 24, 2.2, 3},
        {"10", "15", -1, 18, 21, 25, 2.1, 3},   {"14", "16", -1, 18, 21, 27, 2.2, 3},
        {"35", "Bonus", -1, 9, 9, 14, 2.3, 0},  {"44", "17", -1, 18, 21, 28, 2.4, 3},
        {"45", "18", -1, 19, 22, 29, 2.3, 2},   {"31", "19", -1, 17, 17, 30, 2.9, 1},
        {"47", "Boss", -1, 23, 23, 30, 2.8, 3}, {"17", "21", -1, 19, 22, 30, 2.7, 1},
        {"49", "22", -1, 20, 23, 31, 3.2, 2},   {"11", "23", -1, 20, 23, 32, 3.5, 1},
        {"50", "24", -1, 20, 23, 33, 4, 0},     {"32", "25", -1, 17, 17, 34, 4.5, 1},
        {"26", "26", -1, 19, 19, 35, 5, 2},     {"28", "27", -1, 21, 24, 36, 5.3, 4},
        {"51", "28", -1, 21, 24, 37, 5.5, 4},   {"27", "29", -1, 22, 24, 38, 5.7, 4},
        {"30", "30", -1, 22, 25, 39, 5.9, 4},   {"53", "Boss", -1, 24, 24, 40, 6, 4},
    };
    // Fatal on purpose: with fewer maps the loop below would index past the end of the catalogue.
    ASSERT_EQ(MapsCatalog::MAPS().size(), 34u);
    for (std::size_t p = 0; p < 34; ++p) {
        const auto& m = MapsCatalog::MAPS()[p];
        const Row& r = rows[p];
        SCOPED_TRACE(r.number);
        // Compares the characters; a plain equality on C strings would compare pointers.
        EXPECT_STREQ(m.number, r.number);
        EXPECT_STREQ(m.shownName, r.shown);
        EXPECT_EQ(MapsCatalog::getMapLevel(r.number), r.level);
        EXPECT_EQ(MapsCatalog::getMapLevel(r.number, true), r.levelHc);
        EXPECT_EQ(m.nbWaves, r.waves);
        EXPECT_EQ(m.nbWavesHardcore, r.wavesHc);
        EXPECT_EQ(m.hardcoreMonsterBonus, r.bonus);
        EXPECT_EQ(m.musicTheme, r.theme);
        // A round trip from number to class name to position. It ties the lookup to the order of
        // the rows, so a map inserted early shifts the expected index of those after it.
        EXPECT_EQ(MapsCatalog::getMapIndex(MapsCatalog::getMapClassName(r.number)), static_cast<int>(p));
    }
}

TEST_F(MapsCatalogTest, NamesAndPositions) {
    // Positions count from 0, so the eighth row gives 7.
    EXPECT_EQ(MapsCatalog::getMapIndex("com.quorl.brast.parseid.Map_34"), 7);
    EXPECT_EQ(MapsCatalog::getMapIndex("com.quorl.brast.parseid.Map_25"), -1);
    // With nothing after the prefix there is no number to find, and the answer is the same -1 as
    // for an unknown map.
    EXPECT_EQ(MapsCatalog::getMapIndex("com.quorl.brast.parseid.Map_"), -1);
    EXPECT_EQ(MapsCatalog::getMapIndex("xxxxxxxxxxxxxxxxxxxxxxxxxxxx34"), 7)
        << "the prefix is skipped, not compared";
    // Only the package is dropped; the "Map_" part stays in the name.
    EXPECT_EQ(MapsCatalog::getMapName("com.quorl.brast.parseid.Map_6"), "Map_6");
    // Text too short to hold the package comes back unchanged.
    EXPECT_EQ(MapsCatalog::getMapName("short"), "short");
    // A shared background is drawn from the art of the map it belongs to: map 58 on map 47's, map 20
    // (outside the campaign) on map 7's.
    EXPECT_EQ(MapsCatalog::getMapBgClassName("58"), "com.quorl.brast.parseid.MapContainer_content47");
    // Map 35 likewise borrows the background of map 33, while map 6 below has its own.
    EXPECT_EQ(MapsCatalog::getMapBgClassName("35"), "com.quorl.brast.parseid.MapContainer_content33");
    EXPECT_EQ(MapsCatalog::getMapBgClassName("20"), "com.quorl.brast.parseid.MapContainer_content7");
    EXPECT_EQ(MapsCatalog::getMapBgClassName("6"), "com.quorl.brast.parseid.MapContainer_content6");
    // Starts from the container's class name, not the map number, so a shared background has
    // already been resolved: map 58 ends at "map_47_gfx".
    EXPECT_EQ(MapsCatalog::getMapBgFlaGfxName("com.quorl.brast.parseid.MapContainer_content47"),
              "map_47_gfx");
}

TEST_F(MapsCatalogTest, LevelsMusicAndWaves) {
    // The second argument is the level given by the art, with -1 for none. Here the catalogue's
    // own level 2 answers, and in hardcore its level 5.
    EXPECT_EQ(MapsCatalog::resolveMapLevel("com.quorl.brast.parseid.Map_13", -1), 2);
    EXPECT_EQ(MapsCatalog::resolveMapLevel("com.quorl.brast.parseid.Map_13", -1, true), 5);
    EXPECT_EQ(MapsCatalog::resolveMapLevel("com.quorl.brast.parseid.Map_2", 11), 11) << "the art's level";
    // The catalogue's hardcore level 13 wins over the 11 passed in, which counted in normal
    // difficulty because map 2 has no normal level.
    EXPECT_EQ(MapsCatalog::resolveMapLevel("com.quorl.brast.parseid.Map_2", 11, true), 13);
    EXPECT_EQ(MapsCatalog::resolveMapLevel("com.quorl.brast.parseid.Map_25", -1), 25) << "its number";
    // Without a hardcore level the passed 3 is used, not the catalogue's normal level 1.
    EXPECT_EQ(MapsCatalog::resolveMapLevel("com.quorl.brast.parseid.Map_19", 3, true), 3)
        << "no hardcore level";
    EXPECT_EQ(MapsCatalog::getMapLevelOrNumber("25"), 25);

    EXPECT_EQ(MapsCatalog::musicOf("com.quorl.brast.parseid.Map_58"), "_theme_snow");
    EXPECT_EQ(MapsCatalog::musicOf("com.quorl.brast.parseid.Map_20"), "_theme_countryside")
        << "map 7's music";
    EXPECT_EQ(MapsCatalog::musicOf("com.quorl.brast.parseid.Map_99"), "");
    // The two callbacks only record what they are asked, so the test needs no sound.
    std::vector<std::string> played;
    int stopped = 0;
    const auto play = [&](const std::string& m) { played.push_back(m); };
    const auto stop = [&] { ++stopped; };
    MapsCatalog::playMapMusic("com.quorl.brast.parseid.Map_6", play, stop);
    // A map without music calls stop instead of play. The single stop counted below also shows
    // that starting map 6's music did not call it.
    MapsCatalog::playMapMusic("com.quorl.brast.parseid.Map_99", play, stop);
    EXPECT_EQ(played, (std::vector<std::string>{"_theme_hostile"}));
    EXPECT_EQ(stopped, 1);

    // The row's bonus of 2.4 is added to 1.2, giving 3.6. The comparison allows for the rounding
    // of that sum.
    EXPECT_DOUBLE_EQ(MapsCatalog::monsterBonusLevel("com.quorl.brast.parseid.Map_6", 0, true), 1.2 + 2.4);
    // In normal difficulty the passed value comes back as it is, without the row's bonus of 1.9.
    EXPECT_DOUBLE_EQ(MapsCatalog::monsterBonusLevel("com.quorl.brast.parseid.Map_7", 3, false), 3);
    // A map outside the catalogue gets no hardcore addition at all, not even the 1.2.
    EXPECT_DOUBLE_EQ(MapsCatalog::monsterBonusLevel("com.quorl.brast.parseid.Map_25", 0, true), 0);
    // The map is passed with 6 waves but plays 4 of them in normal difficulty; hardcore plays all
    // 6.
    EXPECT_EQ(MapsCatalog::wavesToPlay("com.quorl.brast.parseid.Map_13", 6, false), 4);
    EXPECT_EQ(MapsCatalog::wavesToPlay("com.quorl.brast.parseid.Map_13", 6, true), 6);
    // Without a row to limit it, the passed count stands.
    EXPECT_EQ(MapsCatalog::wavesToPlay("com.quorl.brast.parseid.Map_25", 12, false), 12);
}

TEST_F(MapsCatalogTest, EveryCampaignMapIsPlayableAndOthersAreRefused) {
    // Stands in for the game. Its checks run on each opening, so every successful launch in this
    // test has to be map 6 in normal difficulty without a saved game.
    struct Opener : brast::game::MapOpener {
        int started = 0;
        void openMap(const std::string& id, const std::string& bg, int level,
                     const std::optional<std::string>& saved, bool hardcore) override {
            ++started;
            EXPECT_EQ(id, "com.quorl.brast.parseid.Map_6");
            EXPECT_EQ(bg, "com.quorl.brast.parseid.MapContainer_content6");
            // The launches below name no level, so this 2 has to come from the catalogue.
            EXPECT_EQ(level, 2);
            EXPECT_FALSE(saved);
            EXPECT_FALSE(hardcore);
        }
    } opener;
    // A reference, not a copy, so it follows the openings made later.
    const int& started = opener.started;
    const auto& authored = brast::parseid::SymbolCatalogue::authoredMaps();
    int playable = 0;
    for (const auto& m : MapsCatalog::MAPS()) {
        // The authored maps are listed as integers, so the catalogue's text number is converted
        // before the search.
        const bool art = std::find(authored.begin(), authored.end(), std::stoi(m.number)) != authored.end();
        EXPECT_EQ(MapsCatalog::isPlayable(m.number), art) << m.number;
        playable += art ? 1 : 0;
    }
    // The loop would accept an unauthored map as long as isPlayable agreed. This count is what
    // requires art for all of them.
    EXPECT_EQ(playable, MapsCatalog::NB_MAPS) << "the whole campaign is authored";
    EXPECT_TRUE(MapsCatalog::launchMap(opener, "6"));
    EXPECT_FALSE(MapsCatalog::launchMap(opener, "25")) << "outside the campaign, not authored";
    // Text that is no number must give false, not an exception from a failed conversion.
    EXPECT_FALSE(MapsCatalog::launchMap(opener, "not a number"));
    EXPECT_EQ(started, 1);
    // The selector's start takes the map by its number, name or id; a match is refused here.
    for (const char* id : {"6", "Map_6", "com.quorl.brast.parseid.Map_6"})
        EXPECT_TRUE(MapsCatalog::startMap(opener, id)) << id;
    // The same map has just started in the loop above, so the match in the last argument is the
    // reason for the refusal.
    EXPECT_FALSE(MapsCatalog::startMap(opener, "Map_6", -1, std::string("match-1")));
    EXPECT_FALSE(MapsCatalog::startMap(opener, "Map_25"));
    // One opening from launchMap and three from the loop; the refused starts must not reach the
    // opener.
    EXPECT_EQ(started, 4);
}

TEST_F(MapsCatalogTest, HelpLayouts) {
    const std::pair<const char*, int> counts[] = {
        {"Map_19", 1}, {"Map_58", 3}, {"Map_6", 3}, {"Map_1", 5}, {"Map_7", 3}};
    for (const auto& [map, n] : counts) {
        EXPECT_EQ(MapsCatalog::helpLayoutCount(map), n) << map;
        for (int i = 0; i < n; ++i) {
            auto text = MapsCatalog::getHelpScreenData(map, i);
            // Fatal because the text is dereferenced below.
            ASSERT_TRUE(text) << map << " " << i;
            std::string error;
            auto d = brast::game::ScreenData::parse(*text, error);
            ASSERT_TRUE(d) << map << " " << i << ": " << error;
            EXPECT_EQ(d->lives, 10);
            // Catches a layout stored under the wrong map, which would still parse.
            EXPECT_EQ(d->mapName, map);
            EXPECT_FALSE(d->hardcore);
            EXPECT_EQ(d->moves, 0);
        }
    }
    // Layout indices run from 0 to count - 1, so with three layouts 3 is the first one missing.
    EXPECT_FALSE(MapsCatalog::hasHelpScreenData("Map_7", 3));
    EXPECT_FALSE(MapsCatalog::hasHelpScreenData("Map_13", 0));
    std::string error;
    // Dereferenced without a check because the loop above would already have ended the test if
    // this layout were missing.
    auto seven = brast::game::ScreenData::parse(*MapsCatalog::getHelpScreenData("Map_7", 0), error);
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->records.size(), 6u);
    EXPECT_EQ(seven->gold, 16);
    // Both sides are ordered maps, so the order of the kills in the text does not matter.
    EXPECT_EQ(seven->kills,
              (std::map<std::string, std::int64_t>{{"SkullRed", 5}, {"SkullVelo", 2}, {"Skeleton1Leg", 6}}));
}

TEST_F(MapsCatalogTest, NoInstance) {
    // The catalogue is used through its static functions alone, and its constructor throws to keep
    // it that way.
    EXPECT_THROW(MapsCatalog(), std::logic_error);
}

}  // namespace

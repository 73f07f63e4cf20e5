// ctest-label: campaign
// The saved-game text: written from a game in progress, read into a fresh game and written again to the
// same text; the autosave before wave 10; and every kind of malformed text refused without touching the
// map.
#include <gtest/gtest.h>

#include "brast/game/HumanPlayer.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/game/ScreenData.hpp"
#include "brast/game/ScreenDataReader.hpp"
#include "brast/lvld/sprites/ballista/ABaseShooter.hpp"
#include "brast/lvld/sprites/walls/AWall.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tests/support/TowerBattle.hpp"

using brast::game::HumanPlayer;
using brast::game::ScreenData;
using brast::game::ScreenDataReader;

namespace {

class ScreenDataTest : public test_support::StaticStateTest {};

// The reader's target below has no setter for the time, so the test puts this one value into both
// the saved state and the restored one. Otherwise the last header field would differ and the two
// texts could not match.
constexpr std::uint32_t kTime = 1700000000;

// The map state of a game saved at the end of wave 9 (the next wave launched is wave 10).
HumanPlayer::MapState savedBeforeWave10() {
    HumanPlayer::MapState s;
    s.mapName = "Map_6";
    // Counted from 0, so 8 is the ninth wave. The text holds the number of the next wave counted
    // from 1, which is 8 + 2 = 10, and reading takes the 2 off again.
    s.currentWave = 8;
    // Three different values, one of them zero, so that cooldowns written or read in the wrong
    // order would show.
    s.cooldowns = {120, 0, 33};
    s.moves = 2;
    s.kills = {{"SkullRed", 4}, {"Skeleton", 0}, {"Golem", 1}};
    s.time = kTime;
    return s;
}

// A battle on map 6 with the wall art as well as the towers'.
struct SaveBattle : tower_battle::TowerMapBattle {
    SaveBattle() : TowerMapBattle(6) {
        // The symbols only serve to find their packages: the catalogue names the package each one
        // lives in, and that package is loaded. A symbol the catalogue does not know is passed
        // over.
        for (const char* s :
             {"com.quorl.brast.parseid.Wall_wall1", "com.quorl.brast.parseid.monster.BaseShooter1Mini"})
            if (const auto* e = brast::parseid::SymbolCatalogue::gI().find(s))
                platform::AssetLibrary::gI().loadAll(assets_test::widthDir(1024), {e->package});
    }
    // A building of the class with its look, level and branch, described by its kind's first level,
    // as an upgrade leaves it.
    std::shared_ptr<brast::lvld::sprites::ABuilding> building(const char* cls, const std::string& look,
                                                              const std::string& kindLook, int column,
                                                              int row, int level = 0, int branch = 0) {
        const std::string art = "com.quorl.brast.parseid.";
        auto b = std::dynamic_pointer_cast<brast::lvld::sprites::ABuilding>(
            brast::lvld::sprites::SpriteFactory::make(brast::rules::SpritesData::className(cls), art + look,
                                                      column, row, player, false));
        // Level, branch and description are all set before init(), so that init() runs on the
        // finished state. The description comes from the kind's first level while the sprite was
        // made with its present look, and these become two separate tokens of the record: Mage3b,
        // then Mage1.
        b->level = level;
        b->branch = branch;
        b->setDescription(brast::rules::SpritesData::getDescByContent(art + kindLook));
        b->init();
        return b;
    }
};

TEST_F(ScreenDataTest, AGameWrittenReadIntoAFreshGameAndWrittenAgainGivesTheSameText) {
    // Declared outside the block because the text is all that passes from one game to the other:
    // the first battle is gone before the second is made.
    std::string first;
    {
        SaveBattle a;
        std::vector<std::shared_ptr<brast::lvld::sprites::ABuilding>> kept;  // the game keeps its sprites
        kept.push_back(a.building("TowerMage3b", "monster.Mage3b", "monster.Mage1", 5, 2, 2, 1));
        kept.push_back(a.building("TowerArcher1", "monster.Archer1", "monster.Archer1", 6, 12));
        kept.back()->sellable = false;  // as a pre-placed building
        kept.back()->countsForPrice = false;
        kept.push_back(a.building("Wall1", "Wall_wall1", "Wall_wall1", 2, 14));
        // At level 1 the class is still TowerFootman1 and only the look has moved on to
        // Fantassin2, so the class name alone does not tell a building's level.
        kept.push_back(a.building("TowerFootman1", "monster.Fantassin2", "monster.Fantassin1", 3, 9, 1));
        // Needs the wall built at (2, 14) above. The mini shares that cell and still gets a record
        // of its own, the fifth.
        ASSERT_TRUE(brast::lvld::sprites::ballista::ABaseShooter::addMini(2, 14, a.player))
            << "a mini on the wall";
        a.player->resetResources(777, 0, false);
        a.player->livesLeft = 17;
        const ScreenData d = HumanPlayer::screenDataOf(*a.player, savedBeforeWave10());
        first = d.toText();
        ASSERT_EQ(d.records.size(), 5u) << first;
        EXPECT_EQ(d.fields()[2], "10") << "the autosave before wave 10";
        // The first record starts with "Tower", so cutting there leaves the ten header fields,
        // numbered from 0: lives, map, next wave, a 0, gold, three cooldowns, moves and time.
        EXPECT_EQ(first.substr(0, first.find("$Tower")), "17$Map_6$10$0$777$120$0$33$2$1700000000");
        EXPECT_EQ(d.records[0].toText(), "TowerMage3b monster.Mage3b monster.Mage1 mi5 mj2 1 1 lv2 in1");
        EXPECT_EQ(d.records[1].toText(), "TowerArcher1 monster.Archer1 monster.Archer1 mi6 mj12 0 0 lv0 in0");
        EXPECT_EQ(d.records[2].toText(), "Wall1 Wall_wall1 Wall_wall1 mi2 mj14 1 1 lv0 in0");
        EXPECT_EQ(d.records[4].toText(),
                  "BaseShooterL1_Rot monster.BaseShooter1Mini null mi2 mj14 0 1 lv0 in0");
        // The two bytes are the UTF-8 pound sign, which parts the records from the JSON of the
        // kills. The kinds come out in name order, whatever order they were listed in.
        EXPECT_NE(first.find("\xC2\xA3{\"Golem\":1,\"Skeleton\":0,\"SkullRed\":4}"), std::string::npos)
            << "a kind met and never killed stays with 0";
    }
    SaveBattle b;
    HumanPlayer::MapState restored;
    restored.mapName = "Map_6";
    restored.time = kTime;
    ScreenDataReader::Target target;
    // Lives, gold and buildings go straight to the player. The wave, cooldowns, moves and kills
    // belong to the map state and arrive through these callbacks.
    target.setCurrentWave = [&](int w) { restored.currentWave = w; };
    target.setSpellCooldowns = [&](const std::array<std::int64_t, 3>& c) { restored.cooldowns = c; };
    target.setMoves = [&](std::int64_t m) { restored.moves = m; };
    target.setKills = [&](const std::map<std::string, std::int64_t>& k) { restored.kills = k; };
    auto result = ScreenDataReader::restore(first, b.player, target);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.wave, 10);
    EXPECT_EQ(restored.currentWave, 8) << "the next wave launched is wave 10";
    EXPECT_EQ(b.player->wood(), 777);
    EXPECT_EQ(b.player->iron(), 0);
    EXPECT_EQ(b.player->livesLeft, 17);
    EXPECT_EQ(restored.cooldowns, (std::array<std::int64_t, 3>{120, 0, 33}));
    ASSERT_EQ(result.built.size(), 5u);
    EXPECT_FALSE(result.built[1]->sellable) << "a pre-placed building comes back not sellable";
    EXPECT_TRUE(result.built[0]->countsForPrice) << "one of the player's counts for prices";
    // Also covers what has no check of its own above, such as the moves, the kills and the order
    // of the records.
    EXPECT_EQ(HumanPlayer::screenDataOf(*b.player, restored).toText(), first);
}

TEST_F(ScreenDataTest, MalformedTextsAreRefusedAndTheMapIsLeftAsItWas) {
    SaveBattle b;
    // The one building standing beforehand. It gives the final sprite count of 1 and occupies the
    // cell that a misfit below tries to build on.
    auto mage = b.tower({"TowerMage1", "Mage1", 0, 0}, 5, 2);
    // 300 gold and 20 lives differ from the 41 and 10 in the texts, so a header applied before the
    // refusal would show.
    b.player->resetResources(300, 0, false);
    b.player->livesLeft = 20;
    const std::string head = "10$Map_6$4$0$41$0$0$0$0$1420220892";
    const std::string kills = "\xC2\xA3{}";
    // Fits the map and comes first in each misfit, so a reader that built record by record would
    // leave this wall behind when the second record fails.
    const std::string ok = "Wall1 Wall_wall1 Wall_wall1 mi2 mj14 1 1 lv0 in0";
    // Each text is paired with a fragment of the error it must give. Some sit right at a limit:
    // 4294967296 is one more than 32 unsigned bits hold, and "04" is refused for its leading zero
    // alone.
    const std::pair<std::string, const char*> cases[] = {
        {head, "no kills section"},
        {"10$Map_6$4$0$41" + kills, "fields instead of"},
        {"x$Map_6$4$0$41$0$0$0$0$1" + kills, "field 0"},
        {"10$Map_6$04$0$41$0$0$0$0$1" + kills, "field 2"},
        {"10$Map_6$4$0$-5$0$0$0$0$1" + kills, "field 4"},
        {"10$Map_6$4$0$99999999999$0$0$0$0$1" + kills, "field 4"},
        {"10$Map_6$4$2$41$0$0$0$0$1" + kills, "field 3"},
        {"10$../../etc$4$0$41$0$0$0$0$1" + kills, "field 1"},
        {"10$Map_6$4$0$41$0$0$0$0$4294967296" + kills, "field 9"},
        {head + "$TowerMage1 monster.Mage1 monster.Mage1 mi5 mj2 1 1 lv0" + kills, "tokens"},
        {head + "$SpellBomb monster.Mage1 monster.Mage1 mi5 mj2 1 1 lv0 in0" + kills, "not a building"},
        {head + "$TowerMage1 monster.Archer1 monster.Mage1 mi5 mj2 1 1 lv0 in0" + kills, "not its own"},
        {head + "$TowerMage1 monster.Mage1 monster.Mage1 mi5 mj2 1 1 lv3 in0" + kills, "level or branch"},
        {head + "$TowerMage1 monster.Mage1 monster.Mage1 mi500 mj2 1 1 lv0 in0" + kills, "cell"},
        {head + "$TowerMage1 monster.Mage1 monster.Mage1 mi-1 mj2 1 1 lv0 in0" + kills, "cell"},
        {head + "$TowerMage1 monster.Mage1 monster.Mage1 mi5 mj2 2 1 lv0 in0" + kills, "flags"},
        {head + "\xC2\xA3[1,2]", "JSON object"},
        {head + "\xC2\xA3{\"SkullRed\":-1}", "kind name and a count"},
        {head + "\xC2\xA3{\"Skull Red\":1}", "kind name and a count"},
        {head + "\xC2\xA3{\"SkullRed\":{\"a\":{\"b\":1}}}", "JSON object"},
        {head + "\xC2\xA3{\"SkullRed\":1", "JSON object"},
        {head + std::string(300000, '$') + kills, "longer than"},
    };
    for (const auto& [text, why] : cases) {
        std::string error;
        EXPECT_FALSE(ScreenData::parse(text, error)) << why;
        EXPECT_NE(error.find(why), std::string::npos) << "error: " << error;
        auto r = ScreenDataReader::restore(text, b.player, {});
        EXPECT_FALSE(r.ok);
    }
    // Texts that parse but do not fit this map: nothing of them is built.
    const std::pair<std::string, const char*> misfits[] = {
        {head + "$" + ok + "$TowerMage1 monster.Mage1 monster.Mage1 mi150 mj2 1 1 lv0 in0" + kills,
         "outside the map"},
        {head + "$" + ok + "$" + ok + kills, "another building"},
        {head + "$" + ok + "$TowerMage1 monster.Mage1 monster.Mage1 mi5 mj2 1 1 lv0 in0" + kills,
         "already built on"},
        {head + "$" + ok + "$BaseShooterL1_Rot monster.BaseShooter1Mini null mi3 mj14 1 1 lv0 in0" + kills,
         "stands on no wall"},
    };
    // These go to restore() only, since parsing knows nothing of the map: column 500 is refused by
    // the parser, column 150 only here. A cell claimed twice within the text and a cell taken by a
    // standing building give different errors.
    for (const auto& [text, why] : misfits) {
        auto r = ScreenDataReader::restore(text, b.player, {});
        EXPECT_FALSE(r.ok) << why;
        EXPECT_NE(r.error.find(why), std::string::npos) << "error: " << r.error;
    }
    EXPECT_EQ(b.player->spriteCount(), 1u) << "no building of a refused text stands";
    EXPECT_EQ(b.player->wood(), 300);
    EXPECT_EQ(b.player->livesLeft, 20);
}

TEST_F(ScreenDataTest, AMiniBallistaBeforeItsWallEndsUpOnTheRebuiltWall) {
    SaveBattle b;
    const std::string text =
        "10$Map_6$4$0$41$0$0$0$0$1420220892"
        "$BaseShooterL1_Rot monster.BaseShooter1Mini null mi2 mj14 1 1 lv0 in0"
        "$Wall1 Wall_wall2 Wall_wall1 mi2 mj14 1 1 lv1 in0\xC2\xA3{}";
    auto r = ScreenDataReader::restore(text, b.player, {});
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.built.size(), 2u);
    // The wall is second in the text but first in the result: it has to stand before the mini can
    // be put on it.
    EXPECT_EQ(r.built[0]->className(), brast::rules::SpritesData::className("Wall1"));
    auto mini = std::dynamic_pointer_cast<brast::lvld::sprites::ballista::ABaseShooter>(r.built[1]);
    ASSERT_TRUE(mini);
    EXPECT_TRUE(mini->mini());
    EXPECT_EQ(mini->cellI(), 2);
    EXPECT_EQ(mini->cellJ(), 14);
    for (auto& s : r.built) s->destroy(brast::lvld::sprites::DestroyReason::Cleared);
}

TEST_F(ScreenDataTest, AMapWithoutBuildingsAndTheHelpLayouts) {
    // Whatever is not set is written as 0 and the empty kills as {}. With no records, the pound
    // sign follows the time directly.
    ScreenData d;
    d.lives = 10;
    d.mapName = "Map_19";
    d.nextWave = 4;
    d.gold = 41;
    d.time = 1420220892;
    EXPECT_EQ(d.toText(), "10$Map_19$4$0$41$0$0$0$0$1420220892\xC2\xA3{}");
    std::string error;
    auto again = ScreenData::parse(d.toText(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->toText(), d.toText());

    auto seven = ScreenData::parse(*brast::game::MapsCatalog::getHelpScreenData("Map_7", 0), error);
    ASSERT_TRUE(seven) << error;
    EXPECT_EQ(seven->records[4].toText(),
              "TowerFootman1 monster.Fantassin2 monster.Fantassin1 mi14 mj10 1 1 lv1 in0");
    // Compared with the text written after the first parse, not with the catalogue's own, so this
    // asks only that writing and reading again changes nothing.
    EXPECT_EQ(ScreenData::parse(seven->toText(), error)->toText(), seven->toText());
}

}  // namespace

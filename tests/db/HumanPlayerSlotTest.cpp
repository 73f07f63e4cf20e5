// ctest-label: campaign
// The slot's human player through the local database: progress, account, results and skills whose
// ranks cost more than one point come back as they were saved, and the points total checks on reload.
#include <gtest/gtest.h>

#include "brast/game/HumanPlayer.hpp"
#include "brast/game/MapOpener.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/skills/SkillsData.hpp"
#include "db/GlobalSQLDataLocal.hpp"
#include "db/SaveSlotSQL.hpp"
#include "db/SkillsRowSQL.hpp"
#include "platform/events/ErrorLog.hpp"
#include "tests/support/DbTestSupport.hpp"
#include "tools/GameConfig.hpp"

using brast::game::HumanPlayer;
using brast::skills::SkillsData;
using db::GlobalSQLData;
using db::SaveContext;

namespace {

// Puts a human player through a database file in a temporary folder and checks what comes back. A
// test calls choose() to load a slot into a new player, changes that player and saves through
// GlobalSQLData; reopen() then closes and opens the file, so the next choose() reads what was
// stored, not what was still in memory. SaveContext and the GlobalSQLData singleton are shared
// state, so the fixture resets the save layer before and after a test. The second test follows the
// password and checks that it stays out of saved game texts, refusals and error reports.
class HumanPlayerSlotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dbtest::resetSaveLayer();
        open();
    }
    void TearDown() override {
        // The player may already be gone: the round-trip test destroys and resets it itself, and
        // the null check keeps destroy() from running on it twice.
        if (player) player->destroy();
        player.reset();
        dbtest::resetSaveLayer();
    }
    void open() {
        db::EncryptedSqlDatabase::openDatabase(dir / db::SqlDatabase::kFileName, dbtest::schemaScript());
        db::GlobalSQLDataLocal::create();
        GlobalSQLData::gI()->init();
    }
    // Same folder, new connection: the singleton goes before the database it works on is closed,
    // and open() then finds the file with the rows saved earlier.
    void reopen() {
        SaveContext::reset();
        GlobalSQLData::destroyInstance();
        db::EncryptedSqlDatabase::closeOwned();
        open();
    }
    // A new human player for the slot, loaded from the database; true when the slot loaded.
    bool choose(int id) {
        if (player) player->destroy();
        player = std::make_shared<HumanPlayer>();
        // The slot and the player must be in SaveContext before load(), which takes neither as an
        // argument. The counter is also made first, so that it hears the event sent during the
        // load.
        SaveContext::setCurrentSlot(id);
        SaveContext::setCurrentPlayer(player.get());
        dbtest::BusCounter ok(db::ASaveSlotSQL::SLOT_LOADED);
        GlobalSQLData::gI()->slots().at(static_cast<std::size_t>(id))->load();
        return ok.count == 1;
    }
    SkillsData& skills() { return *dynamic_cast<SkillsData*>(player->skills()); }

    TempDir dir;
    std::shared_ptr<HumanPlayer> player;
};

// Levels gained also give points. Two ranks at 2 points and one at 3 cost 7, so 10 + (level - 1) -
// 7 points are left and the total is left + 7.
TEST_F(HumanPlayerSlotTest, TheHumanPlayerRoundTripsWithSkillsThatCostMoreThanAPoint) {
    ASSERT_TRUE(choose(1));
    EXPECT_EQ(player->name(), "null") << "a slot without account";
    player->setLogin("Ragna", "hunter2!");
    ASSERT_TRUE(player->addXp(30000));
    player->mapReached = 5;
    player->addMapDone("Map_6", true);
    player->updateFreeShowpaths("Map_1", false, 4);
    player->registerMonsterSeen("Golem");
    player->addMonsterKilled("SkullRed");
    player->addCItem("Bomb", 3);
    player->addXpBonus(1, 2);
    skills().addPoints(10, false);
    ASSERT_TRUE(skills().skill("criticalChance")->learn());
    ASSERT_TRUE(skills().skill("criticalChance")->learn());
    ASSERT_TRUE(skills().skill("balistePoison")->learn());
    const auto left = skills().pointsLeft();  // 10 given and one a level gained, less 2 x 2 and 3
    ASSERT_EQ(left, 10 + player->level() - 1 - 7);
    ASSERT_EQ(skills().totalPoints(), left + 7) << "ranks priced at their cost";
    ASSERT_TRUE(GlobalSQLData::gI()->save(false, true, false, true));
    const int level = player->level();

    reopen();
    tools::GameConfig::debugLevel = 3;  // a points total that does not check stops the load
    ASSERT_TRUE(choose(1));
    EXPECT_EQ(player->level(), level);
    EXPECT_EQ(player->xpTotal(), 30000);
    EXPECT_EQ(player->name(), "Ragna");
    EXPECT_EQ(player->pwd, std::optional<std::string>("hunter2!"));
    EXPECT_EQ(player->mapReached, 5);
    EXPECT_EQ(player->mapsDoneCount("Map_6", true), 1);
    EXPECT_EQ(player->freeShowpathsOf("Map_1"), 4);
    EXPECT_FALSE(player->registerMonsterSeen("Golem")) << "met before";
    EXPECT_EQ(player->getCItemQty("Bomb"), 3);
    EXPECT_TRUE(player->hasAnyXBBonusAvailable());
    EXPECT_EQ(skills().skill("criticalChance")->rank(), 2);
    EXPECT_EQ(skills().skill("balistePoison")->rank(), 1);
    EXPECT_EQ(skills().pointsLeft(), left);
    EXPECT_EQ(skills().totalPoints(), left + 7);
    EXPECT_EQ(db::SkillsRowSQL::load(1)->getInt("pointsTotal"), left + 7);

    // The plain record of the save tables prices every rank at 1 point: the same row does not check.
    player->destroy();
    // Three ranks priced at 1 point come to left + 3, while the row holds left + 7. With
    // debugLevel still at 3 the load must fail.
    player.reset();
    db::SlotPlayer standIn;
    SaveContext::setCurrentPlayer(&standIn);
    dbtest::BusCounter failed(db::ASaveSlotSQL::SLOT_LOAD_FAILED);
    GlobalSQLData::gI()->slots().at(1)->load();
    EXPECT_EQ(failed.count, 1);
}

TEST_F(HumanPlayerSlotTest, ThePasswordNeverEntersASavedGame) {
    std::vector<std::string> reports;
    // The sink is added before the login, so reports from the whole test are collected. It holds a
    // reference to the local list and has to be removed before the test ends.
    const int sink = platform::ErrorLog::addSink(
        [&reports](const platform::ErrorRecord& r) { reports.push_back(r.where + " " + r.message); });
    ASSERT_TRUE(choose(0));
    player->setLogin("Ragna", "hunter2!");
    tools::GameConfig::cheats = true;
    tools::GameConfig::debugLevel = 3;
    const std::string text =
        player->toScreenData({"Map_6", 8, false, {0, 0, 0}, 0, {}, std::nullopt}).toText();
    ASSERT_TRUE(GlobalSQLData::gI()->setSavedGame(text));
    ASSERT_TRUE(GlobalSQLData::gI()->setSavedGameDev(text));
    ASSERT_TRUE(GlobalSQLData::gI()->save(false, true, false, false));
    const auto row = GlobalSQLData::getSlotRow(0);
    for (const char* column : {"savedGame", "savedGame_dev0", "savedGame_dev1", "savedGame_dev2"})
        EXPECT_EQ(row->getText(column).find("hunter2!"), std::string::npos) << column;
    EXPECT_EQ(row->getText("savedGame"), text);
    std::string error;
    // One more $ part makes the text invalid. Using the password as that part shows whether the
    // refusal repeats its input.
    EXPECT_FALSE(brast::game::ScreenData::parse(text + "$hunter2!", error));
    EXPECT_EQ(error.find("hunter2!"), std::string::npos) << "a refusal does not quote the text";
    struct NoMap : brast::game::MapOpener {
        void openMap(const std::string&, const std::string&, int, const std::optional<std::string>&,
                     bool) override {
            ADD_FAILURE() << "a refused text opens no map";
        }
    } opener;
    EXPECT_FALSE(brast::game::MapsCatalog::resumeSavedGame(opener, text + "$hunter2!"));
    platform::ErrorLog::removeSink(sink);
    // Without at least one report the loop below would pass without checking anything.
    EXPECT_FALSE(reports.empty());
    for (const auto& r : reports) EXPECT_EQ(r.find("hunter2!"), std::string::npos) << r;
}

}  // namespace

// ctest-label: db
// The three save slots, the data shared by all slots, and the item and skill rows.
#include <gtest/gtest.h>

#include <functional>

#include "db/GlobalSQLDataLocal.hpp"
#include "db/ItemRowSQL.hpp"
#include "db/SaveSlotEvent.hpp"
#include "db/SaveSlotSQL.hpp"
#include "db/SkillsRowSQL.hpp"
#include "platform/events/ErrorLog.hpp"
#include "tests/support/DbTestSupport.hpp"

using db::GlobalSQLData;
using db::SaveContext;
using db::SlotPlayer;
using db::SqlDatabase;

namespace {

bool SkillsRowSQLLoadHasRanks() {
    return db::SkillsRowSQL::load(1)->getInt("specMage") == 3;
}

class SaveSlotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dbtest::resetSaveLayer();
        dbtest::registerItemKinds();
        open();
    }
    void TearDown() override { dbtest::resetSaveLayer(); }

    void open() {
        db::EncryptedSqlDatabase::openDatabase(dir / SqlDatabase::kFileName, dbtest::schemaScript());
        db::GlobalSQLDataLocal::create();
        // The counter must exist before init(), since DB_LOADED is sent during that call. Exactly
        // one event is expected, on the first opening and on a reopening alike.
        dbtest::BusCounter loaded(db::ACommonAllSlotsSQL::DB_LOADED);
        data().init();
        EXPECT_EQ(loaded.count, 1);
    }
    // Drops the slot in play and the singleton before closing the connection, then opens the same
    // file. What a test reads afterwards can only come from saved rows.
    void reopen() {
        SaveContext::reset();
        GlobalSQLData::destroyInstance();
        db::EncryptedSqlDatabase::closeOwned();
        open();
    }
    // Being static, it can be called from lambdas that capture nothing, as the table of save
    // operations further down does.
    static GlobalSQLData& data() { return *GlobalSQLData::gI(); }

    // The flow's slot choice: a new player, the slot in play, then the load. True on SLOT_LOADED.
    bool choose(int id, SlotPlayer& player) {
        SaveContext::setCurrentSlot(id);
        SaveContext::setCurrentPlayer(&player);
        dbtest::BusCounter ok(db::ASaveSlotSQL::SLOT_LOADED);
        dbtest::BusCounter failed(db::ASaveSlotSQL::SLOT_LOAD_FAILED);
        data().slots().at(static_cast<std::size_t>(id))->load();
        // A load must end in exactly one of the two events; neither or both would leave the flow
        // without a clear answer. The failure event is kept for tests that look at its contents.
        EXPECT_EQ(ok.count + failed.count, 1);
        if (failed.last) lastFailure = std::dynamic_pointer_cast<db::SaveSlotEvent>(failed.last);
        return ok.count == 1;
    }
    // A played slot: progress, account, 4 items (one worn), skills, and 25 axes.
    void fillAndSave(SlotPlayer& p, int id) {
        // An ASSERT in a helper leaves only the helper, so the calling test goes on after a
        // failure here.
        ASSERT_TRUE(choose(id, p));
        p.mapReached = 7;
        p.level = 12;
        p.xpTotal = 34567;
        p.name = std::string("Zoë \"O'Hara\"\nsecond line — 東京");
        p.pwd = std::string("p'w;d");
        p.mapsDone["map_3"] = 2;
        p.mapsDone["map_3_h"] = 1;
        p.monstersKilled["goblin"] = 40;
        p.freeShowpaths["map_4"] = 6;
        p.xpBonusQty = {1, 2, 3};
        p.showTooltips = false;
        p.consumables["Bomb"] = 4;
        p.consumables["Path"] = 8;
        // The staff is added first, so it is item 0. It is worn by the Mage and has bag position
        // -1, while the three bows take bag positions 0 to 2.
        dbtest::addItem(p, dbtest::kStaff, "Staff", "Mage", 12, 4, -1);
        for (int i = 0; i < 3; ++i) dbtest::addItem(p, dbtest::kBow, "Bow", "bag", 3 + i, 1, i);
        p.skills().ranks["specMage"] = 3;
        p.skills().ranks["wallRegen"] = 1;
        // The skills total is the ranks plus the points left: 3 + 1 + 2 = 6.
        p.skills().pointsLeft = 2;
        data().setAxes(25);
        ASSERT_TRUE(data().save(true, true, true, true));
    }

    dbtest::TempFolder dir;
    std::shared_ptr<db::SaveSlotEvent> lastFailure;
};

}  // namespace

// The load itself creates the missing row: slotExists() is false before choose() and true after
// it. The new player starts with 10 of "Path" and no "Lives".
TEST_F(SaveSlotTest, NeverUsedSlotLoadsANewPlayer) {
    SlotPlayer p;
    EXPECT_FALSE(GlobalSQLData::slotExists(GlobalSQLData::getSlotRow(1)));
    ASSERT_TRUE(choose(1, p));
    EXPECT_TRUE(GlobalSQLData::slotExists(GlobalSQLData::getSlotRow(1)));
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.mapReached, 0);
    EXPECT_EQ(p.getConsumableQty("Path"), 10);
    EXPECT_EQ(p.getConsumableQty("Lives"), 0);
    EXPECT_TRUE(p.showTooltips);
    EXPECT_EQ(p.mapsDoneText(), "{}");
    EXPECT_EQ(p.freeShowpathsText(), "{}");
    EXPECT_EQ(p.name, std::optional<std::string>("null"));
    EXPECT_FALSE(p.savedGame);
    EXPECT_TRUE(p.equipment().items().empty());
    EXPECT_EQ(p.equipment().refreshCount(), 1);
    EXPECT_TRUE(p.skills().loaded());
    EXPECT_EQ(data().axes(), 0);  // no common row yet
}

TEST_F(SaveSlotTest, SlotWithItemsSkillsAndAxesSurvivesReopening) {
    SlotPlayer p;
    fillAndSave(p, 2);
    const auto staffId = p.equipment().items().at(0)->id;
    const auto genKey = p.equipment().items().at(0)->genKey();
    // No save() follows before the reopening, so setSavedGame() has to write the text to the slot
    // row by itself.
    data().setSavedGame(std::string("3$map_4$11$0$500$a$b$c$2$1767000000$x£{\"goblin\":3}"));
    reopen();

    EXPECT_EQ(data().axes(), 25);
    SlotPlayer q;
    ASSERT_TRUE(choose(2, q));
    EXPECT_EQ(q.mapReached, 7);
    EXPECT_EQ(q.level, 12);
    EXPECT_EQ(q.xpTotal, 34567);
    EXPECT_EQ(q.name, p.name);
    EXPECT_EQ(q.pwd, p.pwd);
    EXPECT_EQ(q.mapsDone, p.mapsDone);
    EXPECT_EQ(q.monstersKilled, p.monstersKilled);
    EXPECT_EQ(q.freeShowpaths, p.freeShowpaths);
    EXPECT_EQ(q.xpBonusQty, p.xpBonusQty);
    EXPECT_FALSE(q.showTooltips);
    EXPECT_EQ(q.consumables, p.consumables);
    EXPECT_EQ(q.savedGame,
              std::optional<std::string>("3$map_4$11$0$500$a$b$c$2$1767000000$x£{\"goblin\":3}"));
    ASSERT_EQ(q.equipment().items().size(), 4u);
    auto* worn = q.equipment().wornBy("Mage", "Staff");
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->id, staffId);
    EXPECT_EQ(worn->genKey(), genKey);
    // The name is built from the stored values: the 4 and the 12 given to addItem() come back as
    // Q4 and L12.
    EXPECT_EQ(worn->nameIds, "_Q4_SSTAFF_L12");
    EXPECT_EQ(q.equipment().bagCount(), 3);
    EXPECT_EQ(q.skills().rank("specMage"), 3);
    EXPECT_EQ(q.skills().rank("wallRegen"), 1);
    EXPECT_EQ(q.skills().pointsLeft, 2);
    EXPECT_EQ(q.skills().pointsTotal(), 6);
    // Other slots were never touched.
    EXPECT_FALSE(GlobalSQLData::getSlotRow(0));
    EXPECT_FALSE(GlobalSQLData::getSlotRow(1));
}

TEST_F(SaveSlotTest, SaveClearsOnlyTheSavedGameWhenAskedAlone) {
    SlotPlayer p;
    fillAndSave(p, 0);
    ASSERT_TRUE(data().setSavedGame(std::string("abc")));
    p.level = 99;  // not written by a clear-only save
    // The last flag clears the saved game. With the second flag off the progress columns stay as
    // they were, so the row keeps level 12 although the player is at 99.
    ASSERT_TRUE(data().slots()[0]->save(true, false, false, false, true));
    auto row = GlobalSQLData::getSlotRow(0);
    EXPECT_TRUE(row->isNull("savedGame"));
    EXPECT_EQ(row->getInt("level"), 12);
    // A text shorter than 3 characters loads as none.
    data().setSavedGame(std::string("ab"));
    SlotPlayer q;
    SaveContext::setCurrentSlot(-1);
    ASSERT_TRUE(choose(0, q));
    EXPECT_FALSE(q.savedGame);
}

// A purchase spans several tables and must be stored whole or not at all. RAISE(ABORT) undoes only
// the failing insert and leaves the transaction open, so the save itself has to roll back what it
// wrote before. The database must then still show level 12, 25 axes and 4 items.
TEST_F(SaveSlotTest, FailedItemInsertRollsBackTheWholePurchase) {
    SlotPlayer p;
    fillAndSave(p, 1);
    SqlDatabase::query(
        "CREATE TRIGGER no_items BEFORE INSERT ON `item` BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    int axesEvents = 0;
    {
        dbtest::BusCounter axes(GlobalSQLData::ON_SAVED_AXES_CHANGE);
        p.level = 13;
        data().setAxes(5);  // paid 20 axes for a new item...
        dbtest::addItem(p, dbtest::kSword, "Sword", "bag", 1, 0, 3);
        EXPECT_FALSE(data().save(true, true, true, false));  // ...whose write fails
        axesEvents = axes.count;
    }
    // The change of axes is not announced for a purchase that was rolled back; otherwise a
    // listener would show 5 axes while 25 are stored.
    EXPECT_EQ(axesEvents, 0);
    SqlDatabase::query("DROP TRIGGER no_items");
    EXPECT_EQ(GlobalSQLData::getSlotRow(1)->getInt("level"), 12);
    EXPECT_EQ(db::CommonAllSlotsSQL::load()->axes(), 25);
    EXPECT_EQ(SqlDatabase::queryColumn("SELECT `id` FROM `item` WHERE `game_id` = ?", "id", 1)->size(), 4u);
    EXPECT_FALSE(SqlDatabase::inTransaction());

    // The slot's own save with its own transaction rolls back just the same.
    SqlDatabase::query(
        "CREATE TRIGGER no_skills BEFORE INSERT ON `skills` BEGIN SELECT RAISE(ABORT, 'no'); END");
    // The player in memory is still at level 13, so a slot row written before the skills insert
    // failed and then kept would show up as 13 instead of 12.
    EXPECT_FALSE(data().slots()[1]->save(true, true, false, true));
    EXPECT_EQ(GlobalSQLData::getSlotRow(1)->getInt("level"), 12);
    EXPECT_TRUE(SkillsRowSQLLoadHasRanks());
}

// A save that finds a transaction already open must refuse, and must neither commit nor roll back
// what it did not begin. The foreign update to 99 axes therefore survives until its owner commits
// it, and level 30 never reaches the row.
TEST_F(SaveSlotTest, ASaveThatCannotBeginLeavesTheOpenTransactionAlone) {
    SlotPlayer p;
    fillAndSave(p, 0);
    SqlDatabase::startTransaction();  // someone else's writes, not committed yet
    SqlDatabase::query("UPDATE `common_allslots` SET `axes` = 99 WHERE `id` = 1");
    p.level = 30;
    EXPECT_FALSE(data().save(true, true, false, false));
    EXPECT_FALSE(data().slots()[0]->save(true, true, false, false));
    EXPECT_FALSE(data().saveConsumables());
    ASSERT_TRUE(SqlDatabase::inTransaction());
    SqlDatabase::endTransaction(true);
    EXPECT_EQ(db::CommonAllSlotsSQL::load()->axes(), 99);
    EXPECT_EQ(GlobalSQLData::getSlotRow(0)->getInt("level"), 12);
}

// Only the slot in play may be saved. Slot 0 is in play, so saving slot 1 would store the wrong
// player there; with -1 no slot is in play and even the axes, set to 1, are not written and stay
// at 25.
TEST_F(SaveSlotTest, SaveOfASlotNotInPlayWritesNothing) {
    SlotPlayer p;
    fillAndSave(p, 0);
    p.level = 50;
    EXPECT_FALSE(data().slots()[1]->save(true, true, true, true));
    SaveContext::setCurrentSlot(-1);
    data().setAxes(1);
    EXPECT_FALSE(data().save(true, true, false, false));
    EXPECT_EQ(GlobalSQLData::getSlotRow(0)->getInt("level"), 12);
    EXPECT_FALSE(GlobalSQLData::getSlotRow(1));
    EXPECT_EQ(db::CommonAllSlotsSQL::load()->axes(), 25);
    tools::GameConfig::debugLevel = 1;  // a developer build reports it loudly
    EXPECT_THROW(data().slots()[1]->save(true, true, false, false), std::runtime_error);
}

TEST_F(SaveSlotTest, ErasingASlotLeavesTheOthersAndTheAxes) {
    SlotPlayer a, b;
    fillAndSave(a, 0);
    SaveContext::setCurrentSlot(-1);
    fillAndSave(b, 2);
    bool done = false;
    data().slots()[0]->resetEraseSlot([&] { done = true; });
    // Checked straight after the call, so the callback has to run before resetEraseSlot() returns.
    EXPECT_TRUE(done);
    EXPECT_FALSE(GlobalSQLData::getSlotRow(0));
    EXPECT_EQ(SqlDatabase::queryColumn("SELECT `id` FROM `item` WHERE `game_id` = 0", "id")->size(), 0u);
    // This query has no slot filter: of the two skills rows saved, only the one of slot 2 may
    // remain.
    EXPECT_EQ(SqlDatabase::queryColumn("SELECT `game_id` FROM `skills`", "game_id")->size(), 1u);
    EXPECT_EQ(GlobalSQLData::getSlotRow(2)->getInt("level"), 12);
    EXPECT_EQ(SqlDatabase::queryColumn("SELECT `id` FROM `item` WHERE `game_id` = 2", "id")->size(), 4u);
    EXPECT_EQ(db::CommonAllSlotsSQL::load()->axes(), 25);
}

TEST_F(SaveSlotTest, LoadFailureIsSentWithATextKey) {
    SlotPlayer p;
    fillAndSave(p, 1);
    // Broken JSON in one column fails the whole load. The row holds level 12, so a player still at
    // level 1 shows that nothing was copied into it before the error was found.
    SqlDatabase::query("UPDATE `slot` SET `maps_done` = ? WHERE `id` = 1", "{not json");
    SlotPlayer q;
    SaveContext::setCurrentSlot(-1);
    EXPECT_FALSE(choose(1, q));
    ASSERT_TRUE(lastFailure);
    EXPECT_EQ(lastFailure->gameId, 1);
    EXPECT_EQ(lastFailure->textKey, "_DB_SLOT_LOAD_FAILED");
    EXPECT_EQ(q.level, 1);  // the player was left as it was

    // No readable or insertable row at all: the failure still comes.
    SqlDatabase::query("DROP TABLE `slot`");
    SlotPlayer r;
    // choose() itself checks that one event was sent, so this also proves that a missing table
    // does not end in silence.
    EXPECT_FALSE(choose(0, r));
}

// Slot 0 gets one row with a changed stat, one with a changed container and one extra row with a
// class name of its own, which makes 5 rows. Slot 1 is filled as well, to show that bad rows in
// one slot cost the other nothing.
TEST_F(SaveSlotTest, ItemRowsThatFailTheirCheckAreDroppedAndReported) {
    SlotPlayer p;
    fillAndSave(p, 0);
    SaveContext::setCurrentSlot(-1);
    SlotPlayer other;
    fillAndSave(other, 1);
    auto ids = *SqlDatabase::queryColumn("SELECT `id` FROM `item` WHERE `game_id` = 0 ORDER BY `id`", "id");
    const auto tampered = std::get<std::int64_t>(ids[1]);
    const auto chest = std::get<std::int64_t>(ids[2]);
    // The slot is part of the condition together with the item id, so the change stays within slot
    // 0.
    SqlDatabase::query("UPDATE `item` SET `stat_dmgPct` = 90 WHERE `game_id` = 0 AND `id` = ?", tampered);
    SqlDatabase::query("UPDATE `item` SET `container` = 'Chest' WHERE `game_id` = 0 AND `id` = ?", chest);
    SqlDatabase::query(
        "INSERT INTO `item` (`id`, `game_id`, `classname`, `container`) VALUES (900, 0, ?, 'bag')",
        "com.evil::Anything");

    std::vector<std::string> reports;
    // Declared after the list it writes to, so it is destroyed before that list.
    platform::ErrorLog::ScopedSink sink(
        [&](const platform::ErrorRecord& r) { reports.push_back(r.message); });
    struct Case {
        int debugLevel;
        std::size_t expected;
    };
    // The check depends on debugLevel: of the 5 rows, 2 load at level 0 and 3 at level 1. The row
    // moved to "Chest" is dropped at both levels.
    for (const Case c : {Case{0, 2u}, Case{1, 3u}}) {
        SCOPED_TRACE(c.debugLevel);
        tools::GameConfig::debugLevel = c.debugLevel;
        // Emptied for each round, so that the two reports expected below belong to this load.
        reports.clear();
        SlotPlayer q;
        SaveContext::setCurrentSlot(-1);
        ASSERT_TRUE(choose(0, q));
        EXPECT_EQ(q.equipment().items().size(), c.expected);
        for (const auto& it : q.equipment().items()) EXPECT_NE(it->id, chest);
        EXPECT_GE(reports.size(), 2u);
    }
    // The stored rows stay as they were, and the other slot loads all its items.
    EXPECT_EQ(SqlDatabase::queryColumn("SELECT `id` FROM `item` WHERE `game_id` = 0", "id")->size(), 5u);
    SlotPlayer o;
    SaveContext::setCurrentSlot(-1);
    ASSERT_TRUE(choose(1, o));
    EXPECT_EQ(o.equipment().items().size(), 4u);
}

// Item ids continue across slots. Slot 0 holds 12, 57 and 3, stored in that order, so the highest
// id and not the last one must count. Slot 1 has no items, yet its first new item gets 58; a count
// begun again per slot could give out an id already used in slot 0.
TEST_F(SaveSlotTest, ItemIdsComeFromOneCounterForTheRun) {
    SqlDatabase::query("INSERT INTO `slot` (`id`) VALUES (0)");
    for (int id : {12, 57, 3}) {
        SlotPlayer maker;
        SaveContext::setCurrentPlayer(&maker);
        SaveContext::setCurrentSlot(0);
        db::SlotEquipItem item(dbtest::kBow, "Bow");
        item.id = id;
        item.posInBag = id;
        db::ItemRowSQL row;
        item.toRow(row, 0);
        db::ToolsSimpleTableSQL::save(row, "item", db::ItemRowData::COLUMNS());
    }
    // Stands for a new run of the game, so 57 must be found again when the rows are loaded. The
    // item kinds are registered once more before that load.
    db::AItemRow::resetForTests();
    dbtest::registerItemKinds();
    SlotPlayer p;
    ASSERT_TRUE(choose(0, p));
    EXPECT_EQ(db::AItemRow::maxItemId(), 57);
    SaveContext::setCurrentSlot(-1);
    SlotPlayer q;
    ASSERT_TRUE(choose(1, q));
    auto item = dbtest::addItem(q, dbtest::kStaff, "Staff", "bag", 1, 0, 0);
    EXPECT_EQ(item->id, 58);
}

// The stored total must equal the points left plus the ranks: 2 + 2 + 3 = 7. A row that says 6 is
// refused and load() returns an empty optional, while a slot without any row gives a new one that
// already carries its slot id.
TEST_F(SaveSlotTest, SkillsRowCheck) {
    struct Case {
        std::int64_t pointsTotal;
        bool loads;
    };
    for (const Case c : {Case{6, false}, Case{7, true}}) {
        db::SkillsRowSQL::eraseSlotSkills(0);
        db::SkillsRowSQL row;
        row.set("game_id", 0);
        row.set("pointsLeft", 2);
        row.set("specFootman", 2);
        row.set("lives", 3);
        row.set("pointsTotal", c.pointsTotal);
        row.save();
        EXPECT_EQ(db::SkillsRowSQL::load(0).has_value(), c.loads) << c.pointsTotal;
    }
    EXPECT_EQ(db::SkillsRowSQL::load(2)->getInt("game_id"), 2);  // no row: a new empty one
}

// Three copies are filled in turn, so the fourth text goes back to copy 0 and replaces "first".
TEST_F(SaveSlotTest, DeveloperCopiesAreWrittenInTurnAndNeverToNoCopy) {
    SlotPlayer p;
    fillAndSave(p, 0);
    auto copy = [](int n) {
        return GlobalSQLData::getSlotRow(0)->getOptText("savedGame_dev" + std::to_string(n));
    };
    for (const char* t : {"first", "second", "third", "fourth"})
        ASSERT_TRUE(data().setSavedGameDev(std::string(t)));
    EXPECT_EQ(copy(0), std::optional<std::string>("fourth"));
    EXPECT_EQ(copy(1), std::optional<std::string>("second"));
    EXPECT_EQ(copy(2), std::optional<std::string>("third"));

    // Builds a saved game text whose tenth $ part is the time by which the copies are ordered.
    auto text = [](std::int64_t time) { return "1$m$2$3$4$5$6$7$8$" + std::to_string(time) + "$x£{}"; };
    struct Case {
        std::optional<std::string> c0, c1, c2;
        std::array<int, 3> order;
        int next;
    };
    // The order lists copy numbers from the oldest to the newest, empty copies first, and equal
    // times by copy number: 300, none, 100 gives 1, 2, 0, and so does 300, 200, 200. Times of
    // 2066294599 and above get no place and leave -1 at the end. In the last row none is placed,
    // yet copy 1, which has the lowest time, is still next.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, {0, 1, 2}, 0},
        {text(300), std::nullopt, text(100), {1, 2, 0}, 1},
        {text(300), text(200), text(200), {1, 2, 0}, 1},
        {text(2066294599), text(100), text(2066294600), {1, -1, -1}, 1},
        {text(2066294700), text(2066294600), text(2066294650), {-1, -1, -1}, 1},
    };
    for (const auto& c : cases) {
        SqlDatabase::query(
            "UPDATE `slot` SET `savedGame_dev0` = ?, `savedGame_dev1` = ?, `savedGame_dev2` = ? WHERE `id` = "
            "0",
            c.c0, c.c1, c.c2);
        auto row = *GlobalSQLData::getSlotRow(0);
        EXPECT_EQ(db::ASaveSlotSQL::devCopyOrder(row), c.order);
        EXPECT_EQ(db::ASaveSlotSQL::nextDevCopy(row), c.next);
    }
    // After a load in a developer build, the next copy replaces the one chosen above.
    tools::GameConfig::cheats = true;
    tools::GameConfig::debugLevel = 3;
    SlotPlayer q;
    SaveContext::setCurrentSlot(-1);
    // The row still holds the texts of the last case, for which copy 1 is next.
    ASSERT_TRUE(choose(0, q));
    ASSERT_TRUE(data().setSavedGameDev(std::string("newest")));
    EXPECT_EQ(copy(1), std::optional<std::string>("newest"));
    EXPECT_TRUE(data().getCurrentSlotRowDev().has_value());
}

TEST_F(SaveSlotTest, BestProgressOverAllSlots) {
    auto none = GlobalSQLData::bestProgress();
    EXPECT_EQ(none.level, -1);
    EXPECT_EQ(none.map_reached, -1);
    // The best level and the best map are taken separately and may come from different slots: 5
    // from slot 0 and 7 from slot 2. Without any slot row both are -1.
    SqlDatabase::query("INSERT INTO `slot` (`id`, `level`, `map_reached`) VALUES (0, 5, 3), (2, 2, 7)");
    auto best = GlobalSQLData::bestProgress();
    EXPECT_EQ(best.level, 5);
    EXPECT_EQ(best.map_reached, 7);
}

TEST_F(SaveSlotTest, ConsumablesAreSavedAlone) {
    SlotPlayer p;
    fillAndSave(p, 2);
    p.level = 40;
    // Using a consumable saves at once: "Bomb" goes from 4 to 3 in the row without a call to
    // save(). Level 40 stays in memory, because only the consumables are written.
    ASSERT_TRUE(p.useConsumable("Bomb"));
    EXPECT_FALSE(p.useConsumable("Lives"));  // none left
    auto row = GlobalSQLData::getSlotRow(2);
    EXPECT_EQ(row->getInt("cItemBomb"), 3);
    EXPECT_EQ(row->getInt("level"), 12);
}

// No items is a state to be stored, not a reason to skip the write. Only the third flag, for the
// items, is set; the rows of slot 1 go and the 4 rows of slot 0 stay.
TEST_F(SaveSlotTest, SavingAnEmptyEquipmentDeletesTheSlotsItemRowsOnly) {
    SlotPlayer a, b;
    fillAndSave(a, 0);
    SaveContext::setCurrentSlot(-1);
    fillAndSave(b, 1);
    b.equipment().clear();
    ASSERT_TRUE(data().save(false, false, true, false));
    EXPECT_EQ(SqlDatabase::queryColumn("SELECT `id` FROM `item` WHERE `game_id` = 1", "id")->size(), 0u);
    EXPECT_EQ(SqlDatabase::queryColumn("SELECT `id` FROM `item` WHERE `game_id` = 0", "id")->size(), 4u);
}

TEST_F(SaveSlotTest, BasesAndSingletonRefuseMisuse) {
    // SetUp has already created the singleton, so a second create() must throw.
    EXPECT_THROW(db::GlobalSQLDataLocal::create(), std::logic_error);
    // A slot class that does not supply its own load() reaches the base version, which throws
    // instead of quietly loading nothing.
    class Bare : public db::ASaveSlotSQL {
      public:
        Bare() : ASaveSlotSQL(0) {}
    } bare;
    try {
        bare.load();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "override this");
    }
}

TEST_F(SaveSlotTest, ASaveThatFailsMidwayReachesItsCallerAndTheLastGoodSaveStays) {
    SlotPlayer p;
    fillAndSave(p, 1);
    // A full disk: the file may not grow by one page more.
    const auto pages = std::get<std::int64_t>(*SqlDatabase::queryValue("PRAGMA page_count", "page_count"));
    SqlDatabase::query("PRAGMA max_page_count = " + std::to_string(pages));
    data().setAxes(5);  // the common row fits and is written first...
    p.level = 13;
    p.name = std::string(40000, 'n');  // ...the slot row no longer fits
    {
        dbtest::BusCounter failed("ASaveSlotSQL_SAVE_FAILED");
        EXPECT_FALSE(data().save(true, true, true, true));
        ASSERT_EQ(failed.count, 1);
        auto event = std::dynamic_pointer_cast<db::SaveSlotEvent>(failed.last);
        ASSERT_TRUE(event);
        EXPECT_EQ(event->gameId, 1);
        EXPECT_EQ(event->textKey, "_DB_SAVE_FAILED");
    }
    // A transaction left open here would make later saves refuse to begin.
    EXPECT_FALSE(SqlDatabase::inTransaction());
    // What the database holds is the last good save.
    EXPECT_EQ(GlobalSQLData::getSlotRow(1)->getInt("level"), 12);
    EXPECT_EQ(db::CommonAllSlotsSQL::load()->axes(), 25);
    EXPECT_EQ(SqlDatabase::queryColumn("SELECT `id` FROM `item` WHERE `game_id` = 1", "id")->size(), 4u);

    // Room again: the next save of the same play writes all of it.
    SqlDatabase::query("PRAGMA max_page_count = 1000000");
    // The sword is the fifth item. Its row, level 13, the long name and 5 axes must all be found
    // after the reopening, so the failed attempt has not made the save layer forget what was still
    // unsaved.
    dbtest::addItem(p, dbtest::kSword, "Sword", "bag", 1, 0, 3);
    dbtest::BusCounter failed("ASaveSlotSQL_SAVE_FAILED");
    EXPECT_TRUE(data().save(true, true, true, true));
    EXPECT_EQ(failed.count, 0);
    reopen();
    auto row = GlobalSQLData::getSlotRow(1);
    EXPECT_EQ(row->getInt("level"), 13);
    EXPECT_EQ(row->getText("player_name").size(), 40000u);
    EXPECT_EQ(data().axes(), 5);
    EXPECT_EQ(SqlDatabase::queryColumn("SELECT `id` FROM `item` WHERE `game_id` = 1", "id")->size(), 5u);
}

// Each way of saving must return false and send exactly one failure event when the database
// refuses writes, then succeed when called again. If an operation marked its data as saved in
// spite of the failure, the second call could report success without writing.
TEST_F(SaveSlotTest, EverySaveOnAFileThatRefusesWritesIsReportedAndTriedAgain) {
    SlotPlayer p;
    fillAndSave(p, 1);
    struct Op {
        const char* name;
        std::function<bool()> run;
    };
    const Op ops[] = {
        {"purchase", [] { return data().save(true, true, true, true); }},
        {"slot save", [] { return data().slots()[1]->save(true, true, false, true).has_value(); }},
        {"items", [] { return data().slots()[1]->saveItems(true); }},
        {"consumables", [] { return data().saveConsumables(); }},
        {"common row", [] { return data().saveCommon(); }},
        {"saved game", [] { return data().setSavedGame(std::string("a saved game")); }},
        {"developer copy", [] { return data().setSavedGameDev(std::string("a copy")); }},
    };
    for (const auto& op : ops) {
        SCOPED_TRACE(op.name);
        // The level and the axes change in each round, so that there is something new to write.
        p.level += 1;
        data().setAxes(data().axes() + 1);
        SqlDatabase::query("PRAGMA query_only = ON");  // as a read-only file
        {
            dbtest::BusCounter failed("ASaveSlotSQL_SAVE_FAILED");
            EXPECT_FALSE(op.run());
            ASSERT_EQ(failed.count, 1);
            auto event = std::dynamic_pointer_cast<db::SaveSlotEvent>(failed.last);
            ASSERT_TRUE(event);
            EXPECT_EQ(event->textKey, "_DB_SAVE_FAILED");
            EXPECT_EQ(event->gameId, 1);
        }
        EXPECT_FALSE(SqlDatabase::inTransaction());
        SqlDatabase::query("PRAGMA query_only = OFF");
        // A new counter, so the failure already counted above does not mix with the second try.
        dbtest::BusCounter failed("ASaveSlotSQL_SAVE_FAILED");
        EXPECT_TRUE(op.run());
        EXPECT_EQ(failed.count, 0);
    }
    // A developer build also stops on it, after the caller was told.
    tools::GameConfig::debugLevel = 5;
    SqlDatabase::query("PRAGMA query_only = ON");
    dbtest::BusCounter failed("ASaveSlotSQL_SAVE_FAILED");
    // The event count is checked after the throw: the listeners must have been told before the
    // exception leaves save().
    EXPECT_THROW(data().save(true, true, false, false), std::runtime_error);
    EXPECT_EQ(failed.count, 1);
    SqlDatabase::query("PRAGMA query_only = OFF");
}

// An update that matches no row is not an error in SQL, so a save could seem to work while storing
// nothing. The save has to fail, must not create the slot row again, and must not keep the sword:
// the 4 item rows from before remain.
TEST_F(SaveSlotTest, ASaveWhoseSlotRowIsGoneIsAFailedSave) {
    SlotPlayer p;
    fillAndSave(p, 1);
    SqlDatabase::query("DELETE FROM `slot` WHERE `id` = 1");
    p.level = 20;
    dbtest::addItem(p, dbtest::kSword, "Sword", "bag", 1, 0, 3);
    dbtest::BusCounter failed("ASaveSlotSQL_SAVE_FAILED");
    EXPECT_FALSE(data().save(true, true, true, false));
    EXPECT_EQ(failed.count, 1);
    EXPECT_FALSE(GlobalSQLData::getSlotRow(1));
    EXPECT_EQ(SqlDatabase::queryColumn("SELECT `id` FROM `item` WHERE `game_id` = 1", "id")->size(), 4u);
}

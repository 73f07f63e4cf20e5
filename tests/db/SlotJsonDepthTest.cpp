// ctest-label: db
// The JSON columns of a slot row are outside input: a text nested far too deep is refused when the slot
// loads, with a clear error, the player left as it was and the stored row untouched.
#include <gtest/gtest.h>

#include "db/ASlotRow.hpp"
#include "db/GlobalSQLDataLocal.hpp"
#include "db/SaveSlotEvent.hpp"
#include "db/SaveSlotSQL.hpp"
#include "db/SlotRowSQL.hpp"
#include "tests/support/DbTestSupport.hpp"

using db::GlobalSQLData;
using db::SaveContext;
using db::SlotPlayer;
using db::SqlDatabase;

namespace {

std::string nestedObjects(std::size_t depth) {
    std::string s;
    s.reserve(depth * 6 + 2);
    for (std::size_t i = 0; i < depth; ++i) s += "{\"a\":";
    s += "1";
    s.append(depth, '}');
    return s;
}

class SlotJsonDepth : public ::testing::Test {
  protected:
    void SetUp() override {
        dbtest::resetSaveLayer();
        dbtest::registerItemKinds();
        db::EncryptedSqlDatabase::openDatabase(dir / SqlDatabase::kFileName, dbtest::schemaScript());
        db::GlobalSQLDataLocal::create();
        GlobalSQLData::gI()->init();
    }
    void TearDown() override { dbtest::resetSaveLayer(); }

    // Loads slot `id` into `player`; true when it loaded.
    bool load(int id, SlotPlayer& player) {
        SaveContext::setCurrentSlot(id);
        SaveContext::setCurrentPlayer(&player);
        dbtest::BusCounter ok(db::ASaveSlotSQL::SLOT_LOADED);
        dbtest::BusCounter failed(db::ASaveSlotSQL::SLOT_LOAD_FAILED);
        GlobalSQLData::gI()->slots().at(static_cast<std::size_t>(id))->load();
        return ok.count == 1 && failed.count == 0;
    }

    dbtest::TempFolder dir;
};

TEST_F(SlotJsonDepth, ADeeplyNestedColumnIsRefusedAndLeftAsStored) {
    SlotPlayer first;
    ASSERT_TRUE(load(1, first));
    first.mapsDone["map_1"] = 3;
    ASSERT_TRUE(GlobalSQLData::gI()->save(true, true, true, true));

    for (const char* column : {"maps_done", "monstersKilled", "free_showpaths"}) {
        SCOPED_TRACE(column);
        const std::string deep = nestedObjects(60000);
        SqlDatabase::query(std::string("UPDATE `slot` SET `") + column + "` = ? WHERE `id` = 1", deep);
        SlotPlayer p;
        p.level = 5;
        SaveContext::setCurrentSlot(-1);
        EXPECT_FALSE(load(1, p));
        EXPECT_EQ(p.level, 5);  // left as it was
        EXPECT_TRUE(p.mapsDoneText() == "{}");
        const auto row = GlobalSQLData::getSlotRow(1);
        ASSERT_TRUE(row);
        EXPECT_TRUE(row->getText(column) == deep);  // stored data unchanged
        SqlDatabase::query(std::string("UPDATE `slot` SET `") + column + "` = '{}' WHERE `id` = 1");
    }

    // The row itself says why.
    const auto row = GlobalSQLData::getSlotRow(1);
    ASSERT_TRUE(row);
    db::ASlotRow deepRow;
    for (const auto& c : db::ASlotRow::COLUMNS()) deepRow.set(c, row->get(c));
    deepRow.set("maps_done", nestedObjects(60000));
    SlotPlayer q;
    try {
        q.loadFromSlotRow(deepRow);
        ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("maps_done"), std::string::npos) << msg;
        EXPECT_NE(msg.find("256"), std::string::npos) << msg;
    }

    // A column nested to a sensible depth still loads and saves.
    std::string fine = "{\"map_1\":" + nestedObjects(200) + "}";
    SqlDatabase::query("UPDATE `slot` SET `maps_done` = ? WHERE `id` = 1", fine);
    SlotPlayer r;
    ASSERT_TRUE(load(1, r));
    EXPECT_EQ(r.mapsDoneText(), fine);
    EXPECT_TRUE(GlobalSQLData::gI()->save(true, true, true, true));
}

}  // namespace

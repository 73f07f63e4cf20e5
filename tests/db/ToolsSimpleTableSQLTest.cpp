// ctest-label: db
// Insert builders: the literal text forms and the bound forms that are run.
#include <gtest/gtest.h>

#include "db/OptionRow.hpp"
#include "db/ToolsSimpleTableSQL.hpp"
#include "tests/support/DbTestSupport.hpp"

using db::ToolsSimpleTableSQL;

namespace {

// It declares only two of the three columns of `p`, so `extra` can be written only by plain SQL or
// by its default.
class Pair : public db::SqlRecord {
  public:
    Pair() {
        // The name starts as null, not as empty text; a test that never sets it relies on that
        // difference.
        declareInt("id", 0);
        declareText("name", std::nullopt);
    }
};

class BuilderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dbtest::resetSaveLayer();
        // The tests use the static query functions of SqlDatabase, so this object has to be alive
        // while they run. The defaults 'dflt' and 7 let a test tell a column left out of an insert
        // from one written as NULL.
        db_ = std::make_unique<db::SqlDatabase>(
            dir / "b.sqlite",
            dbtest::bytesOf("-- ****\n-- ==>> DB-VERSION: 1\n"
                            "CREATE TABLE `options` (`key` TEXT PRIMARY KEY, `value` TEXT);\n"
                            "CREATE TABLE `p` (`id` INTEGER PRIMARY KEY, `name` TEXT DEFAULT 'dflt', `extra` "
                            "INTEGER DEFAULT 7);"));
    }
    void TearDown() override {
        db_.reset();
        dbtest::resetSaveLayer();
    }
    TempDir dir;
    std::unique_ptr<db::SqlDatabase> db_;
};

}  // namespace

TEST_F(BuilderTest, TextFormsWriteLiterals) {
    Pair a;
    a.set("id", -3);
    a.set("name", std::string("it's"));
    EXPECT_EQ(ToolsSimpleTableSQL::getSaveSqlString(a, "p", {"id", "name"}),
              "INSERT INTO `p` (`id`, `name`) VALUES (-3, 'it''s')");
    // The values follow the order of the column list, not the order of declaration.
    EXPECT_EQ(ToolsSimpleTableSQL::getSaveSqlString(a, "p", {"name", "id"}, true),
              "INSERT OR REPLACE INTO `p` (`name`, `id`) VALUES ('it''s', -3)");
    Pair b;
    b.set("id", 4);
    // Only the first SELECT names its columns; the following ones match by position, so both calls
    // need the same list. The unset name of b becomes NULL.
    EXPECT_EQ(ToolsSimpleTableSQL::getSaveSqlString_UnionStart(a, "p", {"id", "name"}) +
                  ToolsSimpleTableSQL::getSaveSqlString_UnionContinue(b, {"id", "name"}),
              "INSERT INTO `p` SELECT -3 AS `id`, 'it''s' AS `name` UNION SELECT 4, NULL");
    Pair empty;
    empty.set("name", std::string());
    EXPECT_EQ(ToolsSimpleTableSQL::getSaveSqlString(empty, "p", {"name"}),
              "INSERT INTO `p` (`name`) VALUES ('')");
    // A value of an unexpected kind is reported (and thrown at a high debug level).
    tools::GameConfig::debugLevel = 5;
    // The name of b is still null: the union form above writes it as NULL, while this form throws.
    EXPECT_THROW(ToolsSimpleTableSQL::getSaveSqlString(b, "p", {"name"}), std::runtime_error);
}

TEST_F(BuilderTest, BoundFormsStoreAnyTextUnchanged) {
    const std::string tricky = "O'Neil'); DROP TABLE `p`; --\n\"é\"";
    Pair a;
    a.set("id", 1);
    a.set("name", tricky);
    auto st = ToolsSimpleTableSQL::insertStatement(a, "p", {"id", "name"});
    // The text travels in the bound values, so its quotes and its DROP TABLE never become part of
    // the SQL.
    EXPECT_EQ(st.sql.find(tricky), std::string::npos);
    EXPECT_EQ(st.sql, "INSERT INTO `p` (`id`, `name`) VALUES (?, ?)");
    ToolsSimpleTableSQL::save(a, "p", {"id", "name"});
    EXPECT_EQ(db::SqlDatabase::queryFirstRow<Pair>("SELECT * FROM `p` WHERE `id` = ?", 1)->getText("name"),
              tricky);

    // Replacing drops the columns the list does not name back to their defaults.
    db::SqlDatabase::query("UPDATE `p` SET `extra` = 99 WHERE `id` = 1");
    Pair only;
    only.set("id", 1);
    // The old row 1 is deleted and a new one inserted from `id` alone, so `extra` goes from 99 to
    // 7 and the name from the tricky text to 'dflt'.
    ToolsSimpleTableSQL::save(only, "p", {"id"}, true);
    auto row = db::SqlDatabase::queryFirstRow("SELECT * FROM `p` WHERE `id` = 1");
    EXPECT_EQ(row->getText("name"), "dflt");
    EXPECT_EQ(row->getInt("extra"), 7);
}

TEST_F(BuilderTest, UnionChainInsertsEveryRowOnceAndMergesEqualOnes) {
    Pair a, b, c;
    a.set("id", 10);
    a.set("name", std::string("a"));
    b.set("id", 11);
    c.set("id", 11);  // equal to b in every value
    auto st = ToolsSimpleTableSQL::unionStart(a, "p", {"id", "name"});
    st.append(ToolsSimpleTableSQL::unionContinue(b, {"id", "name"}));
    st.append(ToolsSimpleTableSQL::unionContinue(c, {"id", "name"}));
    // The SELECTs give (10, 'a'), (11, NULL) and (11, NULL). UNION treats the two NULLs as equal
    // and keeps one row; with both, the second 11 would break the primary key.
    db::SqlDatabase::queryWith(st.sql, st.values);
    auto rows = db::SqlDatabase::queryRows<Pair>("SELECT * FROM `p` ORDER BY `id`");
    ASSERT_EQ(rows->size(), 2u);
    // A NULL that is written explicitly stays NULL and does not turn into 'dflt'.
    EXPECT_TRUE((*rows)[1].isNull("name"));
    db::OptionRow o;
    EXPECT_EQ(ToolsSimpleTableSQL::fieldNames(o), (std::vector<std::string>{"key", "value"}));
}

// ctest-label: db
// Opening the local database: schema steps, version upgrades, failures, unreadable files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "db/DbUpdateStep.hpp"
#include "db/MigratingSqlDatabase.hpp"
#include "platform/events/ErrorLog.hpp"
#include "platform/events/FatalError.hpp"
#include "platform/files/CheckedFile.hpp"
#include "platform/sql/EncryptedLocalStore.hpp"
#include "tests/support/DbTestSupport.hpp"

using db::DbUpdateStep;
using db::EncryptedSqlDatabase;
using db::SqlDatabase;
using platform::SqlValue;

namespace {

class SqlDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override { dbtest::resetSaveLayer(); }
    void TearDown() override { dbtest::resetSaveLayer(); }

    std::filesystem::path file() const { return dir / SqlDatabase::kFileName; }
    std::string dbVersion() {
        auto v =
            SqlDatabase::queryValue("SELECT `value` FROM `options` WHERE `key` = ?", "value", "dbVersion");
        return v ? std::get<std::string>(*v) : std::string("none");
    }
    bool tableExists(const std::string& name) {
        return SqlDatabase::queryFirstRow("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?",
                                          name)
            .has_value();
    }
    static std::vector<std::uint8_t> script(const std::string& s) { return dbtest::bytesOf(s); }

    TempDir dir;
};

const std::string kTwoSteps =
    "-- ****\n-- ==>> DB-VERSION: 1\nCREATE TABLE `options` (`key` TEXT PRIMARY KEY, `value` TEXT);\n"
    "CREATE TABLE t (a INTEGER);\n"
    "-- ****\n-- ==>> DB-VERSION: 2\nINSERT INTO t VALUES (2);\n";

}  // namespace

TEST(DbUpdateStep, ParsesMarkersAndStatements) {
    struct Case {
        std::string section;
        std::optional<std::uint64_t> version;
        std::vector<std::string> queries;
    };
    const std::vector<Case> cases = {
        {"\n-- ==>> DB-VERSION: 12\nCREATE TABLE a (x);\n  INSERT INTO a VALUES (1) ;\n\n",
         12,
         {"CREATE TABLE a (x)", "INSERT INTO a VALUES (1)"}},
        {"-- a comment first\n--   ==>>\tDB-VERSION:  7 -- tail comment\nSELECT 1;",
         7,
         {"-- a comment first\n -- tail comment\nSELECT 1"}},
        {"\n-- ==>> DB-VERSION: 0\nSELECT 1;", std::nullopt, {}},
        {"\n-- ==>> DB-VERSION: 03\nSELECT 1;", std::nullopt, {}},
        {"\nSELECT 1;", std::nullopt, {}},
        {"**\n-- ==>> DB-VERSION: 4\nSELECT 1;", 4, {"**\n\nSELECT 1"}},
        {"\n-- ==>> DB-VERSION: 5\nINSERT INTO t VALUES ('a;b');", 5, {"INSERT INTO t VALUES ('a", "b')"}},
    };
    for (const auto& c : cases) {
        auto step = DbUpdateStep::parseStep(c.section);
        ASSERT_EQ(step.has_value(), c.version.has_value()) << c.section;
        if (!step) continue;
        EXPECT_EQ(step->version, *c.version);
        EXPECT_EQ(step->queries, c.queries) << c.section;
    }
    auto steps = DbUpdateStep::parseScript(
        "header text\n-- ****\n-- ==>> DB-VERSION: 1\nA;\n-- ****\n-- ==>> DB-VERSION: 2\nB;");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].queries, std::vector<std::string>{"B"});
}

TEST_F(SqlDatabaseTest, NewFileGetsEveryStepOfTheShippedScript) {
    EncryptedSqlDatabase db(file(), dbtest::schemaScript());
    EXPECT_EQ(SqlDatabase::versionAtOpen(), 0u);
    EXPECT_EQ(dbVersion(), "5");
    for (const char* t : {"options", "slot", "item", "skills", "common_allslots"})
        EXPECT_TRUE(tableExists(t)) << t;
    SqlDatabase::query("INSERT INTO `slot` (`id`) VALUES (?)", 2);
    auto row = SqlDatabase::queryFirstRow<db::SlotRowSQL>("SELECT * FROM `slot` WHERE `id` = ?", 2);
    ASSERT_TRUE(row);
    db::SlotRowSQL fresh;
    for (const auto& c : db::ASlotRow::COLUMNS()) {
        if (c == "id") continue;
        EXPECT_EQ(row->get(c), fresh.get(c)) << c;  // the schema's defaults are the record's
    }
    // An item id may appear in two slots, not twice in one.
    SqlDatabase::query("INSERT INTO `item` (`id`, `game_id`) VALUES (?, ?)", 5, 0);
    SqlDatabase::query("INSERT INTO `item` (`id`, `game_id`) VALUES (?, ?)", 5, 1);
    EXPECT_THROW(SqlDatabase::query("INSERT INTO `item` (`id`, `game_id`) VALUES (?, ?)", 5, 1),
                 platform::SqlError);
    db.destroy();
    // The file is not plain SQLite: no plain header, and no plain connection can read it.
    EXPECT_NE(dbtest::readText(file()).substr(0, 16), std::string("SQLite format 3\0", 16));
    platform::SqlConnection plain;
    EXPECT_THROW(plain.open(file()), platform::SqlError);
}

TEST_F(SqlDatabaseTest, OlderFileIsUpgradedStepByStep) {
    const std::string full =
        dbtest::readText(std::filesystem::path(GALDRUN_SOURCE_DIR) / "assets/localdb_schema.sql");
    const std::string upTo3 = full.substr(0, full.find("-- ==>> DB-VERSION: 4"));
    {
        EncryptedSqlDatabase db(file(), script(upTo3));
        EXPECT_EQ(dbVersion(), "3");
        SqlDatabase::query("INSERT INTO `slot` (`id`, `level`) VALUES (?, ?)", 1, 9);
        EXPECT_THROW(SqlDatabase::query("SELECT `cItemPath` FROM `slot`"), platform::SqlError);
    }
    EncryptedSqlDatabase db(file(), dbtest::schemaScript());
    EXPECT_EQ(SqlDatabase::versionAtOpen(), 3u);
    EXPECT_EQ(dbVersion(), "5");
    auto row = db::GlobalSQLData::getSlotRow(1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->getInt("level"), 9);
    EXPECT_EQ(row->getInt("cItemPath"), 10);
    EXPECT_EQ(row->getText("free_showpaths"), "{}");
}

TEST_F(SqlDatabaseTest, FileAtLastVersionRunsNoStatement) {
    { EncryptedSqlDatabase db(file(), script(kTwoSteps)); }
    // The same versions with statements that would fail: none of them runs.
    EncryptedSqlDatabase db(
        file(), script("-- ****\n-- ==>> DB-VERSION: 1\nBROKEN;\n-- ****\n-- ==>> DB-VERSION: 2\nBROKEN;"));
    EXPECT_EQ(SqlDatabase::versionAtOpen(), 2u);
    EXPECT_EQ(SqlDatabase::queryColumn("SELECT a FROM t", "a")->size(), 1u);
}

TEST_F(SqlDatabaseTest, StepsOutOfOrderRunInScriptOrder) {
    const std::string s = kTwoSteps +
                          "-- ****\n-- ==>> DB-VERSION: 9\nINSERT INTO t VALUES (9);\n"
                          "-- ****\n-- ==>> DB-VERSION: 4\nINSERT INTO t VALUES (4);\n";
    EncryptedSqlDatabase db(file(), script(s));
    EXPECT_EQ(dbVersion(), "4");
    auto col = SqlDatabase::queryColumn("SELECT a FROM t ORDER BY rowid", "a");
    EXPECT_EQ(*col, (std::vector<SqlValue>{std::int64_t{2}, std::int64_t{9}, std::int64_t{4}}));
}

TEST_F(SqlDatabaseTest, FailingStatementRollsItsStepBackAndStopsTheProgram) {
    const std::string bad = kTwoSteps +
                            "-- ****\n-- ==>> DB-VERSION: 3\nINSERT INTO t VALUES (3);\n"
                            "INSERT INTO missing VALUES (1);\n"
                            "-- ****\n-- ==>> DB-VERSION: 4\nINSERT INTO t VALUES (4);\n";
    try {
        EncryptedSqlDatabase db(file(), script(bad));
        FAIL() << "no fatal error";
    } catch (const platform::FatalError& e) {
        EXPECT_STREQ(e.what(), "La base de données n'a pas pu être mise intégralement à jour");
    }
    EXPECT_EQ(SqlDatabase::instance(), nullptr);
    // The failed step left nothing; the next start tries it again.
    EncryptedSqlDatabase db(file(), script(kTwoSteps));
    EXPECT_EQ(SqlDatabase::versionAtOpen(), 2u);
    EXPECT_EQ(SqlDatabase::queryColumn("SELECT a FROM t", "a")->size(), 1u);
}

TEST_F(SqlDatabaseTest, SemicolonInsideTextBreaksItsStep) {
    const std::string s = kTwoSteps + "-- ****\n-- ==>> DB-VERSION: 3\nINSERT INTO t VALUES ('a;b');\n";
    EXPECT_THROW(EncryptedSqlDatabase(file(), script(s)), platform::FatalError);
}

TEST_F(SqlDatabaseTest, StaticOperations) {
    EXPECT_THROW(SqlDatabase::query("SELECT 1"), std::logic_error);
    EncryptedSqlDatabase db(file(), script(kTwoSteps));
    EXPECT_THROW(EncryptedSqlDatabase(file(), script(kTwoSteps)), std::logic_error);
    EXPECT_FALSE(SqlDatabase::queryValue("SELECT a FROM t WHERE a = ?", "a", 99));
    EXPECT_FALSE(SqlDatabase::queryValue("SELECT a FROM t", "nope"));
    EXPECT_EQ(*SqlDatabase::queryValue("SELECT a FROM t", "a"), SqlValue(std::int64_t{2}));
    EXPECT_TRUE(SqlDatabase::queryRows("SELECT a FROM t WHERE a > ?", 5)->empty());
    EXPECT_FALSE(SqlDatabase::queryRows("INSERT INTO t VALUES (?)", 7));
    EXPECT_FALSE(SqlDatabase::queryFirstRow("SELECT * FROM missing"));  // swallowed
    EXPECT_THROW(SqlDatabase::queryRows("SELECT * FROM missing"), platform::SqlError);
    SqlDatabase::startTransaction();
    SqlDatabase::query("DELETE FROM t");
    SqlDatabase::endTransaction(false);
    EXPECT_EQ(SqlDatabase::queryColumn("SELECT a FROM t", "a")->size(), 2u);
    db.destroy();
    EXPECT_EQ(SqlDatabase::instance(), nullptr);
    EXPECT_THROW(SqlDatabase::query("SELECT 1"), std::logic_error);
}

TEST_F(SqlDatabaseTest, DamagedFileOrWrongKeyIsKeptAsideNotDeleted) {
    enum class Fault { Garbage, DamagedPage, WrongKey, LostSalt, ZeroBytes };
    for (const Fault fault :
         {Fault::Garbage, Fault::DamagedPage, Fault::WrongKey, Fault::LostSalt, Fault::ZeroBytes}) {
        SCOPED_TRACE(static_cast<int>(fault));
        TempDir folder;
        auto f = folder / SqlDatabase::kFileName;
        if (fault == Fault::Garbage) {
            std::ofstream(f, std::ios::binary) << std::string(3000, 'x');
        } else if (fault == Fault::ZeroBytes) {
            // Empty, but a write-ahead log beside it may hold saves.
            std::ofstream(f, std::ios::binary).flush();
            std::ofstream(folder / (std::string(SqlDatabase::kFileName) + "-wal"), std::ios::binary)
                << std::string(600, 'w');
        } else {
            {
                EncryptedSqlDatabase db(f, script(kTwoSteps));
                for (int i = 0; i < 40; ++i) SqlDatabase::query("INSERT INTO t VALUES (?)", i * 1000003);
            }
            if (fault == Fault::WrongKey)
                EncryptedSqlDatabase::setDeviceIdSource(
                    [] { return std::string("ffffffffffffffffffffffffffffffff"); });
            if (fault == Fault::LostSalt)
                for (const char* suffix : {"", platform::CheckedFile::kCopySuffix})
                    std::ofstream(folder / (std::string(platform::EncryptedLocalStore::kFileName) + suffix),
                                  std::ios::trunc)
                        << "garbage\n";
            if (fault == Fault::DamagedPage) {
                std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
                io.seekp(1024 + 100);
                io << "damaged bytes";
            }
        }
        const std::string before = dbtest::readText(f);
        SqlDatabase::clearRecoveryNotice();
        EncryptedSqlDatabase db(f, script(kTwoSteps));
        EXPECT_EQ(SqlDatabase::versionAtOpen(), 0u);  // a new file
        EXPECT_EQ(dbVersion(), "2");
        const auto& notice = SqlDatabase::recoveryNotice();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->textKey, "_DB_UNREADABLE_KEPT_ASIDE");
        ASSERT_TRUE(std::filesystem::exists(notice->keptAside));
        EXPECT_TRUE(dbtest::readText(notice->keptAside) == before) << "opening changed the unreadable file";
        EXPECT_EQ(notice->keptAside.parent_path(), folder.path());
        db.destroy();
        EncryptedSqlDatabase::setDeviceIdSource([] { return std::string(dbtest::kDeviceId); });
    }
}

TEST_F(SqlDatabaseTest, PasswordAndKeyNeverReachTheLog) {
    std::vector<std::string> logged;
    platform::ErrorLog::ScopedSink sink(
        [&](const platform::ErrorRecord& r) { logged.push_back(r.where + " " + r.message); });
    std::ofstream(file(), std::ios::binary) << std::string(2048, 'y');
    EncryptedSqlDatabase db(file(), script(kTwoSteps));
    ASSERT_FALSE(logged.empty());  // the recovery is reported
    const std::string password = EncryptedSqlDatabase::buildPassword(dbtest::kDeviceId);
    for (const auto& l : logged) {
        EXPECT_EQ(l.find(password), std::string::npos);
        EXPECT_EQ(l.find(dbtest::kDeviceId), std::string::npos);
    }
}

TEST_F(SqlDatabaseTest, PasswordPrefixAndSuffixAreSettings) {
    EXPECT_EQ(EncryptedSqlDatabase::buildPassword("0123456789abcdef0123456789abcdef"),
              "GaLd0123456789abcdef01234567#%!");
    EXPECT_EQ(EncryptedSqlDatabase::buildPassword("ab"), "GaLdab#%!");
    tools::GameConfig::set("dbPasswordPrefix", std::string("XyZw"));
    tools::GameConfig::set("dbPasswordSuffix", std::string("@@@"));
    EXPECT_EQ(EncryptedSqlDatabase::buildPassword("ab"), "XyZwab@@@");
    // An empty device identifier makes the password too short: the key generator refuses it.
    EncryptedSqlDatabase::setDeviceIdSource([] { return std::string(); });
    EXPECT_THROW(EncryptedSqlDatabase(file(), script(kTwoSteps)), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(file()) && SqlDatabase::recoveryNotice());
}

TEST_F(SqlDatabaseTest, MigratingDatabaseMovesPlainDataIntoAnEncryptedFile) {
    {
        db::SqlDatabase plain(file(), script(kTwoSteps));
        SqlDatabase::query("INSERT INTO t VALUES (?)", 42);
    }
    EXPECT_EQ(dbtest::readText(file()).substr(0, 15), "SQLite format 3");
    std::vector<SqlValue> kept;
    {
        db::MigratingSqlDatabase m(file(), script(kTwoSteps));
        EXPECT_FALSE(m.openedEncrypted());
        EXPECT_TRUE(db::MigratingSqlDatabase::isPlainMigratable());
        db::MigratingSqlDatabase::migrateToEncrypted(
            [&] { kept = *SqlDatabase::queryColumn("SELECT a FROM t ORDER BY rowid", "a"); },
            [&] {
                SqlDatabase::query("DELETE FROM t");
                for (const auto& v : kept) SqlDatabase::query("INSERT INTO t VALUES (?)", v);
            });
        EXPECT_FALSE(db::MigratingSqlDatabase::isPlainMigratable());
        EXPECT_EQ(*SqlDatabase::queryColumn("SELECT a FROM t ORDER BY rowid", "a"), kept);
    }
    EncryptedSqlDatabase::closeOwned();
    EXPECT_NE(dbtest::readText(file()).substr(0, 15), "SQLite format 3");
    db::MigratingSqlDatabase m(file(), script(kTwoSteps));
    EXPECT_TRUE(m.openedEncrypted());
    int calls = 0;
    db::MigratingSqlDatabase::migrateToEncrypted([&] { ++calls; }, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(SqlDatabase::queryColumn("SELECT a FROM t", "a")->size(), 2u);
}

TEST_F(SqlDatabaseTest, AnEmptyFileBesideALogIsKeptAsideByTheMigratingDatabaseToo) {
    std::ofstream(file(), std::ios::binary).flush();
    std::ofstream(file().string() + "-wal", std::ios::binary) << std::string(600, 'w');
    db::MigratingSqlDatabase m(file(), script(kTwoSteps));
    const auto& notice = SqlDatabase::recoveryNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->textKey, "_DB_UNREADABLE_KEPT_ASIDE");
    ASSERT_TRUE(std::filesystem::exists(notice->keptAside));
    EXPECT_EQ(std::filesystem::file_size(notice->keptAside), 0u);
    EXPECT_EQ(dbVersion(), "2");
}

TEST_F(SqlDatabaseTest, AKeyFileThatCannotBeReadStopsTheOpenAndKeepsTheSaves) {
    {
        EncryptedSqlDatabase db(file(), script(kTwoSteps));
        SqlDatabase::query("INSERT INTO t VALUES (?)", 77);
    }
    const auto store = dir / platform::EncryptedLocalStore::kFileName;
    const auto moved = dir / "store-moved-by-the-test";
    std::filesystem::rename(store, moved);
    std::filesystem::create_directory(store);  // exists, and cannot be read by anyone
    const auto copy = platform::CheckedFile::copyOf(store);
    std::filesystem::rename(copy, platform::CheckedFile::copyOf(moved));
    std::filesystem::create_directory(copy);  // and so does its second copy
    const std::string before = dbtest::readText(file());
    EXPECT_THROW(EncryptedSqlDatabase(file(), script(kTwoSteps)), platform::FatalError);
    EXPECT_EQ(SqlDatabase::instance(), nullptr);
    EXPECT_FALSE(SqlDatabase::recoveryNotice());
    EXPECT_TRUE(dbtest::readText(file()) == before);
    EXPECT_TRUE(std::filesystem::is_directory(store));
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
        EXPECT_EQ(name.find("unreadable"), std::string::npos) << name;
    }
    // Once the store can be read again, the saves are all there.
    std::filesystem::remove(store);
    std::filesystem::rename(moved, store);
    std::filesystem::remove(copy);
    std::filesystem::rename(platform::CheckedFile::copyOf(moved), copy);
    EncryptedSqlDatabase db(file(), script(kTwoSteps));
    EXPECT_EQ(SqlDatabase::queryColumn("SELECT a FROM t", "a")->size(), 2u);
    EXPECT_FALSE(SqlDatabase::recoveryNotice());
}

TEST_F(SqlDatabaseTest, TheDatabaseAndItsFolderAreTheUsersOnly) {
    const mode_t old = ::umask(022);
    auto modeOf = [](const std::filesystem::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    };
    auto sides = [](const std::filesystem::path& f) {
        std::vector<std::filesystem::path> out{f};
        for (const char* s : {"-wal", "-shm"}) out.push_back(std::filesystem::path(f.string() + s));
        return out;
    };
    // A new folder, and an existing one with wider rights whose database was made by an older run.
    const auto fresh = dir / "new" / "galdrun" / SqlDatabase::kFileName;
    const auto wide = dir / "wide" / SqlDatabase::kFileName;
    std::filesystem::create_directory(wide.parent_path());
    ::chmod(wide.parent_path().c_str(), 0755);
    {
        EncryptedSqlDatabase db(wide, script(kTwoSteps));
        SqlDatabase::query("INSERT INTO t VALUES (?)", 5);
    }
    for (const auto& f : sides(wide))
        if (std::filesystem::exists(f)) ::chmod(f.c_str(), 0644);
    for (const auto& f : {fresh, wide}) {
        SCOPED_TRACE(f.string());
        EncryptedSqlDatabase::openDatabase(f, script(kTwoSteps));
        SqlDatabase::query("INSERT INTO t VALUES (?)", 6);  // the log and its index exist now
        EXPECT_EQ(modeOf(f.parent_path()), 0700);
        for (const auto& side : sides(f)) EXPECT_EQ(modeOf(side), 0600) << side;
        EncryptedSqlDatabase::closeOwned();
    }
    EXPECT_EQ(modeOf(fresh.parent_path().parent_path()), 0755);  // the parents are ordinary folders
    ::umask(old);
}

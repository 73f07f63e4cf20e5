// ctest-label: db
// The SQL connection, the key generator and the local store of the platform.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/events/FatalError.hpp"
#include "platform/files/CheckedFile.hpp"
#include "platform/sql/EncryptedLocalStore.hpp"
#include "platform/sql/Pbkdf2KeyGenerator.hpp"
#include "platform/sql/SqlConnection.hpp"
#include "platform/sql/SqlError.hpp"
#include "tests/support/DbTestSupport.hpp"

using platform::SqlConnection;
using platform::SqlError;
using platform::SqlOpenOptions;
using platform::SqlValue;

namespace {

// Runs the SQL connection, the key generator and the local store on real files in temporary
// folders, and checks the bytes and permissions on disk as well as what the calls return. The
// parts build on each other: the store keeps named items in a file with a second copy, the
// generator keeps its salt there and derives a 16-byte key from salt and password, and a
// connection takes a key of that size to encrypt its database. Each temporary folder is declared
// before the objects that use it, so it is destroyed after them.
std::vector<std::uint8_t> key16(std::uint8_t seed) {
    std::vector<std::uint8_t> k(16);
    // Seed 1 gives 1, 8, 15 and so on, seed 2 gives 2, 9, 16: two keys with different seeds differ
    // in every byte.
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = static_cast<std::uint8_t>(seed + i * 7);
    return k;
}

// Keeps the nine permission bits and drops the file type. The struct starts zeroed, so a path that
// cannot be read gives 0, which matches none of the expected modes.
int modeOf(const std::filesystem::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

}  // namespace

TEST(SqlConnection, BoundValuesRoundTripExactly) {
    TempDir dir;
    SqlConnection c;
    c.open(dir / "plain.sqlite");
    // The columns have no type on purpose: SQLite then stores each value as it was bound, while a
    // TEXT column, for one, would turn the numbers into text.
    c.execute("CREATE TABLE t (a, b)");
    // Each value would be spoilt by some shortcut: quotes and semicolons by pasting text into the
    // statement, the integer, -(2^53 + 1), by a detour through double, and the blob with its zero
    // byte by handling it as a C string.
    const std::vector<SqlValue> values = {std::string("O'Brien \"x\"\nline two; DROP TABLE t; --"),
                                          std::string("Jérôme 東京 ✓"), std::int64_t{-9007199254740993}, 0.1,
                                          platform::SqlBlob{0, 1, 255}, SqlValue{},
                                          // Empty texts and blobs stay empty: neither reads back as NULL.
                                          std::string(), platform::SqlBlob{}};
    for (const auto& v : values) c.execute("INSERT INTO t VALUES (?, ?)", {v, std::int64_t{1}});
    auto r = c.execute("SELECT a FROM t ORDER BY rowid");
    ASSERT_EQ(r.rows.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(r.rows[i][0], values[i]) << i;
    EXPECT_EQ(c.execute("SELECT count(*) AS n FROM t").rows[0][0],
              SqlValue(static_cast<std::int64_t>(values.size())));
    // Only the value bound as SqlValue{} may count as NULL, not the empty text or the empty blob.
    EXPECT_EQ(c.execute("SELECT count(*) FROM t WHERE a IS NULL").rows[0][0], SqlValue(std::int64_t{1}));
}

TEST(SqlConnection, RefusesSecondStatementAndWrongParameterCount) {
    TempDir dir;
    SqlConnection c;
    c.open(dir / "plain.sqlite");
    c.execute("CREATE TABLE t (a)");
    // Refused as a whole: the final count of 1 comes from the insert with the trailing comment, so
    // the first half of this text did not run either.
    EXPECT_THROW(c.execute("INSERT INTO t VALUES (1); DELETE FROM t"), SqlError);
    EXPECT_THROW(c.execute("INSERT INTO t VALUES (?)", {}), SqlError);
    EXPECT_THROW(c.execute("SELECT * FROM missing"), SqlError);
    EXPECT_TRUE(c.execute("INSERT INTO t VALUES (1) -- trailing comment").complete);
    EXPECT_EQ(c.execute("SELECT count(*) FROM t").rows[0][0], SqlValue(std::int64_t{1}));
}

TEST(SqlConnection, TransactionRollsBackAndCommits) {
    TempDir dir;
    SqlConnection c;
    c.open(dir / "plain.sqlite");
    c.execute("CREATE TABLE t (a)");
    c.beginImmediate();
    EXPECT_TRUE(c.inTransaction());
    c.execute("INSERT INTO t VALUES (1)");
    c.rollback();
    EXPECT_FALSE(c.inTransaction());
    // Beginning again also shows that the rollback really closed the first transaction, as SQLite
    // does not nest them.
    c.beginImmediate();
    c.execute("INSERT INTO t VALUES (2)");
    c.commit();
    auto r = c.execute("SELECT a FROM t");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0], SqlValue(std::int64_t{2}));
}

TEST(SqlConnection, EncryptedFileIsUnreadableWithoutItsKey) {
    TempDir dir;
    auto file = dir / "enc.sqlite";
    {
        // The inner scope closes the connection before the raw file is read and opened again.
        SqlConnection c;
        SqlOpenOptions o;
        o.key = key16(1);
        // The page size is not taken from the file: whoever opens it later has to give the same
        // one along with the key.
        o.pageSize = 1024;
        c.open(file, o);
        c.execute("CREATE TABLE secret (v TEXT)");
        c.execute("INSERT INTO secret VALUES (?)", {std::string("player-name-visible")});
        EXPECT_EQ(c.execute("PRAGMA cipher_page_size").rows.at(0).at(0), SqlValue(std::string("1024")));
    }
    const std::string raw = dbtest::readText(file);
    ASSERT_GE(raw.size(), 16u);
    // A plain SQLite file starts with these 16 bytes. The length is given because the last one is
    // a zero, which a C string would leave out.
    EXPECT_NE(raw.substr(0, 16), std::string("SQLite format 3\0", 16));
    EXPECT_EQ(raw.find("player-name-visible"), std::string::npos);
    EXPECT_EQ(raw.size() % 1024, 0u);

    SqlConnection plain;
    // Caught by hand rather than with EXPECT_THROW, as the kind of error matters here: callers can
    // tell an unreadable file from other SQL errors.
    try {
        plain.open(file);
        FAIL() << "opened without key";
    } catch (const SqlError& e) {
        EXPECT_TRUE(e.isUnreadableFile()) << e.what();
    }
    SqlConnection wrong;
    SqlOpenOptions bad;
    // Only the key differs from the one the file was made with, so the refusal cannot come from
    // the page size.
    bad.key = key16(2);
    bad.pageSize = 1024;
    EXPECT_THROW(wrong.open(file, bad), SqlError);

    SqlConnection right;
    SqlOpenOptions good;
    good.key = key16(1);
    good.pageSize = 1024;
    right.open(file, good);
    EXPECT_EQ(right.execute("SELECT v FROM secret").rows.at(0).at(0),
              SqlValue(std::string("player-name-visible")));
}

// A statement is prepared once per text and kept: runs with new values, a text that fails to prepare
// is not kept, a change of the table's columns is seen, and closing lets them all go.
TEST(SqlConnection, KeepsOnePreparedStatementPerTextAndRunsItAgain) {
    TempDir dir;
    SqlConnection c;
    c.open(dir / "kept.sqlite");
    c.execute("CREATE TABLE t (a, b)");
    // Counts from here, whatever the CREATE statement left in the cache.
    const std::size_t base = c.cachedStatements();
    for (int i = 0; i < 5; ++i)
        c.execute("INSERT INTO t VALUES (?, ?)", {SqlValue(std::int64_t{i}), SqlValue("v")});
    EXPECT_EQ(c.cachedStatements(), base + 1);
    EXPECT_EQ(c.execute("SELECT count(*) FROM t").rows.at(0).at(0), SqlValue(std::int64_t{5}));
    EXPECT_THROW(c.execute("SELECT nothing FROM nowhere"), SqlError);
    // One for the insert and one for the count; the text that failed to prepare adds none.
    EXPECT_EQ(c.cachedStatements(), base + 2);
    // Wrong values for a kept statement fail, and the next call with the right ones runs.
    EXPECT_THROW(c.execute("INSERT INTO t VALUES (?, ?)", {SqlValue(std::int64_t{9})}), SqlError);
    c.execute("INSERT INTO t VALUES (?, ?)", {SqlValue(std::int64_t{9}), SqlValue()});
    // Puts this text in the cache before the table changes. The same text run after ALTER TABLE
    // must then give the new column c too, not the columns it was first prepared with.
    c.execute("SELECT * FROM t WHERE a = ?", {SqlValue(std::int64_t{9})});
    c.execute("ALTER TABLE t ADD COLUMN c");
    const auto all = c.execute("SELECT * FROM t WHERE a = ?", {SqlValue(std::int64_t{9})});
    EXPECT_EQ(all.columns, (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_EQ(all.rows.size(), 1u);
    // Every number makes a new text, five more than the cache may hold, so older statements have
    // to go to stay within the limit.
    for (int i = 0; i < static_cast<int>(SqlConnection::kCachedStatements) + 5; ++i)
        c.execute("SELECT " + std::to_string(i));
    EXPECT_LE(c.cachedStatements(), SqlConnection::kCachedStatements);
    c.close();
    EXPECT_EQ(c.cachedStatements(), 0u);
}

TEST(Pbkdf2KeyGenerator, RefusesWeakPasswords) {
    struct Case {
        const char* password;
        bool strong;
    };
    // Each refused password breaks just one rule, so a rule that stopped working would show as one
    // failing row.
    const Case cases[] = {{"GaLd#%!", false},                            // 7 characters
                          {"GaLd3#%!", true},                            // 8
                          {"galdrun3#%!", false},                        // no upper case
                          {"GALDRUN3#%!", false},                        // no lower case
                          {"GaLdrunXYZ", false},                         // no digit or sign
                          {"GaLd0123456789abcdef0123456789ab#", false},  // 33
                          {"GaLd0123456789abcdef01234567#%!", true}};    // 31
    for (const auto& c : cases)
        EXPECT_EQ(platform::Pbkdf2KeyGenerator::isStrongPassword(c.password), c.strong) << c.password;
    TempDir dir;
    platform::EncryptedLocalStore store(dir.path());
    platform::Pbkdf2KeyGenerator gen(store);
    // The generator applies the same check itself, so a weak password gives an exception and no
    // key.
    EXPECT_THROW(gen.getEncryptionKey("GaLd#%!", "salt"), std::invalid_argument);
}

TEST(Pbkdf2KeyGenerator, KeepsOneSaltPerDeviceAndGivesStableKeys) {
    TempDir dir;
    platform::EncryptedLocalStore store(dir.path());
    platform::Pbkdf2KeyGenerator gen(store);
    const std::string item = "com.quorl::EncryptedDBSalt$$$";
    auto k1 = gen.getEncryptionKey("GaLd1234#%!", item);
    EXPECT_EQ(k1.size(), 16u);
    auto salt = store.getItem(item);
    ASSERT_TRUE(salt);
    EXPECT_EQ(salt->size(), 32u);
    EXPECT_EQ(modeOf(store.file()), 0600);

    // A second store and generator on the same folder act as a later start of the program: the key
    // can only come out equal if the salt was read back from the file.
    platform::EncryptedLocalStore again(dir.path());
    platform::Pbkdf2KeyGenerator gen2(again);
    EXPECT_EQ(gen2.getEncryptionKey("GaLd1234#%!", item), k1);
    // One changed character in the password gives another key, though the salt is the same.
    EXPECT_NE(gen2.getEncryptionKey("GaLd1235#%!", item), k1);

    TempDir other;  // another device: another salt, another key
    platform::EncryptedLocalStore store3(other.path());
    platform::Pbkdf2KeyGenerator gen3(store3);
    EXPECT_NE(gen3.getEncryptionKey("GaLd1234#%!", item), k1);
}

TEST(EncryptedLocalStore, RoundTripsItemsAndRefusesDamagedFiles) {
    TempDir dir;
    // This folder does not exist yet. The store makes it, open to its owner only, as the mode
    // check further down shows.
    auto folder = dir / "sub";
    platform::EncryptedLocalStore store(folder);
    EXPECT_FALSE(store.getItem("a"));
    store.setItem("a", {1, 2, 3});
    store.setItem("b c$$$", {});
    EXPECT_EQ(*store.getItem("a"), (std::vector<std::uint8_t>{1, 2, 3}));
    // An item with no bytes is still an item: getItem gives an empty vector for it and no value
    // for a missing name.
    EXPECT_TRUE(store.getItem("b c$$$")->empty());
    store.removeItem("a");
    EXPECT_FALSE(store.getItem("a"));
    EXPECT_EQ(modeOf(store.file()), 0600);
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_THROW(store.setItem("bad\tname", {1}), std::invalid_argument);

    // One damaged copy is mended from the other; both damaged, the store is refused.
    std::ofstream(store.file(), std::ios::trunc) << "not a store\n";
    EXPECT_TRUE(store.getItem("b c$$$"));
    EXPECT_FALSE(store.mended().empty());
    // The main file has to be damaged again because the read above mended it.
    std::ofstream(store.file(), std::ios::trunc) << "not a store\n";
    std::ofstream(platform::CheckedFile::copyOf(store.file()), std::ios::trunc) << "not a store\n";
    EXPECT_THROW(store.getItem("a"), std::runtime_error);
}

TEST(Pbkdf2KeyGenerator, AStoreThatCannotBeReadStopsAndStaysUntouched) {
    // A folder in the store file's place exists and cannot be read, also for root.
    TempDir dir;
    platform::EncryptedLocalStore store(dir.path());
    std::filesystem::create_directory(store.file());
    // The file inside makes a replaced or emptied folder noticeable afterwards.
    std::ofstream(store.file() / "inside") << "kept";
    platform::Pbkdf2KeyGenerator gen(store);
    try {
        gen.getEncryptionKey("GaLd1234#%!", "salt");
        FAIL() << "an unreadable store was replaced";
    } catch (const platform::FatalError& e) {
        // The message must name the store file, so that the user can find what is blocking the
        // start.
        EXPECT_NE(std::string(e.what()).find(store.file().string()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(std::filesystem::is_directory(store.file()));
    EXPECT_EQ(dbtest::readText(store.file() / "inside"), "kept");
    // Still a single entry: no new store, second copy or set-aside file appeared next to the
    // folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Pbkdf2KeyGenerator, ADamagedSaltIsKeptAsideBeforeItIsReplaced) {
    const std::string item = "com.quorl::EncryptedDBSalt$$$";
    // Two ways in which the file is no store at all, and one where the store is sound but the salt
    // has 4 bytes instead of 32.
    enum class Fault { NotAStore, EmptyFile, ShortSalt };
    for (Fault fault : {Fault::NotAStore, Fault::EmptyFile, Fault::ShortSalt}) {
        SCOPED_TRACE(static_cast<int>(fault));
        TempDir dir;
        platform::EncryptedLocalStore store(dir.path());
        if (fault == Fault::ShortSalt)
            store.setItem(item, {1, 2, 3, 4});
        else
            std::ofstream(store.file(), std::ios::binary) << (fault == Fault::EmptyFile ? "" : "garbage\n");
        // Taken before the generator runs, since that call replaces the salt and with it the
        // content of this file.
        const std::string before = dbtest::readText(store.file());
        platform::Pbkdf2KeyGenerator gen(store);
        auto key = gen.getEncryptionKey("GaLd1234#%!", item);
        EXPECT_EQ(store.getItem(item)->size(), 32u);
        // Whatever is neither the store nor its second copy must be the file set aside, so its
        // name need not be known here.
        std::vector<std::filesystem::path> aside;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path() != store.file() && e.path() != platform::CheckedFile::copyOf(store.file()))
                aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u) << "the old salt was not kept aside";
        EXPECT_EQ(dbtest::readText(aside[0]), before);
        EXPECT_EQ(aside[0].parent_path(), dir.path());
        // Asking again gives the same key: the new salt is found and used, not replaced once more.
        EXPECT_EQ(gen.getEncryptionKey("GaLd1234#%!", item), key);  // and the new one is kept
    }
}

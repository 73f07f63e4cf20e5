// ctest-label: server
// The server's rules taken one by one: password hashes, the lock after failed logins, the ranking
// change, the count of values a body may hold, the checks of wave reports, and the parameters of SQL
// on PostgreSQL.
#include <gtest/gtest.h>

#include "server/AccountActions.hpp"
#include "server/GameServer.hpp"
#include "server/MatchOutcome.hpp"
#include "server/MatchReports.hpp"
#include "server/PasswordHasher.hpp"
#include "server/PostgresServerDb.hpp"
#include "server/PresenceBuffer.hpp"
#include "server/ServerStore.hpp"
#include "tests/support/TempDir.hpp"
#include "utils/ToolsFP11.hpp"

using server::MatchReports;

// The cost stands in the text of the hash, as the expected prefix shows with 10 after the scheme
// name. That is why a hasher built with 14 still accepts this hash: it has to work with the cost
// it reads there, not with its own, so raising the cost leaves stored hashes usable.
TEST(ServerRules, PasswordsAreSaltedSlowHashesComparedWhole) {
    server::PasswordHasher hasher(10);
    const std::string a = hasher.hash("correct horse"), b = hasher.hash("correct horse");
    EXPECT_NE(a, b) << "each hash has its own salt";
    EXPECT_EQ(a.rfind("scrypt$10$8$1$", 0), 0u);
    EXPECT_EQ(a.find("correct"), std::string::npos);
    EXPECT_TRUE(hasher.verify("correct horse", a));
    EXPECT_TRUE(server::PasswordHasher(14).verify("correct horse", a)) << "the stored cost counts";
    EXPECT_FALSE(hasher.verify("correct horsf", a));
    EXPECT_FALSE(hasher.verify("correct horse", "plain text"));
    // A hash that lost its last two characters must be refused, so a match on the leading part
    // alone is not enough.
    EXPECT_FALSE(hasher.verify("correct horse", a.substr(0, a.size() - 2)));
    EXPECT_TRUE(server::PasswordHasher::sameText("abc", "abc"));
    EXPECT_FALSE(server::PasswordHasher::sameText("abc", "abd"));
    EXPECT_FALSE(server::PasswordHasher::sameText("abc", "abcd"));
}

TEST(ServerRules, FailedLoginsLockANameForLongerEachTime) {
    // The lock starts at the third failure and doubles with each further one: 2^(failures - 3)
    // seconds, up to 300. Eleven failures give 2^8 = 256, twelve would give 512 and are held at
    // 300. The case of 500 covers a power far beyond 64 bits, so the limit must hold without
    // computing it.
    const std::pair<std::int64_t, std::int64_t> cases[] = {{1, 0}, {2, 0},    {3, 1},    {4, 2},
                                                           {5, 4}, {11, 256}, {12, 300}, {500, 300}};
    for (auto [failures, seconds] : cases)
        EXPECT_EQ(server::AccountActions::lockSeconds(failures), seconds) << failures;
}

TEST(ServerRules, RankingChangesByTheEloRule) {
    struct Case {
        std::int64_t own, other;
        double score;
        int change;
    };
    // The values follow 32 * (score - expected), rounded, with expected = 1 / (1 + 10^((other -
    // own) / 400)). For 1400 against 1800 expected is 1/11, so a win brings 32 * 10/11 = 29.09,
    // hence 29; the favourite gains 2.9, hence 3, for the same result.
    const Case cases[] = {{1500, 1500, 1.0, 16}, {1500, 1500, 0.0, -16}, {1500, 1500, 0.5, 0},
                          {1400, 1800, 1.0, 29}, {1800, 1400, 1.0, 3},   {1800, 1400, 0.0, -29}};
    for (const auto& c : cases)
        EXPECT_EQ(server::MatchOutcome::eloChange(c.own, c.other, c.score), c.change)
            << c.own << " " << c.other;
}

TEST(ServerRules, ABodyOfMillionsOfEmptyObjectsIsCountedWithoutParsing) {
    std::string many = "[";
    for (int i = 0; i < 3000000; ++i) many += i ? ",{}" : "{}";
    many += "]";
    EXPECT_GT(server::GameServer::valueCountBound(many), server::GameServer::MAX_PARAMS_ELEMENTS);
    // Five values are in this body: the array, the text, 1, the object and 2. The expected 6 is
    // thus an upper bound and not an exact count. The comma, colon and brackets inside the first
    // text must not add to it.
    EXPECT_EQ(server::GameServer::valueCountBound(R"(["a,b:[{", 1, {"k": 2}])"), 6u) << "texts do not count";
}

TEST(ServerRules, MonsterListsAndWaveRecordsAreChecked) {
    auto z = [](const std::string& s) { return utils::ToolsFP11::compressStringToString64(s); };
    struct Case {
        std::string text;
        bool fine;
    };
    // An empty text is a valid empty list, while a comma at the end is refused because no entry
    // follows it. The last two cases never went through z(), so they must be reported as faults
    // instead of failing in the unpacking.
    const Case monsters[] = {{"", true},
                             {z("SkullRed$l0$d50,SkullRed$l2$d50"), true},
                             {z("Unicorn$l0$d50"), false},
                             {z("SkullRed$l0$d50,"), false},
                             {"not base64!", false},
                             {"QUJD", false}};
    for (const auto& c : monsters) EXPECT_EQ(!MatchReports::monstersFault(c.text), c.fine) << c.text;
    std::string tooMany;
    // The loop includes MAX_MONSTERS itself, so the list has one entry more than the limit.
    for (std::size_t i = 0; i <= MatchReports::MAX_MONSTERS; ++i) tooMany += i ? ",SkullRed" : "SkullRed";
    EXPECT_TRUE(MatchReports::monstersFault(z(tooMany)));
    // The bytes C2 B5 are the UTF-8 form of the micro sign, which must split a record into exactly
    // two parts. The last literal is cut into pieces because b and c are hex digits and would
    // otherwise be read as part of the escape.
    const Case records[] = {{"", true},
                            {z("state\xC2\xB5replay"), true},
                            {z("state only"), false},
                            {z("a\xC2\xB5"
                               "b\xC2\xB5"
                               "c"),
                             false}};
    for (const auto& c : records) EXPECT_EQ(!MatchReports::waveRecordFault(c.text), c.fine) << c.text;
}

TEST(ServerRules, PostgresParametersAreNumberedOutsideTexts) {
    EXPECT_EQ(server::PostgresServerDb::numberedParameters("SELECT ? , '?' FROM t WHERE a = ? AND b = ?"),
              "SELECT $1 , '?' FROM t WHERE a = $2 AND b = $3");
}

TEST(ServerRules, LobbyPingsReachTheStoreInOneWriteAndNeverMoveAPlayerBack) {
    TempDir dir("galdrun-server-store");
    server::ServerStore store({dir.path(), ""});
    // This first row of the new table is the player that the pings below address as 1.
    store.runTransaction([](server::ServerDb& db) {
        db.run(
            "INSERT INTO players (name, name_key, pwd_hash, created, last_ping) VALUES ('ann', 'ann', '', 1, "
            "10)");
    });
    // Reads through the store and not through the buffer, so it shows only what has really been
    // written.
    auto lastPing = [&] {
        std::int64_t v = 0;
        store.withConnection([&](server::ServerDb& db) {
            v = db.run("SELECT last_ping FROM players").integer(0, "last_ping");
        });
        return v;
    };
    server::PresenceBuffer presence;
    ASSERT_TRUE(presence.note(1, 100, "menu"));
    EXPECT_EQ(lastPing(), 10) << "not written before the flush";
    presence.flush(store);
    EXPECT_EQ(lastPing(), 100);
    // The buffer is empty again after the flush and accepts the older time 50; the later time 100
    // already in the database must still win.
    ASSERT_TRUE(presence.note(1, 50, "menu"));
    presence.flush(store);
    EXPECT_EQ(lastPing(), 100);
}

// ctest-label: net
// The server copy of saves against the built galdrun-server on a free loopback port: a save from one
// database restored into another gives the same tables; the spam interval; error pages on the wire.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "db/SqlDatabase.hpp"
#include "db/ToolsSimpleTableSQL.hpp"
#include "net/CloudSaveMgr.hpp"
#include "net/CurlGatewayTransport.hpp"
#include "net/DebugSaveTools.hpp"
#include "net/GatewayClient.hpp"
#include "net/PollingRequest.hpp"
#include "net/ServerResult.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tests/support/DbTestSupport.hpp"
#include "tests/support/GameServerProcess.hpp"
#include "tests/support/RecordingSaveUi.hpp"
#include "tools/GameConfig.hpp"
#include "tools/system/DeviceIdProvider.hpp"
#include "tools/system/DeviceInfo.hpp"

using net::CloudSaveMgr;
using nlohmann::json;

namespace {

// A real server process and local SQLite databases meet here through the CloudSaveMgr singleton,
// which SetUp gives a gateway and a recording UI. The static queries work on whichever database is
// open, so openDb() also decides what a save reads and a restore writes. Replies arrive only while
// frames run, hence each request is followed by runUntil(). dump() turns the tables into text, so
// that the states of two databases can be compared as plain lists.
class ServerCopyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dbtest::resetSaveLayer();
        tools::GameConfig::set("gatewayTimeoutMs", 5000);
        runtime = std::make_unique<platform::Runtime>();
        device = std::make_unique<tools::system::DeviceIdProvider>(devDir.path());
        gateway = std::make_shared<net::GatewayClient>(std::make_shared<net::CurlGatewayTransport>(),
                                                       server.gatewayUrl(), true);
        CloudSaveMgr::gI().setGateway(gateway);
        CloudSaveMgr::gI().setUi(ui);
        ui->answers = {true};
        bool registered = false;
        // The device registers through a direct call, so the static state of DeviceRegistration
        // plays no part in these tests.
        gateway->call(
            "Device_registerDevice", [&](const json& r) { registered = net::ServerResult::isSuccess(r); },
            json::array({device->getDeviceId(), tools::system::DeviceInfo::device(), "galdrun.test", "0.1"}));
        runUntil([&] { return registered; });
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // a server that does not know the device.
        ASSERT_TRUE(registered);
    }
    void TearDown() override {
        // The database is closed while the runtime still exists. The save layer is reset last
        // because its singleton outlives the fixture.
        closeDb();
        gateway.reset();
        device.reset();
        runtime.reset();
        dbtest::resetSaveLayer();
    }

    // Runs frames (the HTTP client moves on in them) until `done` or 10 s.
    template <class F>
    void runUntil(F done) {
        // Running out of time is not reported here; the caller has to check its condition again
        // afterwards.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) {
            runtime->runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void openDb(const TempDir& dir) {
        closeDb();
        database = std::make_unique<db::SqlDatabase>(dir.path() / "saves.sqlite", dbtest::schemaScript());
    }
    // Does nothing when no database is open, so openDb() and TearDown can call it without asking
    // first.
    void closeDb() {
        if (database) database->destroy();
        database.reset();
    }
    // Every row of every save table, as text, in a fixed order; without the password and the developer
    // saved games, which never leave the device.
    static std::vector<std::string> dump() {
        std::vector<std::string> out;
        for (const auto& t : CloudSaveMgr::TABLES()) {
            // Sorting by the first two columns makes the order independent of how rows were
            // stored, so equal tables give equal lists.
            auto rows = db::SqlDatabase::queryRows("SELECT * FROM " + db::ToolsSimpleTableSQL::quoteName(t) +
                                                   " ORDER BY 1, 2");
            for (const auto& r : *rows) {
                std::string line = t;
                for (const auto& c : r.fieldNames()) {
                    // rfind with position 0 tests for a prefix: "savedGame_dev1" is left out, but
                    // a column named just "savedGame" would stay.
                    if (c == CloudSaveMgr::PASSWORD_COLUMN || c.rfind("savedGame_dev", 0) == 0) continue;
                    // Null is written as a word of its own, so a null that comes back as an empty
                    // string shows as a difference.
                    line += "|" + c + "=" + (r.isNull(c) ? std::string("NULL") : r.getText(c));
                }
                out.push_back(line);
            }
        }
        return out;
    }

    test_support::GameServerProcess server;
    TempDir devDir{"galdrun-device"};
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<tools::system::DeviceIdProvider> device;
    std::shared_ptr<net::GatewayClient> gateway;
    std::shared_ptr<test_support::RecordingSaveUi> ui = std::make_shared<test_support::RecordingSaveUi>();
    std::unique_ptr<db::SqlDatabase> database;
};

TEST_F(ServerCopyTest, ASaveFromOneDatabaseRestoresIntoAnotherAlike) {
    TempDir a("galdrun-db-a"), b("galdrun-db-b");
    openDb(a);
    { net::DebugSaveTools tools; }
    // Both values must stay behind in database A. dump() skips their columns, so the end of the
    // test looks at them directly in B.
    db::SqlDatabase::query("UPDATE `slot` SET `player_pwd` = ?, `savedGame_dev1` = ? WHERE `id` = 0",
                           "local-secret", "20$dev$3$£{}");
    // Quotes, an apostrophe and a line break have to survive the JSON, the request and the SQL on
    // both sides.
    db::SqlDatabase::query("UPDATE `slot` SET `player_name` = ? WHERE `id` = 1",
                           "Ann \"the\" O'Hara\nof Line Two");
    auto before = dump();

    int thens = 0;
    CloudSaveMgr::gI().saveToServer([&] { ++thens; });
    runUntil([&] { return thens > 0; });
    ASSERT_EQ(thens, 1);
    EXPECT_TRUE(ui->failures.empty());

    // This closes A, so from here on the queries see only B, which lives in another directory and
    // holds nothing of A's saves.
    openDb(b);
    CloudSaveMgr::gI().restoreFromServer(true);
    runUntil([&] { return !ui->notices.empty(); });
    ASSERT_EQ(ui->notices.size(), 1u);
    EXPECT_EQ(ui->chooseSlots, 1);
    auto after = dump();
    // dump() leaves these columns out, so equal dumps would not reveal a developer save that had
    // travelled along. A had other text in savedGame_dev1, hence "{}" in B shows that it was not
    // sent.
    for (const char* dev : {"savedGame_dev0", "savedGame_dev1", "savedGame_dev2"}) {
        auto blank = db::SqlDatabase::queryColumn(std::string("SELECT `") + dev + "` FROM `slot`", dev);
        for (const auto& v : *blank)
            EXPECT_EQ(std::get<std::string>(v), "{}") << "developer saves stay on the device";
    }
    // Equal lists mean the same tables, the same number of rows and the same value in each column
    // that dump() keeps.
    EXPECT_EQ(after, before);
    auto pwd = db::SqlDatabase::queryValue("SELECT `player_pwd` FROM `slot` WHERE `id` = 0", "player_pwd");
    ASSERT_TRUE(pwd);
    EXPECT_TRUE(platform::sqlIsNull(*pwd)) << "the password never left database A";
}

TEST_F(ServerCopyTest, ASaveWithinTheSpamIntervalIsSkippedAndItsThenCalledOnce) {
    TempDir a("galdrun-db-a");
    openDb(a);
    int first = 0, second = 0;
    CloudSaveMgr::gI().saveToServer([&] { ++first; });
    runUntil([&] { return first > 0; });
    CloudSaveMgr::gI().saveToServer([&] { ++second; });
    // No frame has run since the call, so the function was called inside saveToServer() itself.
    EXPECT_EQ(second, 1) << "skipped: its then runs at once";
    // These frames give a second, late call of the function the chance to show up; the server must
    // also have counted only the first save.
    for (int i = 0; i < 20; ++i) runtime->runFrame();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(server.stats()["calls"]["Saveuser_saveToServer"], 1);
    int forced = 0;
    // The last argument sends the save even though the interval has not passed yet.
    CloudSaveMgr::gI().saveToServer([&] { ++forced; }, false, true);
    runUntil([&] { return forced > 0; });
    EXPECT_EQ(server.stats()["calls"]["Saveuser_saveToServer"], 2) << "skipping the delay sends it";
}

TEST_F(ServerCopyTest, AnInjected503GivesTheReportsAndTwoRetries) {
    // The fault hits the first two calls only. The third one, which is the second retry, gets the
    // real reply, so the server counts 3 calls and 2 reports.
    server.fault("503", "Test_testGameVersion", 2);
    json reply;
    bool got = false;
    gateway->call(
        "Test_testGameVersion",
        [&](const json& r) {
            reply = r;
            got = true;
        },
        json::array({123, "abc", "0.1"}));
    runUntil([&] { return got; });
    ASSERT_TRUE(got);
    EXPECT_EQ(reply["valueret"], 35);
    // Reports are requests of their own and may reach the server after the reply came back, so
    // they are waited for separately.
    runUntil([&] { return server.stats()["reports"] == 2; });
    auto stats = server.stats();
    EXPECT_EQ(stats["calls"]["Test_testGameVersion"], 3);
    EXPECT_EQ(stats["calls"][net::GatewayClient::REPORT_ACTION], 2);
    EXPECT_EQ(stats["reports"], 2);
}

TEST_F(ServerCopyTest, EmptyBodiesEndTheCallAndAPollReplyAfterDestroyIsIgnored) {
    server.fault("empty", "Test_ping");
    json reply;
    bool got = false;
    gateway->call("Test_ping", [&](const json& r) {
        reply = r;
        got = true;
    });
    runUntil([&] { return got; });
    EXPECT_EQ(reply["badReply"], "empty");

    // The delay of 300 ms keeps the poll open long enough to destroy it while its reply is still
    // on the way.
    server.fault("delay", "Test_ping", 1, 300);
    int calls = 0;
    net::PollingRequest::Options o;
    // With an interval of 1 ms the first poll goes out almost at once.
    o.intervalMs = 1;
    auto poll = net::PollingRequest::create(
        gateway, runtime->stagePtr(), "Test_ping", [&](const json&) { ++calls; }, o);
    // Progress and final replies share one counter, so a reply that slips through on either path
    // makes it non-zero.
    poll->onPollProgress = [&](const json&) { ++calls; };
    runUntil([&] { return poll->waiting(); });
    ASSERT_TRUE(poll->waiting());
    poll->destroy();
    // The callback count falls to 0 only once the reply has been handled. Without this wait, calls
    // == 0 could simply mean that nothing had arrived yet.
    runUntil([&] { return gateway->callbackCount() == 0; });
    EXPECT_EQ(gateway->callbackCount(), 0u) << "the reply came";
    EXPECT_EQ(calls, 0) << "and was ignored";
}

}  // namespace

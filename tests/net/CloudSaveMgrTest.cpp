// ctest-label: net
// The server copy of saves on the client side: what goes on the wire, which restores are refused and
// leave the saves as they were, the restore's summary and delay, the player's choices after a refused
// save, and the developer tools' dump.
#include <gtest/gtest.h>

#include "db/SqlDatabase.hpp"
#include "i18n/I18n.hpp"
#include "net/CloudSaveMgr.hpp"
#include "net/DebugSaveTools.hpp"
#include "net/GatewayClient.hpp"
#include "platform/runtime/FakeClock.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tests/support/DbTestSupport.hpp"
#include "tests/support/FakeGatewayTransport.hpp"
#include "tests/support/RecordingSaveUi.hpp"

using net::CloudSaveMgr;
using nlohmann::json;

namespace {

// Gives each test an empty SQLite database in a temporary folder and connects the one shared
// `CloudSaveMgr` to a fake transport and a recording UI. A test makes a call, reads the request
// from `transport->sent`, answers it by its index, then looks at what the UI recorded and what the
// database holds. Questions put to the player take their replies from `ui->answers`, which has to
// be filled before the call that asks.
class CloudSaveMgrTest : public ::testing::Test {
  protected:
    // The save layer is reset here as well as in `TearDown`, because the manager is a singleton
    // that outlives each fixture. The runtime, with its hand-moved clock, is set up before the
    // database.
    void SetUp() override {
        dbtest::resetSaveLayer();
        platform::Runtime::Options o;
        o.clock = clock;
        runtime = std::make_unique<platform::Runtime>(o);
        database = std::make_unique<db::SqlDatabase>(dir.path() / "saves.sqlite", dbtest::schemaScript());
        CloudSaveMgr::gI().setGateway(client);
        CloudSaveMgr::gI().setUi(ui);
    }
    // Undoes the setup in reverse: the database is destroyed and released while the runtime still
    // exists.
    void TearDown() override {
        database->destroy();
        database.reset();
        runtime.reset();
        dbtest::resetSaveLayer();
    }
    // The table name is joined into the SQL because a placeholder can stand for a value but not
    // for a table. Pass fixed names only. `std::get` throws if the count does not come back as an
    // integer.
    static std::int64_t count(const std::string& table) {
        return std::get<std::int64_t>(
            *db::SqlDatabase::queryValue("SELECT COUNT(*) AS n FROM `" + table + "`", "n"));
    }
    // Builds valid restore content from the rows now in the database, one `save_` key per table.
    // The tests copy it and spoil or change one detail, so a refusal can be put down to that
    // detail alone.
    json content() {
        json c = json::object();
        for (const auto& t : CloudSaveMgr::TABLES()) c["save_" + t] = CloudSaveMgr::wireRows(t, true);
        return c;
    }

    // Declared first so that it is destroyed last, after the objects that work on the file inside
    // it.
    TempDir dir{"galdrun-cloud"};
    std::shared_ptr<platform::FakeClock> clock = std::make_shared<platform::FakeClock>(1000000);
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<db::SqlDatabase> database;
    std::shared_ptr<test_support::FakeGatewayTransport> transport =
        std::make_shared<test_support::FakeGatewayTransport>();
    // The initializer reads `transport`, which therefore has to stay declared above it.
    std::shared_ptr<net::GatewayClient> client =
        std::make_shared<net::GatewayClient>(transport, "http://h/gateway.php", true);
    std::shared_ptr<test_support::RecordingSaveUi> ui = std::make_shared<test_support::RecordingSaveUi>();
};

TEST_F(CloudSaveMgrTest, TheWireCarriesEscapedTextsAndNeverThePassword) {
    db::SqlDatabase::query(
        "INSERT INTO `slot` (`id`, `player_name`, `player_pwd`, `savedGame_dev0`, `level`) VALUES (0, ?, ?, "
        "?, 4)",
        "say \"hi\"\nbye", "secret", "20$x");
    CloudSaveMgr::gI().checkServerBetter();
    ASSERT_EQ(transport->sent.size(), 1u);
    json p = transport->sent[0].params();
    EXPECT_EQ(p[0], json::array({"save_slot"}));
    // The second parameter is a list of tables, each a list of rows; this picks the first row of
    // the only table sent.
    const json& row = p[1][0][0];
    // On the wire a backslash stands before each quote and before the line break, and the line
    // break itself stays a real one.
    EXPECT_EQ(row["player_name"], "say \\\"hi\\\"\\\nbye");
    EXPECT_TRUE(row["player_pwd"].is_null());
    EXPECT_EQ(row["savedGame_dev0"], "20$x") << "the check sends the developer saves as they are";
    // Integers travel as text, so the 4 stored in the database arrives as "4".
    EXPECT_EQ(row["level"], "4");
    // Searches the raw field as well, which would also find the password under another key or
    // inside another value.
    EXPECT_EQ(transport->sent[0].field("params")->find("secret"), std::string::npos);
    EXPECT_TRUE(ui->waitOpen);
    transport->replyJson(0, {{"success", true}, {"localOK", true}});
    EXPECT_FALSE(ui->waitOpen);
    // When the server answers that the local saves are fine, the check ends there and sends
    // nothing more.
    EXPECT_EQ(transport->sent.size(), 1u);

    CloudSaveMgr::gI().saveToServer(nullptr);
    json s = transport->sent[1].params();
    EXPECT_EQ(s[0], CloudSaveMgr::tableKeys());
    // A full save replaces the developer saves with an empty object, unlike the check above, which
    // sent "20$x" unchanged.
    EXPECT_EQ(s[1][4][0]["savedGame_dev0"], "{}");
    // The last parameter is the force flag; a first attempt leaves it false so that the server can
    // refuse.
    EXPECT_EQ(s.back(), false);
}

TEST_F(CloudSaveMgrTest, RestoresThatAreNotOursAreRefusedAndChangeNothing) {
    { net::DebugSaveTools tools; }
    // Counted after the tools have loaded the test save, so there are rows to lose: a restore that
    // emptied the tables before refusing the content would show up in these counts.
    const std::int64_t items = count("item");
    json good = content();
    struct Case {
        std::string what;
        json reply;
    };
    json four = good;
    four.erase("save_options");
    json six = good;
    six["save_other"] = json::array();
    json foreignColumn = good;
    foreignColumn["save_slot"][0]["is_admin"] = "1";
    // The bad value sits in the last of the three slots, behind two valid ones, so a restore that
    // wrote row by row and stopped there would leave fewer than 3 slots.
    json badInteger = good;
    badInteger["save_slot"][2]["level"] = "1; DROP TABLE slot";
    const std::vector<Case> cases = {
        {"four tables", {{"success", true}, {"content", four}}},
        {"a sixth table", {{"success", true}, {"content", six}}},
        {"a failure", {{"success", false}, {"content", good}}},
        {"a column of no table", {{"success", true}, {"content", foreignColumn}}},
        {"text in an integer column", {{"success", true}, {"content", badInteger}}}};
    ui->answers = {true};
    // Each pass answers the request it has just sent, and the failure count has to grow by exactly
    // one, so no case can be refused silently or reported twice.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        CloudSaveMgr::gI().restoreFromServer(true);
        transport->replyJson(transport->sent.size() - 1, cases[i].reply);
        EXPECT_EQ(ui->failures.size(), i + 1) << cases[i].what;
        EXPECT_EQ(ui->failures.back(), "_RESTORE_SAVED_GAMES_FAILED");
        EXPECT_EQ(count("item"), items) << cases[i].what;
        EXPECT_EQ(count("slot"), 3) << cases[i].what;
    }
    // No refused restore may get as far as asking the player to choose a slot.
    EXPECT_EQ(ui->chooseSlots, 0);
}

TEST_F(CloudSaveMgrTest, ARestoreKeepsTheLocalPasswordAndStoresValuesAsTheyCame) {
    { net::DebugSaveTools tools; }
    // The password is left out of what is sent, so the content built below cannot bring it back;
    // "mine" survives only if the restore takes it from the local row.
    db::SqlDatabase::query("UPDATE `slot` SET `player_pwd` = 'mine' WHERE `id` = 1");
    json c = content();
    c["save_slot"][1]["player_name"] = "O'Hara";
    c["save_slot"][1]["did"] = "3f2a9c41";
    // A JSON number this time, where the wire normally carries text; it has to end up as an
    // integer in the database, or the `std::get` below throws.
    c["save_common_allslots"][0]["axes"] = 77;
    // Called directly, so the content is written without a request or a question to the player.
    ASSERT_TRUE(CloudSaveMgr::writeRestoredContent(c));
    auto row = db::SqlDatabase::queryFirstRow("SELECT * FROM `slot` WHERE `id` = 1");
    EXPECT_EQ(row->getText("player_name"), "O'Hara");
    EXPECT_EQ(row->getText("player_pwd"), "mine");
    EXPECT_EQ(
        std::get<std::int64_t>(*db::SqlDatabase::queryValue("SELECT axes FROM common_allslots", "axes")), 77);
}

TEST_F(CloudSaveMgrTest, TheRestoreSummaryAndItsDelay) {
    auto slot = [](std::int64_t map, std::int64_t level, json name) {
        return json{
            {"map_reached", std::to_string(map)}, {"level", std::to_string(level)}, {"player_name", name}};
    };
    // The map shown is one less than `map_reached`: 17 gives "16 (bonus)" and 32 gives "31
    // (boss)". Slot numbers count from 1. A null name drops the name and its dash, and the last
    // slot, with map 0 and the text "null" as its name, reads as empty.
    json c = {{"save_common_allslots", json::array({{{"axes", "120"}}})},
              {"save_slot", json::array({slot(17, 5, "Ann"), slot(32, 9, nullptr), slot(0, 1, "null")})}};
    auto tr = [](const char* k) { return i18n::I18n::tr(k); };
    std::string expected = "120 " + tr("_AXES") + "\n" + tr("_SLOT") + " 1 : Ann - " + tr("_LEVEL") +
                           " 5 - " + tr("_MAP") + " 16 (bonus)\n" + tr("_SLOT") + " 2 : " + tr("_LEVEL") +
                           " 9 - " + tr("_MAP") + " 31 (boss)\n" + tr("_SLOT") + " 3 : " + tr("_EMPTY");
    EXPECT_EQ(CloudSaveMgr::gI().restoreSummary(c), expected);
    // One step further, at 33, the summary shows the "max" text in place of a map number.
    c["save_slot"][1] = slot(33, 9, "B");
    EXPECT_NE(CloudSaveMgr::gI().restoreSummary(c).find("B - " + tr("_LEVEL") + " 9 - " + tr("_MAP") + " : " +
                                                        tr("_MAX")),
              std::string::npos);

    ui->answers = {false};
    CloudSaveMgr::gI().restoreFromServer(false);
    transport->replyJson(0, {{"success", false}});
    // Ten seconds after the first request the notice says 50 more, which makes the wait 60
    // seconds. It counts even though the first restore failed, and the second call sends nothing.
    clock->advance(10000);
    CloudSaveMgr::gI().restoreFromServer(false);
    EXPECT_EQ(transport->sent.size(), 1u);
    ASSERT_EQ(ui->notices.size(), 1u);
    EXPECT_EQ(ui->notices[0], i18n::I18n::replaceFirst(tr("_RESTORE_SAVED_GAMES_SPAM"), "$X", "50"));
}

TEST_F(CloudSaveMgrTest, ARefusedSaveAsksTheSlotsAndFollowsThePlayersChoice) {
    // The key "1" counts from 0, so the question names slot 2; the 4000 that comes with it is
    // shown as level 5.
    json refused = {{"success", true}, {"saveDone", false}, {"olderSlots", {{"1", 4000}}}};
    // Keep local, then confirm: the copy is sent again, forced.
    ui->answers = {false, true};
    int thens = 0;
    // `thens` counts the runs of the continuation, the step that lets the game go on after a save.
    // The count carries through the whole test, so each later check includes the runs before it.
    CloudSaveMgr::gI().saveToServer([&] { ++thens; });
    transport->replyJson(0, refused);
    ASSERT_EQ(ui->questions.size(), 2u);
    EXPECT_NE(ui->questions[0].text.find(i18n::I18n::tr("_SLOT") + " 2 - " + i18n::I18n::tr("_LEVEL") + " 5"),
              std::string::npos);
    ASSERT_EQ(transport->sent.size(), 2u);
    EXPECT_EQ(transport->sent[1].params().back(), true);
    transport->replyJson(1, {{"success", true}, {"saveDone", true}});
    EXPECT_EQ(thens, 1);

    // Keep local, then cancel: no second call, then once.
    ui->answers = {false, false};
    CloudSaveMgr::gI().saveToServer([&] { ++thens; }, true);
    transport->replyJson(2, refused);
    EXPECT_EQ(transport->sent.size(), 3u);
    EXPECT_EQ(thens, 2);

    // Keep the server's copy: then never runs, the slot choice and the restore follow.
    ui->answers = {true};
    CloudSaveMgr::gI().saveToServer([&] { ++thens; }, true);
    transport->replyJson(3, refused);
    EXPECT_EQ(thens, 2);
    EXPECT_EQ(ui->chooseSlots, 1);
    // Four saves, one of them forced, and now the restore request, which follows without any
    // further call from the test.
    ASSERT_EQ(transport->sent.size(), 5u);
    EXPECT_EQ(transport->sent[4].action(), "Saveuser_restoreFromServer");
    EXPECT_FALSE(CloudSaveMgr::gI().savePending());

    // A failed save shows its notice and lets the game go on.
    CloudSaveMgr::gI().saveToServer([&] { ++thens; }, true);
    // Index 5 is the new save; the restore request at index 4 is left unanswered.
    transport->fail(5);
    EXPECT_EQ(ui->failures.back(), "_ONLINE_SAVE_FAILED");
    EXPECT_EQ(thens, 3);
}

TEST_F(CloudSaveMgrTest, TheDeveloperToolsLoadTheTestSaveAndDumpItWithoutPassword) {
    // A row that is not in the test save: it has to be gone afterwards, which shows that loading
    // replaces the tables and does not add to them.
    db::SqlDatabase::query("INSERT INTO `item` (`id`, `game_id`, `classname`) VALUES (900, 0, 'x')");
    net::DebugSaveTools tools(client, ui);
    // Only one instance may exist at a time, and `tools` is still alive here. The other tests keep
    // theirs in a small block so that it is gone at once.
    EXPECT_THROW(net::DebugSaveTools(), std::logic_error);
    EXPECT_EQ(count("options") + count("item") + count("skills") + count("common_allslots") + count("slot"),
              31);
    EXPECT_EQ(count("item"), 23);
    EXPECT_FALSE(db::SqlDatabase::queryFirstRow("SELECT * FROM `item` WHERE `id` = 900"));

    db::SqlDatabase::query("UPDATE `slot` SET `player_name` = ?, `player_pwd` = ? WHERE `id` = 0", "a\"b",
                           "pw-123");
    tools.mailAllTables();
    ASSERT_EQ(transport->sent.size(), 1u);
    std::string sent = transport->sent[0].params()[0];
    // The text is escaped twice. The quote in the name first becomes a backslash and a quote; the
    // second pass escapes both of these, which makes three backslashes and the quote.
    EXPECT_NE(sent.find("a\\\\\\\"b"), std::string::npos) << "three backslashes before the quote";
    EXPECT_EQ(sent.find("pw-123"), std::string::npos);
    // `rfind` with position 0 can only match at the very start, so this checks how the dump
    // begins. The quote that opens the statement is escaped once, being part of the outer layer
    // only.
    EXPECT_EQ(sent.rfind("lstr.push(\\\"INSERT OR REPLACE INTO", 0), 0u);
    transport->replyJson(0, {{"success", true}});
    EXPECT_EQ(ui->notices.back(), "envoi mail ok");

    // With no rows left, reading again has to give an empty text, with nothing kept from the dump
    // mailed before.
    CloudSaveMgr::emptyAllTables();
    tools.readAllTables();
    EXPECT_EQ(tools.mailText(), "");
}

}  // namespace

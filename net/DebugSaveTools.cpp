/*
 * Fills the save tables with a fixed test save, carries the tables through memory for the
 * conversion to the encrypted database, and mails them as SQL statements. Constructing the object
 * empties the tables and loads the test save at once. The shared state is arrs_: readAllTables()
 * fills it, and writeAllTables() and mailText() work from it, so without a read before them they
 * have no rows to handle. Its entries follow the order of dbs(), so the index links a list of rows
 * to its table name.
 */
#include "net/DebugSaveTools.hpp"

#include "db/ASlotRow.hpp"
#include "db/MigratingSqlDatabase.hpp"
#include "db/SqlDatabase.hpp"
#include "db/ToolsSimpleTableSQL.hpp"
#include "net/CloudSaveMgr.hpp"
#include "net/ServerResult.hpp"
#include "platform/events/ErrorLog.hpp"
#include "tools/Assert.hpp"
#include "tools/TextTools.hpp"

#include <stdexcept>

namespace net {

namespace {

// A plain record from (column, value) pairs, in that order.
db::SqlRecord rowOf(std::initializer_list<std::pair<const char*, platform::SqlValue>> values) {
    db::SqlRecord r;
    for (const auto& [name, v] : values) r.set(name, v);
    return r;
}

std::string slashed(const std::string& s) {
    return tools::TextTools::stringToSlashedPHPString(s).value_or("");
}

}  // namespace

const std::vector<std::string>& DebugSaveTools::dbs() {
    return CloudSaveMgr::TABLES();
}

const std::vector<DebugSaveTools::TestRow>& DebugSaveTools::testSave() {
    // The lambda builds the rows on the first call and later calls share them: 1 options, 23 item,
    // 3 skills, 1 common_allslots and 3 slot rows make 31.
    static const std::vector<TestRow> rows = [] {
        using V = platform::SqlValue;
        std::vector<TestRow> out;
        out.push_back(
            {"options", rowOf({{"key", V(std::string("dbVersion"))}, {"value", V(std::string("5"))}})});
        // 23 items: per slot a full bag and the three characters' pieces; slot 2 has a short bag.
        const char* classes[] = {"com.quorl.brast.equip::EquipItemSword",
                                 "com.quorl.brast.equip::EquipItemBow",
                                 "com.quorl.brast.equip::EquipItemStaff"};
        // The arrays kinds and containers share an index with classes, so the three must keep the
        // same order: index 1 is the bow, worn by the Archer.
        const char* kinds[] = {"Sword", "Bow", "Staff"};
        const char* containers[] = {"Footman", "Archer", "Mage"};
        // The id is not reset between slots: slot 0 has items 1 to 8, slot 1 has 9 to 16 and slot
        // 2 has 17 to 23.
        std::int64_t id = 1;
        for (int slot = 0; slot < 3; ++slot) {
            int count = slot < 2 ? 8 : 7;
            for (int k = 0; k < count; ++k, ++id) {
                int kind = k % 3;
                // The first three pieces are one of each kind and are worn, with posInBag -1. The
                // others fill the bag from position 0: k = 3 gives 0 and k = 7 gives 4, so slots 0
                // and 1 have five bag items and slot 2 has four.
                bool worn = k < 3;
                std::int64_t level = 2 + slot * 4 + k;
                out.push_back(
                    {"item",
                     rowOf({{"id", V(id)},
                            {"game_id", V(std::int64_t(slot))},
                            {"name_ids", V(std::string("_ITEM_") + kinds[kind] + "_" + std::to_string(k))},
                            {"classname", V(std::string(classes[kind]))},
                            {"level", V(level)},
                            {"quality", V(std::int64_t(k % 4))},
                            {"container", V(std::string(worn ? containers[kind] : "bag"))},
                            {"icon_classname",
                             V(std::string("com.quorl.brast.parseid.gui.IconItem_") + kinds[kind] + "1")},
                            {"posInBag", V(std::int64_t(worn ? -1 : k - 3))},
                            {"stat_dmgPct", V(std::int64_t(3 + k))},
                            {"stat_atkSpeedPct", V(std::int64_t(k % 5))},
                            {"stat_rangePct", V(std::int64_t(2 * (k % 3)))},
                            {"stat_critPoints", V(std::int64_t(k % 4))},
                            {"stat_critDmgPct", V(std::int64_t(5 * (k % 2)))},
                            {"stat_dotDmgAbs", V(std::int64_t(0))},
                            {"stat_addSlowEffect", V(std::int64_t(0))},
                            {"stat_addStunEffect", V(std::int64_t(0))},
                            {"stat_addSplashDmgEffect", V(std::int64_t(0))},
                            {"ilevel", V(level)},
                            {"genKey", V(std::string(""))}})});
            }
        }
        for (int slot = 0; slot < 3; ++slot) {
            out.push_back({"skills", rowOf({{"game_id", V(std::int64_t(slot))},
                                            {"pointsLeft", V(std::int64_t(slot))},
                                            {"pointsTotal", V(std::int64_t(6 + 4 * slot))},
                                            {"specFootman", V(std::int64_t(1))},
                                            {"specArcher", V(std::int64_t(1 + slot))},
                                            {"criticalChance", V(std::int64_t(2))},
                                            {"startGold", V(std::int64_t(1 + slot))}})});
        }
        out.push_back(
            {"common_allslots", rowOf({{"id", V(std::int64_t(1))}, {"axes", V(std::int64_t(1250))}})});
        const char* names[] = {"Tester", "Second", ""};
        const std::int64_t maps[] = {17, 9, 0};
        const std::int64_t xp[] = {48000, 9000, 0};
        for (int slot = 0; slot < 3; ++slot) {
            // Slots 0 and 1 look played, at levels 12 and 7. Slot 2 looks unused, with level 1, no
            // experience and no name, so the empty third name is never read. Of the three, slot 0
            // alone holds a saved game.
            bool played = slot < 2;
            out.push_back(
                {"slot", rowOf({{"id", V(std::int64_t(slot))},
                                {"map_reached", V(maps[slot])},
                                {"level", V(std::int64_t(played ? 12 - 5 * slot : 1))},
                                {"xpTotal", V(xp[slot])},
                                {"xpBonus0Qty", V(std::int64_t(played ? 2 : 0))},
                                {"xpBonus1Qty", V(std::int64_t(played ? 1 : 0))},
                                {"xpBonus2Qty", V(std::int64_t(0))},
                                {"player_name", played ? V(std::string(names[slot])) : V()},
                                {"player_pwd", V()},
                                {"maps_done", V(std::string(played ? "{\"Map_1\":2,\"Map_2\":1}" : "{}"))},
                                {"monstersKilled", V(std::string(played ? "{\"Skeleton\":140}" : "{}"))},
                                {"savedGame",
                                 slot == 0 ? V(std::string("20$Map_3$4$0$350$0$0$2$0$1767225600$£{}")) : V()},
                                {"show_tooltips", V(std::int64_t(1))},
                                {"savedGame_dev0", V()},
                                {"savedGame_dev1", V()},
                                {"savedGame_dev2", V()},
                                {"cItemLives", V(std::int64_t(played ? 2 : 0))},
                                {"cItemGold", V(std::int64_t(played ? 1 : 0))},
                                {"cItemPath", V(std::int64_t(10))},
                                {"cItemResetSpells", V(std::int64_t(0))},
                                {"cItemBomb", V(std::int64_t(played ? 3 : 0))},
                                {"free_showpaths", V(std::string("{}"))}})});
        }
        return out;
    }();
    return rows;
}

DebugSaveTools::DebugSaveTools(std::shared_ptr<AGatewayClient> gateway, std::shared_ptr<CloudSaveUi> ui)
    : gateway_(std::move(gateway)), ui_(std::move(ui)) {
    // The check comes before instance_ is touched, so a refused second object leaves the first one
    // in place.
    if (instance_) throw std::logic_error("singleton");
    instance_ = this;
    loadTestSave();
}

DebugSaveTools::~DebugSaveTools() {
    if (instance_ == this) instance_ = nullptr;
}

bool DebugSaveTools::isConversionAvailable() {
    // The conversion needs an instance, as the rows pass through that object's arrs_.
    return instance_ && db::MigratingSqlDatabase::isPlainMigratable();
}

void DebugSaveTools::onConvertBD() {
    if (instance_) instance_->convertToEncrypted();
}

void DebugSaveTools::convertToEncrypted() {
    // The first callback fills arrs_ and the second saves from it, so the rows live in memory in
    // between and the second depends on the first having run.
    db::MigratingSqlDatabase::migrateToEncrypted([this] { readAllTables(); }, [this] { writeAllTables(); });
}

void DebugSaveTools::loadTestSave() {
    // Emptying first keeps rows of the former save from mixing with the test rows, whose ids are
    // fixed.
    CloudSaveMgr::emptyAllTables();
    for (const auto& r : testSave()) {
        auto result = db::ToolsSimpleTableSQL::save(r.row, r.table, r.row.fieldNames(), true);
        if (!result.complete)
            tools::Assert::raise("DebugSaveTools::loadTestSave the insert returned an unexpected result", 2);
    }
}

void DebugSaveTools::readAllTables() {
    arrs_.clear();
    for (const auto& t : dbs()) {
        auto rows = db::SqlDatabase::queryRows("SELECT * FROM " + db::ToolsSimpleTableSQL::quoteName(t));
        // A failed query adds an empty list instead of being skipped; otherwise the later tables
        // would move up one index and be written under the wrong name.
        arrs_.push_back(rows ? std::move(*rows) : std::vector<db::SqlRecord>{});
    }
}

void DebugSaveTools::writeAllTables() {
    // The second bound covers arrs_ being empty or shorter than dbs(), as before the first read.
    // The tables are not emptied here.
    for (std::size_t i = 0; i < dbs().size() && i < arrs_.size(); ++i)
        for (const auto& row : arrs_[i]) db::ToolsSimpleTableSQL::save(row, dbs()[i], row.fieldNames(), true);
}

std::string DebugSaveTools::mailText() const {
    std::string text;
    for (std::size_t i = 0; i < dbs().size() && i < arrs_.size(); ++i) {
        // Each row is copied, since the password is blanked in the copy and arrs_ must keep the
        // real value for writeAllTables().
        for (db::SqlRecord row : arrs_[i]) {
            if (dbs()[i] == db::ASlotRow::TABLE && row.has(CloudSaveMgr::PASSWORD_COLUMN))
                row.set(CloudSaveMgr::PASSWORD_COLUMN, platform::SqlValue());
            std::string stmt =
                db::ToolsSimpleTableSQL::getSaveSqlString(row, dbs()[i], row.fieldNames(), true);
            // One line per row, with the statement's closing semicolon inside the quotes. The
            // statement is slashed twice here, and mailAllTables() slashes the whole text once
            // more.
            text += "lstr.push(\"" + slashed(slashed(stmt)) + ";\");\n";
        }
    }
    return text;
}

void DebugSaveTools::mailAllTables() {
    auto show = [this](const std::string& text) {
        if (ui_)
            ui_->notice(text);
        else
            platform::ErrorLog::report("DebugSaveTools::mailAllTables", text);
    };
    if (!gateway_) {
        show("pb envoi mail, no connection");
        return;
    }
    // mailText() formats what arrs_ holds, so a fresh read must come first or old rows would be
    // mailed.
    readAllTables();
    gateway_->call(
        MAIL_ACTION,
        [show](const nlohmann::json& reply) {
            // HttpGatewayClient passes a null reply after a network error, so this case is told
            // apart from a reply that is not a success.
            if (reply.is_null())
                show("pb envoi mail, pData null");
            else if (!ServerResult::isSuccess(reply))
                show("pb envoi mail, pData pas ok");
            else
                show("envoi mail ok");
        },
        nlohmann::json::array({slashed(mailText())}));
}

}  // namespace net

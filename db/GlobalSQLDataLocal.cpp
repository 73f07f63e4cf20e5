#include "db/GlobalSQLDataLocal.hpp"

#include "db/DbAssert.hpp"
#include "db/SaveContext.hpp"
#include "db/SaveSlotSQL.hpp"
#include "db/SqlDatabase.hpp"
#include "platform/events/ErrorLog.hpp"

namespace db {

GlobalSQLData& GlobalSQLDataLocal::create() {
    auto& o = owned();
    if (gI()) throw std::logic_error("singleton");
    o = std::make_unique<GlobalSQLDataLocal>();
    return *o;
}

std::unique_ptr<ASaveSlotSQL> GlobalSQLDataLocal::makeSlot(int gameId) {
    return std::make_unique<SaveSlotSQL>(gameId);
}

bool GlobalSQLDataLocal::setSavedGame(const std::optional<std::string>& text) {
    int cur = SaveContext::currentSlot();
    try {
        auto r = SqlDatabase::query("UPDATE `slot` SET `savedGame` = ? WHERE `id` = ?", text, cur);
        if (r.complete && r.changes == 1) return true;
    } catch (const std::exception& e) {
        platform::ErrorLog::report("GlobalSQLDataLocal::setSavedGame", e.what());
    }
    DbAssert::raise("GlobalSQLDataLocal::setSavedGame unexpected result for slot " + std::to_string(cur));
    return false;
}

bool GlobalSQLDataLocal::setSavedGameDev(const std::optional<std::string>& text) {
    auto* slot = currentSlot();
    if (!slot) {
        DbAssert::raise("GlobalSQLDataLocal::setSavedGameDev no slot in play", 1);
        return false;
    }
    int next = slot->currentSlotSaveDev + 1;
    if (next >= NB_DEV_SAVES || next < 0) next = 0;
    slot->currentSlotSaveDev = next;
    static const char* columns[NB_DEV_SAVES] = {"savedGame_dev0", "savedGame_dev1", "savedGame_dev2"};
    try {
        auto r = SqlDatabase::query(
            std::string("UPDATE `slot` SET `") + columns[next] + "` = ? WHERE `id` = ?", text, slot->game_id);
        if (r.complete && r.changes == 1) return true;
    } catch (const std::exception& e) {
        platform::ErrorLog::report("GlobalSQLDataLocal::setSavedGameDev", e.what());
    }
    DbAssert::raise("GlobalSQLDataLocal::setSavedGameDev unexpected result for slot " +
                    std::to_string(slot->game_id));
    return false;
}

std::optional<SqlRecord> GlobalSQLDataLocal::getCurrentSlotRowDev() {
    if (!isDeveloperBuild()) return std::nullopt;
    return SqlDatabase::queryFirstRow("SELECT * FROM `slot` WHERE `id` = ?", SaveContext::currentSlot());
}

}  // namespace db

/*
 * Writes saved-game texts straight into the row of the slot in play, one column per call, outside
 * the combined save of the base class. A write counts as done only when it completes and changes
 * exactly one row; otherwise it is reported through failSave and the caller gets false. Developer
 * copies rotate over three columns, and the slot object remembers the last one used.
 */
#include "db/GlobalSQLDataLocal.hpp"

#include "db/DbAssert.hpp"
#include "db/SaveContext.hpp"
#include "db/SaveSlotSQL.hpp"
#include "db/SqlDatabase.hpp"

namespace db {

GlobalSQLData& GlobalSQLDataLocal::create() {
    auto& o = owned();
    // The base constructor registers any instance, so this also catches one that is not held by
    // owned().
    if (gI()) throw std::logic_error("singleton");
    o = std::make_unique<GlobalSQLDataLocal>();
    return *o;
}

std::unique_ptr<ASaveSlotSQL> GlobalSQLDataLocal::makeSlot(int gameId) {
    return std::make_unique<SaveSlotSQL>(gameId);
}

bool GlobalSQLDataLocal::setSavedGame(const std::optional<std::string>& text) {
    int cur = SaveContext::currentSlot();
    std::string error = "unexpected result";
    try {
        auto r = SqlDatabase::query("UPDATE `slot` SET `savedGame` = ? WHERE `id` = ?", text, cur);
        // An UPDATE for an id without a row completes normally with 0 changes; the count turns
        // that into a failure.
        if (r.complete && r.changes == 1) return true;
    } catch (const std::exception& e) {
        error = e.what();
    }
    SaveSlotSQL::failSave(
        cur, "GlobalSQLDataLocal::setSavedGame failed for slot " + std::to_string(cur) + ": " + error,
        DbAssert::kDefaultLevel);
    return false;
}

bool GlobalSQLDataLocal::setSavedGameDev(const std::optional<std::string>& text) {
    auto* slot = currentSlot();
    if (!slot) {
        DbAssert::raise("GlobalSQLDataLocal::setSavedGameDev no slot in play", 1);
        return false;
    }
    const int previous = slot->currentSlotSaveDev;
    int next = previous + 1;
    // Keeps the index inside the column array below: after 2 comes 3, which wraps to 0, and a
    // previous value of -1 also leads to 0.
    if (next >= NB_DEV_SAVES || next < 0) next = 0;
    slot->currentSlotSaveDev = next;
    static const char* columns[NB_DEV_SAVES] = {"savedGame_dev0", "savedGame_dev1", "savedGame_dev2"};
    std::string error = "unexpected result";
    try {
        // A column name cannot be bound as a parameter, so it is taken from the fixed list; the
        // text and the id are bound.
        auto r = SqlDatabase::query(
            std::string("UPDATE `slot` SET `") + columns[next] + "` = ? WHERE `id` = ?", text, slot->game_id);
        if (r.complete && r.changes == 1) return true;
    } catch (const std::exception& e) {
        error = e.what();
    }
    slot->currentSlotSaveDev = previous;  // the copy that was not written is tried again next time
    SaveSlotSQL::failSave(
        slot->game_id,
        "GlobalSQLDataLocal::setSavedGameDev failed for slot " + std::to_string(slot->game_id) + ": " + error,
        DbAssert::kDefaultLevel);
    return false;
}

std::optional<SqlRecord> GlobalSQLDataLocal::getCurrentSlotRowDev() {
    if (!isDeveloperBuild()) return std::nullopt;
    return SqlDatabase::queryFirstRow("SELECT * FROM `slot` WHERE `id` = ?", SaveContext::currentSlot());
}

}  // namespace db

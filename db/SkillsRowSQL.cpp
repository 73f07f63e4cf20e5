/*
 * Reads, deletes and writes the one skills row of a slot.
 */
#include "db/SkillsRowSQL.hpp"

#include "db/DbAssert.hpp"
#include "db/SqlDatabase.hpp"
#include "db/ToolsSimpleTableSQL.hpp"

namespace db {

std::optional<SkillsRowSQL> SkillsRowSQL::load(std::int64_t gameId) {
    auto row = SqlDatabase::queryFirstRow<SkillsRowSQL>("SELECT * FROM `skills` WHERE `game_id` = ?", gameId);
    if (!row) {
        // A missing row is replaced in memory only, nothing being inserted. An empty result
        // therefore means that the check failed, not that the slot has no row.
        row.emplace();
        row->set("game_id", gameId);
    }
    if (!row->isValid()) return std::nullopt;
    return row;
}

platform::SqlResult SkillsRowSQL::eraseSlotSkills(std::int64_t gameId) {
    auto r = SqlDatabase::query("DELETE FROM `skills` WHERE `game_id` = ?", gameId);
    if (!r.complete)
        DbAssert::raise("SkillsRowSQL::eraseSlotSkills unexpected result for slot " + std::to_string(gameId));
    return r;
}

platform::SqlResult SkillsRowSQL::save() const {
    return ToolsSimpleTableSQL::save(*this, TABLE, COLUMNS());
}

}  // namespace db

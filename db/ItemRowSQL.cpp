/*
 * Loads the items of one slot and rewrites them as a whole. Loading turns each row into an item
 * and keeps the rows that pass their checks; saving deletes the slot's rows and inserts the items
 * of the current player in chunks. Both ways pass each id they meet to raiseMaxItemId.
 */
#include "db/ItemRowSQL.hpp"

#include "db/DbAssert.hpp"
#include "db/SqlDatabase.hpp"
#include "platform/events/ErrorLog.hpp"

namespace db {

std::vector<ItemRowSQL> ItemRowSQL::loadSlotItems(std::int64_t gameId) {
    std::vector<ItemRowSQL> kept;
    auto rows = SqlDatabase::queryRows<ItemRowSQL>("SELECT * FROM `item` WHERE `game_id` = ?", gameId);
    if (!rows) return kept;
    for (auto& row : *rows) {
        // Comes before the checks, so the id of a dropped row counts too; that row stays in the
        // table until the slot's items are erased.
        raiseMaxItemId(row.getInt("id"));
        // Tested before createItem, because an item places itself in the player's equipment when
        // it is made.
        if (!row.containerIsKnown()) {
            platform::ErrorLog::report("ItemRowSQL::loadSlotItems",
                                       "item " + std::to_string(row.getInt("id")) + " of slot " +
                                           std::to_string(gameId) + " dropped: unknown container");
            row.isValid();  // reports it as a developer assertion
            continue;
        }
        bool made = row.createItem();
        if (!made || !row.isValid()) {
            platform::ErrorLog::report("ItemRowSQL::loadSlotItems",
                                       "item " + std::to_string(row.getInt("id")) + " of slot " +
                                           std::to_string(gameId) + " dropped: it fails its check");
            // The item may exist although the check failed, and it has then already placed itself,
            // so it is destroyed before the pointer is released.
            if (row.item) row.item->destroy();
            row.item.reset();
            continue;
        }
        kept.push_back(std::move(row));
    }
    return kept;
}

platform::SqlResult ItemRowSQL::eraseSlotItems(std::int64_t gameId) {
    auto r = SqlDatabase::query("DELETE FROM `item` WHERE `game_id` = ?", gameId);
    if (!r.complete)
        DbAssert::raise("ItemRowSQL::eraseSlotItems unexpected result for slot " + std::to_string(gameId));
    return r;
}

ToolsSimpleTableSQL::Statement ItemRowSQL::getSaveString(bool first) const {
    raiseMaxItemId(getInt("id"));
    return first ? ToolsSimpleTableSQL::unionStart(*this, TABLE, COLUMNS())
                 : ToolsSimpleTableSQL::unionContinue(*this, COLUMNS());
}

void ItemRowSQL::saveSlotItems(std::int64_t gameId) {
    eraseSlotItems(gameId);
    auto rows = fromPlayerItems<ItemRowSQL>();
    // With 20 columns a full chunk has 45 * 20 = 900 values; 22 columns would still fit under 999,
    // 23 would not. 100 items make statements of 45, 45 and 10 rows, and an empty list runs none.
    for (std::size_t start = 0; start < rows.size(); start += SQL_CHUNK) {
        ToolsSimpleTableSQL::Statement st;
        for (std::size_t i = start; i < rows.size() && i < start + SQL_CHUNK; ++i) {
            // Set before getSaveString reads the row, so the item goes to the slot being saved.
            rows[i].set("game_id", gameId);
            // Compared with start and not with 0, because every chunk is a statement of its own
            // and needs its own beginning.
            st.append(rows[i].getSaveString(i == start));
        }
        auto r = SqlDatabase::queryWith(st.sql, st.values);
        // Thrown so that the caller can roll back the deletion along with the inserts.
        if (!r.complete) throw std::runtime_error("ItemRowSQL::saveSlotItems unfinished insert");
    }
}

}  // namespace db

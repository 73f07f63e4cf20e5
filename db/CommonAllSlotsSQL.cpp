/*
 * Loads and writes the row with id 1, shared by all slots, and announces a finished write on the
 * global event bus.
 */
#include "db/CommonAllSlotsSQL.hpp"

#include "db/GlobalSQLData.hpp"
#include "db/SqlDatabase.hpp"
#include "db/ToolsSimpleTableSQL.hpp"
#include "platform/events/Event.hpp"
#include "tools/GlobalEventBus.hpp"

namespace db {

std::optional<CommonAllSlotsSQL> CommonAllSlotsSQL::load() {
    auto row =
        SqlDatabase::queryFirstRow<CommonAllSlotsSQL>("SELECT * FROM `common_allslots` WHERE `id` = ?", 1);
    // An empty table is no error: a default row steps in and passes through the same check as a
    // stored one.
    if (!row) row.emplace();
    if (!row->isValid()) return std::nullopt;
    return row;
}

platform::SqlResult CommonAllSlotsSQL::save(bool notify) const {
    auto r = ToolsSimpleTableSQL::save(*this, TABLE, COLUMNS(), true);
    // An unfinished write, or one that throws, sends no event.
    if (notify && r.complete) notifyAxesChanged();
    return r;
}

void CommonAllSlotsSQL::notifyAxesChanged() {
    tools::GlobalEventBus::gI()->dispatchEvent(platform::Event(GlobalSQLData::ON_SAVED_AXES_CHANGE));
}

}  // namespace db

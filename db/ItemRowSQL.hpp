#pragma once
// The statements of the table `item`.
#include <cstdint>
#include <vector>

#include "db/AItemRow.hpp"
#include "db/ToolsSimpleTableSQL.hpp"
#include "platform/sql/SqlResult.hpp"

namespace db {

class ItemRowSQL : public AItemRow {
  public:
    // The slot's valid rows, each with its item (which has placed itself in the current player's
    // equipment). Rows that fail their check are reported and dropped, their items destroyed.
    static std::vector<ItemRowSQL> loadSlotItems(std::int64_t gameId);
    static platform::SqlResult eraseSlotItems(std::int64_t gameId);
    // Deletes the slot's rows, then writes all items of the current player with one multi-row insert
    // per SQL_CHUNK items (one statement for a full bag). Runs inside the caller's transaction.
    static void saveSlotItems(std::int64_t gameId);

    // This row's share of a multi-row insert into `item`.
    ToolsSimpleTableSQL::Statement getSaveString(bool first) const;

    // Rows per statement, so that the values stay within the engine's parameter limit (999).
    static constexpr std::size_t SQL_CHUNK = 45;
};

}  // namespace db

#pragma once
// The statements of the table `slot` that read or write a whole row.
#include <cstdint>

#include "db/ASlotRow.hpp"
#include "platform/sql/SqlResult.hpp"

namespace db {

class SlotPlayer;

class SlotRowSQL : public ASlotRow {
  public:
    // Inserts a row holding only the id (the column defaults make a new player).
    static platform::SqlResult insertEmpty(std::int64_t id);
    // One update of the row of `slot` from the player: progress, account, JSON objects, XP bonus
    // counts, tips flag, free path previews and the five consumable counts. The saved-game columns
    // are not touched. Every value is bound.
    static platform::SqlResult save(const SlotPlayer& player, std::int64_t slot);
    // The five consumable counts of the row of `slot`.
    static platform::SqlResult saveConsumables(const SlotPlayer& player, std::int64_t slot);
};

}  // namespace db

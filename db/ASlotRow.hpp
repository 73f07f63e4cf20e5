#pragma once
// A row of the table `slot`: one save slot (game id 0, 1 or 2) with the player's progress.
#include <array>
#include <string>
#include <vector>

#include "db/SqlRecord.hpp"

namespace db {

class ASlotRow : public SqlRecord {
  public:
    static constexpr const char* TABLE = "slot";
    // Consumable chest items; consumable <Name> is stored in the column cItem<Name>.
    static const std::array<std::string, 5> CONSUMABLES;
    static const std::vector<std::string>& COLUMNS();
    static std::string consumableColumn(const std::string& name) { return "cItem" + name; }

    ASlotRow();
};

}  // namespace db

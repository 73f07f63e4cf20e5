#pragma once
// The saved state over the local database.
#include "db/GlobalSQLData.hpp"

namespace db {

class GlobalSQLDataLocal : public GlobalSQLData {
  public:
    GlobalSQLDataLocal() = default;

    // Makes the instance (kept until GlobalSQLData::destroyInstance) and returns it; init() is the
    // caller's, once its listeners are in place.
    static GlobalSQLData& create();

    // The saved-game text of the slot in play; none writes NULL.
    bool setSavedGame(const std::optional<std::string>& text) override;
    // The next developer copy of the slot in play, in turn 0, 1, 2, 0 ...
    bool setSavedGameDev(const std::optional<std::string>& text) override;
    // In a developer build, the row of the slot in play with all its columns.
    std::optional<SqlRecord> getCurrentSlotRowDev() override;

  protected:
    std::unique_ptr<ASaveSlotSQL> makeSlot(int gameId) override;
};

}  // namespace db

#pragma once
// A save slot over the local database.
#include "db/ASaveSlotSQL.hpp"

namespace db {

class SaveSlotSQL : public ASaveSlotSQL {
  public:
    // A failed part of a save, with the level of the developer assertion that reports it.
    struct SaveFailure : std::runtime_error {
        SaveFailure(const std::string& what, int assertLevel)
            : std::runtime_error(what), level(assertLevel) {}
        int level;
    };

    explicit SaveSlotSQL(int gameId) : ASaveSlotSQL(gameId) {}

    // Reads the slot's row (inserting a new one when there is none) into the current player, then its
    // items and skills, and sends "ASaveSlotSQL_SLOT_LOADED". When the slot cannot be loaded it sends
    // a SaveSlotEvent "ASaveSlotSQL_SLOT_LOAD_FAILED" with the text key for the player instead.
    void load() override;
    void resetEraseSlot(const std::function<void()>& done) override;
    bool saveConsumables(bool useTransaction) override;
    bool saveItems(bool useTransaction) override;
    // The chosen parts, in one transaction when `useTransaction` is set (everything of the save is
    // rolled back on the first failure). Nothing for a slot that is not in play or a failed save.
    std::optional<platform::SqlResult> save(bool useTransaction, bool slotRow, bool items, bool skills,
                                            bool clearSavedGame = false) override;

    // The statements of a save, without a transaction of their own; throws SaveFailure.
    platform::SqlResult writeParts(bool slotRow, bool items, bool skills, bool clearSavedGame);

    // A save that could not be written: sends the SaveSlotEvent SAVE_FAILED (text key
    // "_DB_SAVE_FAILED") for slot `gameId` on the global event bus, then raises the developer
    // assertion of `level` (which also writes the error log).
    static void failSave(int gameId, const std::string& why, int level);

  private:
    void failLoad(const std::string& why);
};

}  // namespace db

#pragma once
// One save slot (game id 0, 1 or 2): loading it into the player, saving chosen parts of it, erasing
// it. This base states the operations; SaveSlotSQL implements them over the local database.
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "db/SqlRecord.hpp"
#include "platform/sql/SqlResult.hpp"

namespace db {

class ASaveSlotSQL {
  public:
    static constexpr const char* SLOT_LOADED = "ASaveSlotSQL_SLOT_LOADED";
    // Sent (as a SaveSlotEvent) instead of SLOT_LOADED when the slot cannot be loaded.
    static constexpr const char* SLOT_LOAD_FAILED = "ASaveSlotSQL_SLOT_LOAD_FAILED";
    static constexpr const char* LOAD_FAILED_KEY = "_DB_SLOT_LOAD_FAILED";
    // Sent (as a SaveSlotEvent) when a save of the slot in play or of the common row could not be
    // written (a read-only or full disk, an input/output error): the database still holds the last
    // good save, and the next save tries again.
    static constexpr const char* SAVE_FAILED = "ASaveSlotSQL_SAVE_FAILED";
    static constexpr const char* SAVE_FAILED_KEY = "_DB_SAVE_FAILED";
    // Developer copies whose save time lies at or after this bound (in 2035) are not ordered.
    static constexpr std::int64_t DEV_TIME_BOUND = 2066294599;

    explicit ASaveSlotSQL(int gameId) : game_id(gameId) {}
    virtual ~ASaveSlotSQL() = default;

    const int game_id;
    int currentSlotSaveDev = -1;  // the developer copy written last

    virtual void resetEraseSlot(const std::function<void()>& done) {
        (void)done;
        overrideThis();
    }
    virtual void load() { overrideThis(); }
    virtual bool saveConsumables(bool useTransaction) {
        (void)useTransaction;
        overrideThis();
    }
    virtual bool saveItems(bool useTransaction) {
        (void)useTransaction;
        overrideThis();
    }
    virtual std::optional<platform::SqlResult> save(bool useTransaction, bool slotRow, bool items,
                                                    bool skills, bool clearSavedGame = false) {
        (void)useTransaction, (void)slotRow, (void)items, (void)skills, (void)clearSavedGame;
        overrideThis();
    }

    // The three developer copies, first the one to replace next: by save time (field 9 of the text,
    // 0 for an empty copy), the lower index on equal times; -1 where no copy below the bound is left.
    static std::array<int, 3> devCopyOrder(const SqlRecord& row);
    // The copy to replace next, always 0 to 2: the first of devCopyOrder, or, when every copy lies
    // past the bound, the oldest of them.
    static int nextDevCopy(const SqlRecord& row);
    // Save time of a saved-game text: field 9 of its "$"-separated head (before "£"); 0 when none.
    static std::int64_t savedGameTime(const std::optional<std::string>& text);

    bool isInPlay() const;

  protected:
    [[noreturn]] static void overrideThis() { throw std::logic_error("override this"); }
};

}  // namespace db

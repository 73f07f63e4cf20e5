#pragma once
// The one object through which the game reaches its saved state: the three slots and the row shared
// by all slots (the axes). This base states the operations; GlobalSQLDataLocal implements them over
// the local database.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/ASaveSlotSQL.hpp"
#include "db/CommonAllSlotsSQL.hpp"
#include "db/SlotRowSQL.hpp"
#include "db/SqlRecord.hpp"

namespace db {

class GlobalSQLData {
  public:
    static constexpr int NB_SLOTS = 3;
    static constexpr int NB_DEV_SAVES = 3;
    static constexpr const char* ON_SAVED_AXES_CHANGE = "GlobalSQLData_ON_SAVED_AXES_CHANGE";

    struct Progress {
        std::int64_t level = -1;
        std::int64_t map_reached = -1;
    };

    virtual ~GlobalSQLData();
    GlobalSQLData(const GlobalSQLData&) = delete;
    GlobalSQLData& operator=(const GlobalSQLData&) = delete;

    static GlobalSQLData* gI() { return instance_; }
    // Drops the instance made by GlobalSQLDataLocal::create (end of run, tests).
    static void destroyInstance();

    // Makes the three slots, loads the common row, sends "ACommonAllSlotsSQL_DB_LOADED".
    void init();
    const std::vector<std::unique_ptr<ASaveSlotSQL>>& slots() const { return slots_; }
    // The slot in play, or nothing.
    ASaveSlotSQL* currentSlot() const;

    std::int64_t axes() const { return common_ ? common_->axes() : 0; }
    void setAxes(std::int64_t value);  // does not save
    const std::optional<CommonAllSlotsSQL>& common() const { return common_; }

    bool saveCommon();
    // Saves the chosen parts of the slot in play and, with `common`, the common row, all in one
    // transaction: a purchase is written whole or not at all. False when nothing was written.
    bool save(bool common, bool slotRow, bool items, bool skills, bool clearSavedGame = false);
    bool saveConsumables();

    virtual bool setSavedGame(const std::optional<std::string>& text) {
        (void)text;
        overrideThis();
    }
    virtual bool setSavedGameDev(const std::optional<std::string>& text) {
        (void)text;
        overrideThis();
    }
    virtual std::optional<SqlRecord> getCurrentSlotRowDev() { overrideThis(); }

    static Progress bestProgress();
    static std::optional<SlotRowSQL> getSlotRow(std::int64_t id);
    static bool slotExists(const std::optional<SlotRowSQL>& row) { return row.has_value(); }
    // cheats on and a debug level above 2.
    static bool isDeveloperBuild();

  protected:
    GlobalSQLData();  // throws "singleton" when one exists
    virtual std::unique_ptr<ASaveSlotSQL> makeSlot(int gameId) {
        (void)gameId;
        overrideThis();
    }
    [[noreturn]] static void overrideThis() { throw std::logic_error("override this"); }
    static std::unique_ptr<GlobalSQLData>& owned();

    std::vector<std::unique_ptr<ASaveSlotSQL>> slots_;
    std::optional<CommonAllSlotsSQL> common_;

  private:
    static inline GlobalSQLData* instance_ = nullptr;
};

}  // namespace db

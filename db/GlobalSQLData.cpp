/*
 * Keeps the slots and the shared row in memory and coordinates their writing. init fills both and
 * then sends its event, so listeners have to be registered before it is called. The slot in play
 * is looked up through SaveContext at each call and is not remembered here. Failed writes are
 * turned into a report and a false result, and a combined save is rolled back before it is
 * reported.
 */
#include "db/GlobalSQLData.hpp"

#include <algorithm>

#include "db/DbAssert.hpp"
#include "db/SaveContext.hpp"
#include "db/SaveSlotSQL.hpp"
#include "db/SqlDatabase.hpp"
#include "platform/events/Event.hpp"
#include "tools/GameConfig.hpp"
#include "tools/GlobalEventBus.hpp"

namespace db {

GlobalSQLData::GlobalSQLData() {
    // The pointer is set here and cleared by the destructor, so a new instance needs the old one
    // destroyed first. When this throws, the destructor does not run and the existing instance
    // stays registered.
    if (instance_) throw std::logic_error("singleton");
    instance_ = this;
}

GlobalSQLData::~GlobalSQLData() {
    if (instance_ == this) instance_ = nullptr;
}

std::unique_ptr<GlobalSQLData>& GlobalSQLData::owned() {
    static std::unique_ptr<GlobalSQLData> o;
    return o;
}

void GlobalSQLData::destroyInstance() {
    owned().reset();
}

bool GlobalSQLData::isDeveloperBuild() {
    return tools::GameConfig::cheats && tools::GameConfig::debugLevel > 2;
}

void GlobalSQLData::init() {
    // A repeated init destroys the earlier slots, so pointers obtained from currentSlot must not
    // be kept across it.
    slots_.clear();
    for (int i = 0; i < NB_SLOTS; ++i) slots_.push_back(makeSlot(i));
    common_ = CommonAllSlotsSQL::load();
    // A stored row that fails its check is replaced by a default one in memory only; the table
    // changes at the next save of the common row.
    if (!common_) common_.emplace();
    tools::GlobalEventBus::gI()->dispatchEvent(platform::Event(ACommonAllSlotsSQL::DB_LOADED));
}

ASaveSlotSQL* GlobalSQLData::currentSlot() const {
    int cur = SaveContext::currentSlot();
    // Before init the list is empty, so every index gives null.
    if (cur < 0 || cur >= static_cast<int>(slots_.size())) return nullptr;
    return slots_[static_cast<std::size_t>(cur)].get();
}

void GlobalSQLData::setAxes(std::int64_t value) {
    if (!common_) common_.emplace();
    common_->setAxes(value);
}

bool GlobalSQLData::saveCommon() {
    if (!common_) return false;
    std::string error = "unfinished write";
    try {
        // An unfinished write and an exception both end in the report below; they differ only in
        // the error text.
        if (common_->save(true).complete) return true;
    } catch (const std::exception& e) {
        error = e.what();
    }
    SaveSlotSQL::failSave(SaveContext::currentSlot(), "GlobalSQLData::saveCommon failed: " + error,
                          DbAssert::kDefaultLevel);
    return false;
}

bool GlobalSQLData::save(bool common, bool slotRow, bool items, bool skills, bool clearSavedGame) {
    const bool slotParts = slotRow || items || skills || clearSavedGame;
    // The shared row alone needs no slot in play and has its own path, which sends the event
    // itself.
    if (!slotParts) return common ? saveCommon() : true;
    auto* slot = dynamic_cast<SaveSlotSQL*>(currentSlot());
    if (!slot) {
        // Nothing is written, not even the axes: a purchase is never paid without its goods.
        DbAssert::raise("GlobalSQLData::save no slot in play", 1);
        return false;
    }
    std::optional<SaveSlotSQL::SaveFailure> failure;
    // Stays false when the start of the transaction itself throws, so that the code below does not
    // roll back a transaction this call never opened.
    bool began = false;
    try {
        SqlDatabase::startTransaction();
        began = true;
        if (common && common_) common_->save(false);
        slot->writeParts(slotRow, items, skills, clearSavedGame);
        SqlDatabase::endTransaction(true);
    } catch (const SaveSlotSQL::SaveFailure& f) {
        failure = f;
    } catch (const std::exception& e) {
        failure = SaveSlotSQL::SaveFailure(std::string("GlobalSQLData::save failed: ") + e.what(), 5);
    }
    if (failure) {
        // The rollback comes before the report, so that whatever the report does, even throwing,
        // happens outside the transaction.
        if (began) SqlDatabase::rollbackQuietly();
        SaveSlotSQL::failSave(slot->game_id, failure->what(), failure->level);
        return false;
    }
    // Sent after the commit, so listeners never react to axes that a rollback would take back.
    if (common) CommonAllSlotsSQL::notifyAxesChanged();
    return true;
}

bool GlobalSQLData::saveConsumables() {
    auto* slot = currentSlot();
    if (!slot) {
        DbAssert::raise("GlobalSQLData::saveConsumables no slot in play", 1);
        return false;
    }
    return slot->saveConsumables(true);
}

GlobalSQLData::Progress GlobalSQLData::bestProgress() {
    Progress best;
    auto rows = SqlDatabase::queryRows("SELECT `level`, `map_reached` FROM `slot`");
    if (!rows) return best;
    for (const auto& r : *rows) {
        // The two maxima are independent and may come from different slots: rows with level 5, map
        // 2 and level 3, map 7 give 5 and 7. Without rows both stay at -1.
        best.level = std::max(best.level, r.getInt("level"));
        best.map_reached = std::max(best.map_reached, r.getInt("map_reached"));
    }
    return best;
}

std::optional<SlotRowSQL> GlobalSQLData::getSlotRow(std::int64_t id) {
    return SqlDatabase::queryFirstRow<SlotRowSQL>("SELECT * FROM `slot` WHERE `id` = ?", id);
}

}  // namespace db

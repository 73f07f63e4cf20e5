/*
 * Moves one slot between the database and the current player supplied by SaveContext. Loading
 * takes the slot row, then the items, then the skills, and reports the outcome as an event. The
 * save methods refuse a slot that is not in play, then write through code that signals trouble by
 * throwing. A failure is first rolled back, if the method began the transaction itself, and then
 * announced through failSave, so listeners do not run inside the failed transaction.
 */
#include "db/SaveSlotSQL.hpp"

#include "db/DbAssert.hpp"
#include "db/GlobalSQLData.hpp"
#include "db/ItemRowSQL.hpp"
#include "db/SaveContext.hpp"
#include "db/SaveSlotEvent.hpp"
#include "db/SkillsRowSQL.hpp"
#include "db/SlotPlayer.hpp"
#include "db/SlotRowSQL.hpp"
#include "db/SqlDatabase.hpp"
#include "platform/events/ErrorLog.hpp"
#include "tools/GlobalEventBus.hpp"

namespace db {

void SaveSlotSQL::failLoad(const std::string& why) {
    platform::ErrorLog::report("SaveSlotSQL::load",
                               "slot " + std::to_string(game_id) + " not loaded: " + why);
    tools::GlobalEventBus::gI()->dispatchEvent(SaveSlotEvent(SLOT_LOAD_FAILED, game_id, LOAD_FAILED_KEY));
}

void SaveSlotSQL::failSave(int gameId, const std::string& why, int level) {
    // The caller hears of it first: a developer build's assertion may throw.
    tools::GlobalEventBus::gI()->dispatchEvent(SaveSlotEvent(SAVE_FAILED, gameId, SAVE_FAILED_KEY));
    DbAssert::raise(why, level);
}

void SaveSlotSQL::load() {
    const std::string select = "SELECT * FROM `slot` WHERE `id` = ?";
    try {
        // The slot row, its items and its skills from one state of the file.
        SqlDatabase::ReadScope read;
        auto row = SqlDatabase::queryFirstRow<SlotRowSQL>(select, game_id);
        if (!row) {
            // A slot without a row gets one and is read again, so the code below handles new and
            // existing slots alike.
            SlotRowSQL::insertEmpty(game_id);
            row = SqlDatabase::queryFirstRow<SlotRowSQL>(select, game_id);
            if (!row) return failLoad("the new row cannot be read back");
        }
        if (GlobalSQLData::isDeveloperBuild()) currentSlotSaveDev = nextDevCopy(*row) - 1;

        SlotPlayer* player = SaveContext::currentPlayer();
        if (!player) return failLoad("no player to load into");
        // Throws when a JSON column does not hold an object; the handler below turns that into a
        // failed load before any item is read.
        player->loadFromSlotRow(*row);
        ItemRowSQL::loadSlotItems(game_id);
        // Comes after the items, because the characters' values depend on what they wear.
        player->equipment().refreshCharacters();
        if (auto skills = SkillsRowSQL::load(game_id)) {
            player->skills().loadFromSkillsRow(*skills);
        } else {
            // A skills row that fails its check is left in the file; the player starts this run
            // with no skills learnt.
            platform::ErrorLog::report("SaveSlotSQL::load", "skills of slot " + std::to_string(game_id) +
                                                                " fail their check and were not loaded");
            // Only the player in memory gets this empty row. The row in the file stays until a
            // later save with skills, which deletes it and writes the player's skills in its
            // place.
            SkillsRowSQL empty;
            empty.set("game_id", game_id);
            player->skills().loadFromSkillsRow(empty);
        }
    } catch (const std::exception& e) {
        return failLoad(e.what());
    }
    // Sent outside the try block, so the read scope has ended and an exception from a listener is
    // not taken for a failed load.
    tools::GlobalEventBus::gI()->dispatchEvent(platform::Event(SLOT_LOADED));
}

void SaveSlotSQL::resetEraseSlot(const std::function<void()>& done) {
    auto r = SqlDatabase::query("DELETE FROM `slot` WHERE `id` = ?", game_id);
    if (!r.complete)
        DbAssert::raise("SaveSlotSQL::resetEraseSlot unexpected result for slot " + std::to_string(game_id),
                        2);
    ItemRowSQL::eraseSlotItems(game_id);
    SkillsRowSQL::eraseSlotSkills(game_id);
    // Reached only when none of the three deletes, nor an assertion about them, has thrown.
    if (done) done();
}

platform::SqlResult SaveSlotSQL::writeParts(bool slotRow, bool items, bool skills, bool clearSavedGame) {
    platform::SqlResult last;
    // Stays the result when no part is chosen. Otherwise the caller gets the result of the last
    // part written, not a sum over the parts.
    last.complete = true;
    SlotPlayer* player = SaveContext::currentPlayer();
    // Clearing the saved game alone needs no player, since that statement uses only the slot id.
    if ((slotRow || items || skills) && !player) throw SaveFailure("SaveSlotSQL::save no current player", 1);
    if (clearSavedGame) {
        try {
            last = SqlDatabase::query("UPDATE `slot` SET `savedGame` = NULL WHERE `id` = ?", game_id);
        } catch (const std::exception& e) {
            throw SaveFailure(std::string("SaveSlotSQL::save clearing the saved game failed: ") + e.what(),
                              5);
        }
    }
    if (slotRow) {
        try {
            last = SlotRowSQL::save(*player, game_id);
        } catch (const SaveFailure&) {
            // SaveFailure is itself a std::exception, so without this handler the next one would
            // wrap it and replace its level with 5.
            throw;
        } catch (const std::exception& e) {
            throw SaveFailure(std::string("SaveSlotSQL::save the slot row failed: ") + e.what(), 5);
        }
        // No row to update: the player's progress would not be stored at all.
        if (last.changes != 1) throw SaveFailure("SaveSlotSQL::save the slot row is missing", 5);
    }
    if (items) {
        try {
            ItemRowSQL::saveSlotItems(game_id);
            // saveSlotItems yields no result here, so completing without an exception counts as
            // success; `changes` keeps the value of an earlier part.
            last.complete = true;
        } catch (const std::exception& e) {
            throw SaveFailure(std::string("SaveSlotSQL::save the items failed: ") + e.what(), 3);
        }
    }
    if (skills) {
        try {
            // The old row goes first, so that the save replaces it. If writing the new one fails,
            // only a rollback brings the old one back, which is why save() can wrap all parts in a
            // transaction.
            SkillsRowSQL::eraseSlotSkills(game_id);
            SkillsRowSQL row;
            player->skills().toSkillsRow(row, game_id);
            last = row.save();
        } catch (const std::exception& e) {
            throw SaveFailure(std::string("SaveSlotSQL::save the skills failed: ") + e.what(), 5);
        }
    }
    return last;
}

std::optional<platform::SqlResult> SaveSlotSQL::save(bool useTransaction, bool slotRow, bool items,
                                                     bool skills, bool clearSavedGame) {
    if (!isInPlay()) {
        // This refusal raises the assertion alone; no SAVE_FAILED event is sent, because nothing
        // was attempted.
        DbAssert::raise("SaveSlotSQL::save slot " + std::to_string(game_id) + " is not the slot in play", 1);
        return std::nullopt;
    }
    std::optional<SaveFailure> failure;
    platform::SqlResult last;
    bool began = false;
    try {
        if (useTransaction) {
            SqlDatabase::startTransaction();
            // Set only after the start succeeded, so a failed start never causes a rollback.
            // Without useTransaction it stays false, and undoing the parts already written is left
            // to the caller.
            began = true;
        }
        last = writeParts(slotRow, items, skills, clearSavedGame);
        if (began) SqlDatabase::endTransaction(true);
        return last;
    } catch (const SaveFailure& f) {
        // Kept for use after the handlers. For example, with the slot row written and the items
        // failing, the failure has level 3: the rollback undoes the slot row, the event goes out,
        // the level 3 assertion is raised and the result is empty.
        failure = f;
    } catch (const std::exception& e) {
        failure = SaveFailure(std::string("SaveSlotSQL::save failed: ") + e.what(), 5);
    }
    // Also covers a failed commit, since `began` is still true then.
    if (began) SqlDatabase::rollbackQuietly();
    failSave(game_id, failure->what(), failure->level);
    return std::nullopt;
}

bool SaveSlotSQL::saveItems(bool useTransaction) {
    if (!isInPlay()) {
        // save() makes the same check; doing it here first lets the message name saveItems.
        DbAssert::raise("SaveSlotSQL::saveItems slot " + std::to_string(game_id) + " is not the slot in play",
                        1);
        return false;
    }
    return save(useTransaction, false, true, false, false).has_value();
}

bool SaveSlotSQL::saveConsumables(bool useTransaction) {
    if (!isInPlay()) {
        DbAssert::raise(
            "SaveSlotSQL::saveConsumables slot " + std::to_string(game_id) + " is not the slot in play", 1);
        return false;
    }
    SlotPlayer* player = SaveContext::currentPlayer();
    std::string error;
    bool began = false;
    try {
        // Thrown inside the try block so that a missing player takes the same path as a failed
        // write, event included.
        if (!player) throw std::runtime_error("no current player");
        if (useTransaction) {
            SqlDatabase::startTransaction();
            began = true;
        }
        SlotRowSQL::saveConsumables(*player, game_id);
        if (began) SqlDatabase::endTransaction(true);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (began) SqlDatabase::rollbackQuietly();
    failSave(game_id,
             "SaveSlotSQL::saveConsumables failed for slot " + std::to_string(game_id) + ": " + error,
             DbAssert::kDefaultLevel);
    return false;
}

}  // namespace db

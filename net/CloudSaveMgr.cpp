/*
 * Moves the save tables between the local database and the gateway as JSON, and lets the player
 * decide when the copies disagree. A save runs through saveToServer, onSaveReply and, when the
 * reply does not confirm saveDone, askBetterOnServer, which can lead to a forced save or a
 * restore. A restore runs through restoreFromServer, onRestoreReply, the player's yes and
 * writeRestoredContent. Replies and answers come through callbacks, so pendingThen_,
 * keepWaitPopup_ and the two time stamps carry the state between steps. Without a gateway nothing
 * is sent; without a ui a restore writes nothing, because nobody can confirm it.
 */
#include "net/CloudSaveMgr.hpp"

#include "db/ACommonAllSlotsSQL.hpp"
#include "db/AItemRow.hpp"
#include "db/ASkillsRow.hpp"
#include "db/ASlotRow.hpp"
#include "db/OptionRow.hpp"
#include "db/SqlDatabase.hpp"
#include "db/ToolsSimpleTableSQL.hpp"
#include "i18n/I18n.hpp"
#include "net/ServerResult.hpp"
#include "platform/events/ErrorLog.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tools/Assert.hpp"
#include "tools/TextTools.hpp"
#include "tools/system/DeviceIdProvider.hpp"
#include "tools/system/DeviceInfo.hpp"
#include "tools/system/ScreenInfo.hpp"

#include <charconv>
#include <cmath>
#include <map>
#include <set>

namespace net {

namespace {

// Holds the single instance behind a function, so it is created on first use and resetForTests can
// drop it for a fresh one.
std::unique_ptr<CloudSaveMgr>& owned() {
    static std::unique_ptr<CloudSaveMgr> mgr;
    return mgr;
}

// Table names carry this prefix on the wire: slot travels as save_slot. writeRestoredContent
// strips it again.
const std::string kKeyPrefix = "save_";

std::string tr(const std::string& key) {
    return i18n::I18n::tr(key);
}

// Reads an integer from the forms JSON may give it: 3, 3.0, true and "3" are accepted, while 3.5,
// "3a", " 3" and "" give nothing. Callers choose what nothing means: 0 in the summary, a refused
// restore in writeRestoredContent.
std::optional<std::int64_t> integerOf(const nlohmann::json& v) {
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Below 9e15 a double still holds each whole number exactly (the limit is 2^53, about
        // 9.007e15), so the cast loses nothing.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15)
            return static_cast<std::int64_t>(d);
        return std::nullopt;
    }
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        std::int64_t out = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // The parse must use up the whole text; from_chars alone would accept "12abc" as 12.
        if (ec == std::errc() && p == s.data() + s.size() && !s.empty()) return out;
    }
    return std::nullopt;
}

std::string textOf(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    return ServerResult::valueText(v);
}

}  // namespace

const std::vector<std::string>& CloudSaveMgr::TABLES() {
    static const std::vector<std::string> tables = {db::OptionRow::TABLE, db::ItemRowData::TABLE,
                                                    db::ASkillsRow::TABLE, db::ACommonAllSlotsSQL::TABLE,
                                                    db::ASlotRow::TABLE};
    return tables;
}

// Must keep the order of TABLES(): writeRestoredContent finds the row type of a table by its index
// there.
const std::vector<std::shared_ptr<db::SqlRecord>>& CloudSaveMgr::ROW_TYPES() {
    static const std::vector<std::shared_ptr<db::SqlRecord>> rows = {
        std::make_shared<db::OptionRow>(), std::make_shared<db::ItemRowData>(),
        std::make_shared<db::ASkillsRow>(), std::make_shared<db::ACommonAllSlotsSQL>(),
        std::make_shared<db::ASlotRow>()};
    return rows;
}

CloudSaveMgr& CloudSaveMgr::gI() {
    auto& m = owned();
    if (!m) m.reset(new CloudSaveMgr());
    return *m;
}

void CloudSaveMgr::resetForTests() {
    owned().reset();
}

void CloudSaveMgr::emptyAllTables() {
    for (const auto& t : TABLES()) {
        auto r = db::SqlDatabase::query("DELETE FROM " + db::ToolsSimpleTableSQL::quoteName(t));
        if (!r.complete) tools::Assert::raise("ERROR Delete emptyAllTables " + t, 2);
    }
}

nlohmann::json CloudSaveMgr::tableKeys() {
    nlohmann::json keys = nlohmann::json::array();
    for (const auto& t : TABLES()) keys.push_back(kKeyPrefix + t);
    return keys;
}

// Builds one JSON object per record, with the column names as keys. A failed query gives the same
// empty array as an empty table.
nlohmann::json CloudSaveMgr::wireRows(const std::string& table, bool blankDevGames) {
    nlohmann::json rows = nlohmann::json::array();
    auto records = db::SqlDatabase::queryRows("SELECT * FROM " + db::ToolsSimpleTableSQL::quoteName(table));
    if (!records) return rows;
    const bool slot = table == db::ASlotRow::TABLE;
    for (const auto& rec : *records) {
        nlohmann::json row = nlohmann::json::object();
        for (const auto& name : rec.fieldNames()) {
            if (slot && name == PASSWORD_COLUMN) {
                // The key stays in the row with a null value, so the password is never read into
                // the JSON.
                row[name] = nullptr;
                continue;
            }
            std::optional<std::string> value = rec.getOptText(name);
            // rfind with position 0 tests for a prefix. The replacement applies to a NULL column
            // too, which then goes out as "{}" and not as null.
            if (slot && blankDevGames && name.rfind("savedGame_dev", 0) == 0) value = "{}";
            auto escaped = tools::TextTools::stringToSlashedPHPString(value);
            row[name] = escaped ? nlohmann::json(*escaped) : nlohmann::json();
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The three values that end up after the table data in the gateway calls: device id (empty without
// a provider), device and application id. They are appended one by one as separate arguments, so
// their order matters.
nlohmann::json CloudSaveMgr::identity() const {
    auto* provider = tools::system::DeviceIdProvider::gI();
    return nlohmann::json::array({provider ? provider->getDeviceId() : std::string(),
                                  tools::system::DeviceInfo::device(), tools::system::ScreenInfo::appId});
}

void CloudSaveMgr::beginWait(const std::string& key) {
    if (!ui_) return;
    // Remembers whether somebody else's popup was already open. In that case only its text changes
    // here, and endWait leaves it for its owner to close unless forced.
    keepWaitPopup_ = ui_->isWaitOpen();
    if (keepWaitPopup_)
        ui_->setWaitText(tr(key));
    else
        ui_->openWait(tr(key));
}

void CloudSaveMgr::endWait(bool forceClose) {
    if (ui_ && (forceClose || !keepWaitPopup_)) ui_->closeWait();
}

// ---- check ----

void CloudSaveMgr::checkServerBetter(bool closeWaitPopupAtEnd) {
    // Without a gateway the check ends before beginWait, so there is no popup to close.
    if (!gateway_) {
        if (ui_) ui_->connectionFailure("_ONLINE_CHECK_FAILED", nullptr);
        return;
    }
    beginWait("_ONLINE_SYNCING");
    // The same shape as a full save, a list of keys and a list of row arrays, here with the slot
    // table alone. The developer saved games are sent as they are, unlike in saveToServer.
    nlohmann::json params =
        nlohmann::json::array({nlohmann::json::array({kKeyPrefix + db::ASlotRow::TABLE}),
                               nlohmann::json::array({wireRows(db::ASlotRow::TABLE, false)})});
    for (auto& v : identity()) params.push_back(v);
    gateway_->call(
        "Saveuser_checkServerBetter",
        [this, closeWaitPopupAtEnd](const nlohmann::json& reply) {
            // The wait ends before a restore may start, because restoreFromServer calls beginWait
            // itself and would otherwise take this popup for a foreign one.
            endWait(closeWaitPopupAtEnd);
            if (ServerResult::isSuccess(reply)) {
                auto ok = reply.find("localOK");
                // A localOK that is missing or not a boolean counts as false and leads to the
                // restore. The restore is forced, so the minimum delay does not hold it back; the
                // player is still asked before anything is written.
                if (!(ok != reply.end() && ok->is_boolean() && ok->get<bool>())) restoreFromServer(true);
            } else if (ui_) {
                ui_->connectionFailure("_ONLINE_CHECK_FAILED", nullptr);
            }
        },
        std::move(params));
}

// ---- save ----

void CloudSaveMgr::finishSave() {
    // The member is emptied before the follow-up runs, so that code may start another save without
    // meeting the assertion about a save already waiting. The explicit nullptr is needed because a
    // moved-from std::function has no specified content.
    auto then = std::move(pendingThen_);
    pendingThen_ = nullptr;
    if (then) then();
}

void CloudSaveMgr::saveToServer(std::function<void()> then, bool force, bool skipDelay) {
    if (pendingThen_)
        tools::Assert::raise("CloudSaveMgr::saveToServer a save is already waiting for its end", 1);
    // An absent follow-up is replaced by emptyFct, so pendingThen_ is non-empty during each save
    // and savePending() tells the truth.
    pendingThen_ = then ? std::move(then) : std::function<void()>(&CloudSaveMgr::emptyFct);
    std::int64_t now = platform::Runtime::getTimer();
    // The timer counts in milliseconds, hence 300 * 1000 = 300000. A save 299999 ms after the last
    // one is skipped, but its follow-up still runs at once. lastSave_ starts at -999999, so the
    // first save passes even with the timer at 0.
    if (now - lastSave_ < static_cast<std::int64_t>(MIN_SECONDS_BETWEEN_SAVES) * 1000 && !force &&
        !skipDelay) {
        finishSave();
        return;
    }
    if (!gateway_) {
        if (ui_)
            ui_->connectionFailure("_ONLINE_SAVE_FAILED", [this] { finishSave(); });
        else
            finishSave();
        return;
    }
    beginWait("_ONLINE_SAVING");
    nlohmann::json data = nlohmann::json::array();
    // Filled in the order of TABLES(), as tableKeys() is, so the rows at index i belong to the key
    // at index i.
    for (const auto& t : TABLES()) data.push_back(wireRows(t, true));
    nlohmann::json params = nlohmann::json::array({tableKeys(), std::move(data)});
    for (auto& v : identity()) params.push_back(v);
    // Here force also reaches the server as the last argument, whereas skipDelay only lifts the
    // local delay and is not sent.
    params.push_back(force);
    gateway_->call(
        "Saveuser_saveToServer", [this](const nlohmann::json& reply) { onSaveReply(reply); },
        std::move(params));
}

void CloudSaveMgr::onSaveReply(const nlohmann::json& reply) {
    endWait();
    if (!ServerResult::isSuccess(reply)) {
        if (ui_)
            ui_->connectionFailure("_ONLINE_SAVE_FAILED", [this] { finishSave(); });
        else
            finishSave();
        return;
    }
    // The time is kept after any successful reply, even one without saveDone. A failed request
    // leaves it alone, so the next save is not delayed by it.
    lastSave_ = platform::Runtime::getTimer();
    auto done = reply.find("saveDone");
    if (done != reply.end() && done->is_boolean() && done->get<bool>()) {
        finishSave();
        return;
    }
    auto older = reply.find("olderSlots");
    // A missing list still leads to the question, just without slot lines.
    askBetterOnServer(older != reply.end() ? *older : nlohmann::json::object());
}

// Asks which copy to keep. The server's copy drops the waiting follow-up and restores; the local
// copy needs a second yes and is then saved by force. A no to the second question ends the save
// without sending anything.
void CloudSaveMgr::askBetterOnServer(const nlohmann::json& olderSlots) {
    if (!ui_) {
        finishSave();
        return;
    }
    std::string lines;
    if (olderSlots.is_object()) {
        for (auto it = olderSlots.begin(); it != olderSlots.end(); ++it) {
            // The keys of olderSlots are texts, so they are wrapped as JSON to go through
            // integerOf. Key "0" is shown as slot 1, and keys outside 0 to 2 are passed over; an
            // unreadable experience total counts as 0.
            auto index = integerOf(nlohmann::json(it.key()));
            auto xp = integerOf(it.value());
            if (!index || *index < 0 || *index > 2) continue;
            if (!lines.empty()) lines += "\n";
            lines += tr("_SLOT") + " " + std::to_string(*index + 1) + " - " + tr("_LEVEL") + " " +
                     std::to_string(ui_->levelForXp(xp.value_or(0)));
        }
    }
    std::string text =
        tr("_ONLINE_SAVE_BETTER_ON_SERVER") + "\n" + lines + "\n\n" + tr("_ONLINE_SAVE_BETTER_ON_SERVER_END");
    ui_->askYesNo(
        text, tr("_ONLINE_SAVE_BETTER_ON_SERVER_KEEPSERVER"), tr("_ONLINE_SAVE_BETTER_ON_SERVER_KEEPLOCAL"),
        true, [this](bool keepServer) {
            if (keepServer) {
                // The follow-up is dropped and not run, because the way on is now the slot choice
                // and the restore.
                pendingThen_ = nullptr;
                if (ui_) ui_->launchChooseSlot();
                restoreFromServer(true);
                return;
            }
            if (!pendingThen_) {
                tools::Assert::raise("CloudSaveMgr::saveToServer an answer without a save waiting", 1);
                return;
            }
            ui_->askYesNo(tr("_ONLINE_SAVE_BETTER_ON_SERVER_RECONFIRM"), "", "", false, [this](bool yes) {
                if (yes) {
                    // The follow-up must leave the member before saveToServer is called, which
                    // asserts that no save is waiting and then stores it again.
                    auto then = std::move(pendingThen_);
                    pendingThen_ = nullptr;
                    saveToServer(std::move(then), true);
                } else {
                    finishSave();
                }
            });
        });
}

// ---- restore ----

void CloudSaveMgr::restoreFromServer(bool force) {
    std::int64_t now = platform::Runtime::getTimer();
    std::int64_t elapsed = now - lastRestore_;
    if (elapsed < static_cast<std::int64_t>(MIN_SECONDS_BETWEEN_RESTORES) * 1000 && !force) {
        // Rounded up, so the notice never promises too little: after 15500 ms, 60 - 15.5 = 44.5 is
        // shown as 45 seconds.
        std::int64_t left =
            static_cast<std::int64_t>(std::ceil(MIN_SECONDS_BETWEEN_RESTORES - elapsed / 1000.0));
        if (ui_)
            ui_->notice(
                i18n::I18n::replaceFirst(tr("_RESTORE_SAVED_GAMES_SPAM"), "$X", std::to_string(left)));
        return;
    }
    if (!gateway_) {
        if (ui_) ui_->connectionFailure("_RESTORE_SAVED_GAMES_FAILED", nullptr);
        return;
    }
    beginWait("_ONLINE_RESTORING");
    nlohmann::json params = nlohmann::json::array({tableKeys()});
    for (auto& v : identity()) params.push_back(v);
    gateway_->call(
        "Saveuser_restoreFromServer", [this](const nlohmann::json& reply) { onRestoreReply(reply); },
        std::move(params));
}

bool CloudSaveMgr::isValidRestore(const nlohmann::json& reply) {
    if (!ServerResult::isSuccess(reply)) return false;
    auto content = reply.find("content");
    if (content == reply.end() || !content->is_object()) return false;
    // Equal sizes together with every table found below mean there are no extra keys; one table
    // missing or one too many refuses the reply.
    if (content->size() != TABLES().size()) return false;
    for (const auto& t : TABLES()) {
        auto m = content->find(kKeyPrefix + t);
        if (m == content->end() || !m->is_array()) return false;
    }
    return true;
}

void CloudSaveMgr::onRestoreReply(const nlohmann::json& reply) {
    // Set before the reply is examined, so a failed restore also starts the one-minute delay,
    // unlike a failed save.
    lastRestore_ = platform::Runtime::getTimer();
    if (!isValidRestore(reply)) {
        endWait();
        if (ui_) ui_->connectionFailure("_RESTORE_SAVED_GAMES_FAILED", nullptr);
        return;
    }
    // Copied because the answer may come after the reply is gone; the lambda below keeps its own
    // copy. The key is certain to exist after isValidRestore.
    nlohmann::json content = reply["content"];
    if (!ui_) {
        endWait();
        return;
    }
    std::string text = tr("_RESTORE_SAVED_GAMES_CONFIRM") + "\n\n" + restoreSummary(content);
    // The wait popup stays open behind the question and is ended with the answer, whichever it is.
    ui_->askYesNo(text, "", "", false, [this, content](bool yes) {
        endWait();
        if (!yes) return;
        if (!writeRestoredContent(content)) {
            if (ui_) ui_->connectionFailure("_RESTORE_SAVED_GAMES_FAILED", nullptr);
            return;
        }
        if (ui_) {
            // The slot choice opens after the tables are written, since it reads them anew.
            ui_->launchChooseSlot();
            ui_->notice(tr("_RESTORE_SAVED_GAMES_SUCCESS"));
        }
    });
}

// Expects content that passed isValidRestore, because operator[] on a const object needs the key
// to exist. The rows inside are not checked there, so their types are tested here.
std::string CloudSaveMgr::restoreSummary(const nlohmann::json& content) const {
    std::string out;
    const auto& common = content["save_common_allslots"];
    std::string axes = "0";
    if (common.is_array() && !common.empty() && common[0].is_object() && common[0].contains("axes"))
        axes = textOf(common[0]["axes"]);
    out = axes + " " + tr("_AXES");
    const auto& slots = content["save_slot"];
    for (int i = 0; i < 3; ++i) {
        out += "\n" + tr("_SLOT") + " " + std::to_string(i + 1) + " : ";
        // Rows are taken by position, not by their id column: the first row is shown as slot 1,
        // and a missing row as empty.
        if (!slots.is_array() || static_cast<std::size_t>(i) >= slots.size() || !slots[i].is_object()) {
            out += tr("_EMPTY");
            continue;
        }
        const auto& row = slots[i];
        std::int64_t level = row.contains("level") ? integerOf(row["level"]).value_or(0) : 0;
        std::int64_t map = row.contains("map_reached") ? integerOf(row["map_reached"]).value_or(0) : 0;
        std::string name;
        if (row.contains("player_name") && !row["player_name"].is_null()) name = textOf(row["player_name"]);
        if (name == "null") name.clear();
        const bool bonus = map == 17;
        // Map 17 is the bonus map and shares the number of the one before, so later maps move down
        // by one: 16 shows 16, 17 shows "16 (bonus)", 18 shows 17, 32 shows "31 (boss)" and 33
        // shows the maximum text.
        const std::int64_t shownMap = map >= 17 ? map - 1 : map;
        // A row may exist for a slot never played; no name, no map and a level of at most 1 mark
        // it as empty.
        if (name.empty() && map <= 0 && level <= 1) {
            out += tr("_EMPTY");
            continue;
        }
        if (!name.empty()) out += name + " - ";
        out += tr("_LEVEL") + " " + std::to_string(level) + " - " + tr("_MAP") + " ";
        if (bonus)
            out += std::to_string(shownMap) + " (bonus)";
        else if (shownMap == 31)
            out += std::to_string(shownMap) + " (boss)";
        else if (shownMap == 32)
            out += ": " + tr("_MAX");
        else
            out += std::to_string(shownMap);
    }
    return out;
}

bool CloudSaveMgr::writeRestoredContent(const nlohmann::json& content) {
    if (!content.is_object()) return false;
    std::map<std::string, std::size_t> tableIndex;
    for (std::size_t i = 0; i < TABLES().size(); ++i) tableIndex[TABLES()[i]] = i;
    // All keys are checked before the database is touched. Tables absent from content are left
    // alone here; that all of them are present is the check of isValidRestore.
    for (auto it = content.begin(); it != content.end(); ++it) {
        if (it.key().rfind(kKeyPrefix, 0) != 0 || !tableIndex.count(it.key().substr(kKeyPrefix.size())) ||
            !it.value().is_array())
            return false;
    }
    bool started = false;
    try {
        // The local passwords stay: the server never had them.
        std::map<std::int64_t, platform::SqlValue> passwords;
        // Must come before the DELETE below, which removes the slot rows holding these passwords.
        if (auto rows = db::SqlDatabase::queryRows("SELECT `id`, `player_pwd` FROM `slot`")) {
            for (const auto& r : *rows) passwords[r.getInt("id")] = r.get(PASSWORD_COLUMN);
        }
        db::SqlDatabase::startTransaction();
        started = true;
        for (auto it = content.begin(); it != content.end(); ++it) {
            const std::string table = it.key().substr(kKeyPrefix.size());
            const db::SqlRecord& type = *ROW_TYPES()[tableIndex[table]];
            const std::string quoted = db::ToolsSimpleTableSQL::quoteName(table);
            db::SqlDatabase::query("DELETE FROM " + quoted);
            for (const auto& row : it.value()) {
                if (!row.is_object()) throw std::runtime_error("a row of " + table + " is not an object");
                std::string cols, marks;
                std::vector<platform::SqlValue> values;
                std::optional<std::int64_t> slotId;
                for (auto c = row.begin(); c != row.end(); ++c) {
                    const std::string& name = c.key();
                    // This column is accepted from the server but not stored; without the skip it
                    // would have to pass the column check below.
                    if (name == "did") continue;
                    // Column names become part of the SQL text and cannot be bound like values, so
                    // just those the row type knows get through. The exception leads to the
                    // rollback.
                    if (!type.has(name)) throw std::runtime_error("unknown column " + table + "." + name);
                    platform::SqlValue v;
                    if (c.value().is_null()) {
                        v = platform::SqlValue();
                    } else if (type.kind(name) == db::SqlRecord::FieldKind::Integer) {
                        auto n = integerOf(c.value());
                        if (!n) throw std::runtime_error("not an integer in " + table + "." + name);
                        v = *n;
                        if (name == "id") slotId = *n;
                    } else {
                        v = textOf(c.value());
                    }
                    // A password column in the reply is ignored; the local value is added after
                    // the loop.
                    if (table == db::ASlotRow::TABLE && name == PASSWORD_COLUMN) continue;
                    if (!cols.empty()) {
                        cols += ", ";
                        marks += ", ";
                    }
                    cols += db::ToolsSimpleTableSQL::quoteName(name);
                    marks += "?";
                    values.push_back(std::move(v));
                }
                // A slot id without a local row gets no password column, so the table's default
                // applies. The separators are conditional because the row may have brought no
                // other column.
                if (table == db::ASlotRow::TABLE && slotId && passwords.count(*slotId)) {
                    cols += std::string(cols.empty() ? "" : ", ") + "`player_pwd`";
                    marks += std::string(marks.empty() ? "" : ", ") + "?";
                    values.push_back(passwords[*slotId]);
                }
                if (cols.empty()) throw std::runtime_error("an empty row of " + table);
                db::SqlDatabase::queryWith("INSERT INTO " + quoted + " (" + cols + ") VALUES (" + marks + ")",
                                           values);
            }
        }
        db::SqlDatabase::endTransaction(true);
        return true;
    } catch (const std::exception& e) {
        // A failure while reading the passwords or starting the transaction leaves nothing to roll
        // back.
        if (started) db::SqlDatabase::rollbackQuietly();
        platform::ErrorLog::report("CloudSaveMgr::writeRestoredContent", e.what());
        return false;
    }
}

}  // namespace net

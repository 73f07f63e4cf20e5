#pragma once
// The copy of the whole local save database on the game server, so that a player gets the slots back
// on another device. Three gateway calls: the check at start-up ("Saveuser_checkServerBetter"), the
// save when the game goes back to a menu ("Saveuser_saveToServer", at most once every 300 s unless
// forced) and the restore on demand ("Saveuser_restoreFromServer", at most once a minute unless
// forced). The server tells which copy is better; this class shows its verdict and does the player's
// choice.
//
// The player's password never leaves the device: the column player_pwd goes out empty, and a restore
// keeps each slot's local password. A restore accepts only the five save tables and their own
// columns, and rewrites them in one transaction: when any row cannot be written, the local saves stay
// as they were.
#include "net/AGatewayClient.hpp"
#include "net/CloudSaveUi.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace db {
class SqlRecord;
}

namespace net {

class CloudSaveMgr {
  public:
    static constexpr int MIN_SECONDS_BETWEEN_SAVES = 300;
    static constexpr int MIN_SECONDS_BETWEEN_RESTORES = 60;
    static constexpr const char* PASSWORD_COLUMN = "player_pwd";

    static const std::vector<std::string>& TABLES();
    // An empty row of each table's row kind, in TABLES order: which columns exist, which are integers.
    static const std::vector<std::shared_ptr<db::SqlRecord>>& ROW_TYPES();

    static CloudSaveMgr& gI();
    static void resetForTests();

    void setGateway(std::shared_ptr<AGatewayClient> gateway) { gateway_ = std::move(gateway); }
    void setUi(std::shared_ptr<CloudSaveUi> ui) { ui_ = std::move(ui); }

    void checkServerBetter(bool closeWaitPopupAtEnd = true);
    // `then` runs when the save is over, whatever its outcome, unless the player keeps the server's copy.
    void saveToServer(std::function<void()> then, bool force = false, bool skipDelay = false);
    void restoreFromServer(bool force);

    static void emptyAllTables();
    static void emptyFct() {}

    // ---- the parts of the three calls ----
    // ["save_options", "save_item", ...]
    static nlohmann::json tableKeys();
    // Every row of a table as the wire carries it: values as escaped texts, NULL as null, the password
    // left out; with blankDevGames the developer saved games of the slot rows become "{}".
    static nlohmann::json wireRows(const std::string& table, bool blankDevGames);
    // A success whose "content" holds exactly the five "save_" tables.
    static bool isValidRestore(const nlohmann::json& reply);
    // The lines under the restore question: the axes, then one line per slot.
    std::string restoreSummary(const nlohmann::json& content) const;
    // Rewrites every table from `content` in one transaction; false (nothing changed) when a table or
    // column is not one of ours, a value does not fit its column, or the database refuses a statement.
    static bool writeRestoredContent(const nlohmann::json& content);

    bool savePending() const { return static_cast<bool>(pendingThen_); }

  private:
    CloudSaveMgr() = default;
    void beginWait(const std::string& key);
    void endWait(bool forceClose = false);
    void finishSave();
    void onSaveReply(const nlohmann::json& reply);
    void onRestoreReply(const nlohmann::json& reply);
    void askBetterOnServer(const nlohmann::json& olderSlots);
    nlohmann::json identity() const;

    std::shared_ptr<AGatewayClient> gateway_;
    std::shared_ptr<CloudSaveUi> ui_;
    std::function<void()> pendingThen_;
    bool keepWaitPopup_ = false;
    std::int64_t lastSave_ = -999999;
    std::int64_t lastRestore_ = -999999;
};

}  // namespace net

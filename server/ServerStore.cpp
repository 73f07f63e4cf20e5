#include "server/ServerStore.hpp"

#include "db/SqlDatabase.hpp"
#include "server/ServerSchema.hpp"

#include <cstring>
#include <stdexcept>

namespace server {

using db::SqlDatabase;

ServerStore::ServerStore(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    const char* s = ServerSchema::script();
    std::vector<std::uint8_t> script(s, s + std::strlen(s));
    db_ = std::make_unique<SqlDatabase>(dataDir / FILE_NAME, script);
}

ServerStore::~ServerStore() {
    if (db_) db_->destroy();
}

void ServerStore::registerDevice(const std::string& deviceId, const std::string& kind, const std::string& appId,
                                 const std::string& appVersion, std::int64_t now) {
    SqlDatabase::query("INSERT OR IGNORE INTO `devices` (`device_id`, `first_seen`, `last_seen`) VALUES (?, ?, ?)",
                       deviceId, now, now);
    SqlDatabase::query("UPDATE `devices` SET `kind` = ?, `app_id` = ?, `app_version` = ?, `last_seen` = ? "
                       "WHERE `device_id` = ?",
                       kind, appId, appVersion, now, deviceId);
}

bool ServerStore::hasDevice(const std::string& deviceId) const {
    auto r = SqlDatabase::query("SELECT 1 AS `n` FROM `devices` WHERE `device_id` = ?", deviceId);
    return !r.rows.empty();
}

void ServerStore::saveCopy(const std::string& deviceId, const std::map<std::string, nlohmann::json>& tables,
                           std::int64_t now) {
    SqlDatabase::startTransaction();
    try {
        for (const auto& [key, rows] : tables)
            SqlDatabase::query("INSERT OR REPLACE INTO `save_copies` (`device_id`, `table_key`, `rows`, `saved_at`) "
                               "VALUES (?, ?, ?, ?)",
                               deviceId, key, rows.dump(), now);
        SqlDatabase::endTransaction(true);
    } catch (...) {
        SqlDatabase::rollbackQuietly();
        throw;
    }
}

std::map<std::string, nlohmann::json> ServerStore::loadCopy(const std::string& deviceId) const {
    std::map<std::string, nlohmann::json> out;
    auto rows = SqlDatabase::queryRows("SELECT `table_key`, `rows` FROM `save_copies` WHERE `device_id` = ?", deviceId);
    if (!rows) return out;
    for (const auto& r : *rows) {
        auto j = nlohmann::json::parse(r.getText("rows"), nullptr, false);
        if (!j.is_discarded() && j.is_array()) out[r.getText("table_key")] = std::move(j);
    }
    return out;
}

void ServerStore::addReport(const std::string& digest, const std::string& deviceId, const std::string& action,
                            const std::string& report, std::int64_t now) {
    SqlDatabase::query("INSERT OR IGNORE INTO `error_reports` (`digest`, `device_id`, `action`, `report`, `at`) "
                       "VALUES (?, ?, ?, ?, ?)",
                       digest, deviceId, action, report, now);
}

void ServerStore::addMail(const std::string& digest, const std::string& deviceId, const std::string& body,
                          std::int64_t now) {
    SqlDatabase::query("INSERT OR IGNORE INTO `dev_mails` (`digest`, `device_id`, `body`, `at`) VALUES (?, ?, ?, ?)",
                       digest, deviceId, body, now);
}

std::int64_t ServerStore::count(const std::string& table) const {
    static const char* known[] = {"devices", "save_copies", "error_reports", "dev_mails"};
    for (const char* k : known) {
        if (table == k) {
            auto v = SqlDatabase::queryValue(std::string("SELECT COUNT(*) AS `n` FROM `") + k + "`", "n");
            return v && std::holds_alternative<std::int64_t>(*v) ? std::get<std::int64_t>(*v) : 0;
        }
    }
    throw std::invalid_argument("ServerStore::count unknown table");
}

}  // namespace server

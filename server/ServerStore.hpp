#pragma once
// The server's own store, on the game's SQL wrapper (unkeyed): devices, the save copies, the error
// reports and the developers' dumps. Every value is bound; the callers hold the server's lock.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace db {
class SqlDatabase;
}

namespace server {

class ServerStore {
  public:
    static constexpr const char* FILE_NAME = "galdrun-server.sqlite";

    explicit ServerStore(const std::filesystem::path& dataDir);
    ~ServerStore();
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    void registerDevice(const std::string& deviceId, const std::string& kind, const std::string& appId,
                        const std::string& appVersion, std::int64_t now);
    bool hasDevice(const std::string& deviceId) const;

    // Replaces the device's copy of the tables named by the keys, all in one transaction.
    void saveCopy(const std::string& deviceId, const std::map<std::string, nlohmann::json>& tables, std::int64_t now);
    // The device's copy: table key -> array of rows (empty when there is none).
    std::map<std::string, nlohmann::json> loadCopy(const std::string& deviceId) const;

    // Stores a report once (a second one with the same digest changes nothing).
    void addReport(const std::string& digest, const std::string& deviceId, const std::string& action,
                   const std::string& report, std::int64_t now);
    void addMail(const std::string& digest, const std::string& deviceId, const std::string& body, std::int64_t now);
    std::int64_t count(const std::string& table) const;

  private:
    std::unique_ptr<db::SqlDatabase> db_;
};

}  // namespace server

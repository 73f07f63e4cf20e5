#pragma once
// The actions of a device rather than of a player: the version and ping tests, the device's
// registration (its secret), the server copy of its saves, and what it may upload for the developers
// (error reports, debug saves) within a quota per device and day.
#include "server/ServerCall.hpp"

namespace server {

class GameServer;

class DeviceActions {
  public:
    static constexpr int GAME_VERSION_VALUE = 35;
    static constexpr std::size_t MAX_ROWS_PER_TABLE = 10000;
    static constexpr std::size_t MAX_REPORT_BYTES = 1024 * 1024;
    static constexpr std::size_t MAX_MAIL_BYTES = 4 * 1024 * 1024;
    // Per device (or for all calls without one) and day.
    static constexpr std::int64_t REPORTS_PER_DAY = 20, REPORT_BYTES_PER_DAY = 2 * 1024 * 1024;
    static constexpr std::int64_t MAILS_PER_DAY = 4, MAIL_BYTES_PER_DAY = 8 * 1024 * 1024;
    static constexpr std::int64_t ANONYMOUS_FACTOR = 10;
    static constexpr std::int64_t UPLOAD_KEEP_S = 30 * 24 * 3600;
    static constexpr int SECRET_ERRNB = 401;

    DeviceActions() = delete;
    static void install(GameServer& server);

    static bool isDeviceId(const std::string& id);
    // Hex SHA-256 of a device secret (a secret of 256 random bits needs no slower hash).
    static std::string secretDigest(const std::string& secret);

  private:
    static nlohmann::json registerDevice(ServerCall& c);
    static nlohmann::json upload(ServerCall& c, const std::string& kind, const std::string& body);
    static nlohmann::json checkServerBetter(ServerCall& c);
    static nlohmann::json saveToServer(ServerCall& c);
    static nlohmann::json restoreFromServer(ServerCall& c);
};

}  // namespace server

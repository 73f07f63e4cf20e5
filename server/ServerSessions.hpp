#pragma once
// The sessions of the game server, kept in the store by the id of their cookie "PHPSESSID". Only a
// login or a registration makes one; an id the store does not hold opens nothing. They are bounded:
// a few per player and per device (the oldest go), and they end after an idle hour or a day.
#include "server/ServerCall.hpp"

namespace server {

class ServerSessions {
  public:
    static constexpr std::int64_t IDLE_LIMIT_S = 3600;
    static constexpr std::int64_t AGE_LIMIT_S = 24 * 3600;
    static constexpr std::int64_t PER_OWNER = 4;
    static constexpr std::int64_t MAX_SESSIONS = 200000;
    static constexpr std::int64_t TOUCH_EVERY_S = 60;

    ServerSessions() = delete;

    static std::optional<ServerCall::Session> find(ServerDb& db, const std::string& sid, std::int64_t now);
    // A new session for a player and/or a device (the older ones of that owner beyond PER_OWNER go).
    static ServerCall::Session make(ServerDb& db, std::int64_t jid, const std::string& deviceId,
                                    std::int64_t now);
    static void bindDevice(ServerDb& db, const std::string& sid, const std::string& deviceId);
    // Drops the expired sessions and, above MAX_SESSIONS, the least recently used.
    static void sweep(ServerDb& db, std::int64_t now);
    static bool isSessionId(const std::string& sid);
};

}  // namespace server

#pragma once
// One gateway call as an action sees it: its parameters (read with bounds), the session it came
// with (the only source of the caller's identity), the store, and the server's time.
#include "server/ServerOptions.hpp"
#include "server/ServerStore.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace server {

class PasswordHasher;
class PresenceBuffer;

class ServerCall {
  public:
    static constexpr int SESSION_LOST_ERRNO = 10;

    struct Session {
        std::string sid;
        std::int64_t jid = 0;  // 0: no player logged in through it
        std::string deviceId;  // "": no device registered through it
    };

    ServerCall(const std::string& name, const nlohmann::json& arguments, ServerStore& theStore,
               const ServerOptions& theOptions, const PasswordHasher& theHasher, PresenceBuffer& thePresence,
               std::int64_t timeMs)
        : action(name),
          params(arguments),
          store(theStore),
          options(theOptions),
          hasher(theHasher),
          presence(thePresence),
          nowMs(timeMs),
          now(timeMs / 1000) {}

    const std::string& action;
    const nlohmann::json& params;
    ServerStore& store;
    const ServerOptions& options;
    const PasswordHasher& hasher;
    PresenceBuffer& presence;
    std::int64_t nowMs;
    std::int64_t now;  // seconds
    std::optional<Session> session;
    std::string remote;
    // A new session made by this call (login, registration): its cookie goes with the reply.
    std::optional<Session> madeSession;

    // Parameter i as a text of at most maxBytes, an integer within [lo, hi], a flag (true, false, 1, 0,
    // "1", "0", "true", "false").
    std::optional<std::string> text(std::size_t i, std::size_t maxBytes = 256) const;
    std::optional<std::int64_t> integer(std::size_t i, std::int64_t lo, std::int64_t hi) const;
    std::optional<bool> flag(std::size_t i) const;

    // The logged-in player of the session, or nothing.
    std::int64_t playerId() const { return session ? session->jid : 0; }

    static nlohmann::json refused(const std::string& reason, std::optional<int> errnb = std::nullopt);
    static nlohmann::json sessionLost();
};

}  // namespace server

#pragma once
// The sessions of the game server, by the id of their cookie "PHPSESSID". An id that the server did
// not make is never taken over: a call that brings one gets a new session. A session knows the
// device registered through it; every save call acts for that device only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace server {

class ServerSessions {
  public:
    struct Session {
        std::string id;
        std::optional<std::string> deviceId;
        std::int64_t lastSeenMs = 0;
    };

    // The session of `id`, or a new one (then `created` is set).
    Session& open(const std::optional<std::string>& id, std::int64_t nowMs, bool& created);
    std::size_t size() const { return sessions_.size(); }
    // 32 hexadecimal digits from the system's random source.
    static std::string newId();

    // Sessions unused for this long are forgotten.
    std::int64_t idleLimitMs = 24LL * 3600 * 1000;

  private:
    void forgetIdle(std::int64_t nowMs);
    std::map<std::string, Session> sessions_;
    std::int64_t lastSweepMs_ = 0;
};

}  // namespace server

#pragma once
// The menu pings' "still here" marks (time and place of each player's last ping), gathered for up to
// a second and then written to the store in one transaction: every ping of the lobby would otherwise
// be a write of its own, and the writes of the store (SQLite's one writer above all) are what a
// crowd of pinging players waits on. A mark is in the store a second later at most; nothing else is
// kept here.
#include "server/ServerStore.hpp"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace server {

class PresenceBuffer {
  public:
    static constexpr std::size_t MAX_PENDING = 100000;

    // Notes a ping; false when the buffer is full (the caller then writes it itself).
    bool note(std::int64_t jid, std::int64_t now, const std::string& location);
    // Writes the marks gathered so far.
    void flush(ServerStore& store);

  private:
    struct Mark {
        std::int64_t at = 0;
        std::string location;
    };
    std::mutex mutex_;
    std::map<std::int64_t, Mark> pending_;
};

}  // namespace server

#include "server/ServerSessions.hpp"

#include <openssl/rand.h>

#include <stdexcept>

namespace server {

std::string ServerSessions::newId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("ServerSessions::newId no random bytes");
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

void ServerSessions::forgetIdle(std::int64_t nowMs) {
    if (nowMs - lastSweepMs_ < 60000) return;
    lastSweepMs_ = nowMs;
    for (auto it = sessions_.begin(); it != sessions_.end();) {
        if (nowMs - it->second.lastSeenMs > idleLimitMs)
            it = sessions_.erase(it);
        else
            ++it;
    }
}

ServerSessions::Session& ServerSessions::open(const std::optional<std::string>& id, std::int64_t nowMs,
                                              bool& created) {
    forgetIdle(nowMs);
    created = false;
    if (id) {
        auto it = sessions_.find(*id);
        if (it != sessions_.end()) {
            it->second.lastSeenMs = nowMs;
            return it->second;
        }
    }
    created = true;
    std::string fresh = newId();
    auto& s = sessions_[fresh];
    s.id = fresh;
    s.lastSeenMs = nowMs;
    return s;
}

}  // namespace server

/*
 * Collects marks under a mutex and hands them to the store in one batch. A newer ping replaces the
 * player's older mark, so a flush writes one update per player.
 */
#include "server/PresenceBuffer.hpp"

namespace server {

bool PresenceBuffer::note(std::int64_t jid, std::int64_t now, const std::string& location) {
    std::lock_guard lock(mutex_);
    // A player already in the map is still updated when it is full, as that adds no entry.
    if (pending_.size() >= MAX_PENDING && !pending_.count(jid)) return false;
    pending_[jid] = Mark{now, location};
    return true;
}

void PresenceBuffer::flush(ServerStore& store) {
    std::map<std::int64_t, Mark> marks;
    {
        // Swapping the map out keeps the lock short, so pings go on while the store is written.
        std::lock_guard lock(mutex_);
        marks.swap(pending_);
    }
    if (marks.empty()) return;
    store.runTransaction([&](ServerDb& db) {
        // A later mark of the store (another process, a match call) is kept.
        for (const auto& [jid, m] : marks)
            db.run("UPDATE players SET last_ping = ?, game_location = ? WHERE id = ? AND last_ping <= ?",
                   {m.at, m.location, jid, m.at});
    });
}

}  // namespace server

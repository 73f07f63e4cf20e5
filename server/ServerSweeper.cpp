/*
 * A sweep first collects the ids of silent matches on a plain connection, then gives each match a
 * transaction of its own, and last deletes old rows in one more transaction. A long list thus
 * never holds one lock throughout.
 */
#include "server/ServerSweeper.hpp"

#include "server/DeviceActions.hpp"
#include "server/MatchOutcome.hpp"
#include "server/ServerRows.hpp"
#include "server/ServerSessions.hpp"

namespace server {

void ServerSweeper::sweep(ServerStore& store, const ServerOptions& options, std::int64_t now) {
    const std::int64_t stale = now - options.matchTimeoutS;
    std::vector<std::int64_t> silent;
    store.withConnection([&](ServerDb& db) {
        // Only a side that is not a bot can fall silent. Matches beyond the 500 are left to a
        // later sweep.
        auto r = db.run(
            "SELECT mid FROM matches WHERE end_result = '' AND ((is_bot1 = 0 AND lastcheck1 < ?) OR "
            "(is_bot2 = 0 AND lastcheck2 < ?)) LIMIT 500",
            {stale, stale});
        for (std::size_t i = 0; i < r.rows.size(); ++i) silent.push_back(r.integer(i, "mid"));
    });
    for (std::int64_t mid : silent) {
        store.runTransaction([&](ServerDb& db) {
            // The list was read without a lock, so the row is read afresh under it.
            db.lock(ServerStore::MATCH_LOCK, mid);
            auto m = db.run(
                std::string("SELECT ") + ServerRows::matchColumns() + " FROM matches WHERE mid = ?", {mid});
            if (!m.rows.empty()) MatchOutcome::checkTimeouts(db, m, now, options.matchTimeoutS);
        });
    }
    store.runTransaction([&](ServerDb& db) {
        db.run("DELETE FROM searches WHERE last_poll < ?", {now - options.searchTimeoutS});
        ServerSessions::sweep(db, now);
        db.run("DELETE FROM chats WHERE at < ?", {now - CHAT_KEEP_S});
        // The offset picks the 5001st newest line; with fewer lines the subquery is NULL and
        // nothing is deleted.
        db.run("DELETE FROM chats WHERE id <= (SELECT id FROM chats ORDER BY id DESC LIMIT 1 OFFSET ?)",
               {CHAT_KEEP_LINES});
        db.run("DELETE FROM uploads WHERE at < ?", {now - DeviceActions::UPLOAD_KEEP_S});
    });
}

}  // namespace server

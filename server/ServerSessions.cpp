/*
 * A session lives as one row of the table: make() writes it, find() reads it back for a later
 * call, and the row's owner is a jid above 0 or else a device. Both time limits are applied in two
 * places, since find() refuses an expired row at once while sweep() deletes it later. Times are in
 * seconds and come in as now, so callers must use one clock.
 */
#include "server/ServerSessions.hpp"

#include "server/PasswordHasher.hpp"

namespace server {

bool ServerSessions::isSessionId(const std::string& sid) {
    if (sid.size() != 32) return false;
    for (char c : sid)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::optional<ServerCall::Session> ServerSessions::find(ServerDb& db, const std::string& sid,
                                                        std::int64_t now) {
    if (!isSessionId(sid)) return std::nullopt;
    auto r = db.run("SELECT sid, jid, device_id, created, last_seen FROM sessions WHERE sid = ?", {sid});
    if (r.rows.empty()) return std::nullopt;
    // Strictly greater: a session idle for exactly 3600 s still opens, at 3601 s it does not.
    // sweep() draws the same line.
    if (now - r.integer(0, "last_seen") > IDLE_LIMIT_S || now - r.integer(0, "created") > AGE_LIMIT_S)
        return std::nullopt;
    // This saves a write on calls less than 60 s apart. The stored time may therefore lag by up to
    // a minute, and a session can end that much early.
    if (now - r.integer(0, "last_seen") >= TOUCH_EVERY_S)
        db.run("UPDATE sessions SET last_seen = ? WHERE sid = ?", {now, sid});
    return ServerCall::Session{sid, r.integer(0, "jid"), r.text(0, "device_id")};
}

ServerCall::Session ServerSessions::make(ServerDb& db, std::int64_t jid, const std::string& deviceId,
                                         std::int64_t now) {
    ServerCall::Session s{PasswordHasher::randomHex(16), jid, deviceId};
    db.run("INSERT INTO sessions (sid, jid, device_id, created, last_seen) VALUES (?, ?, ?, ?, ?)",
           {s.sid, jid, deviceId.empty() ? DbValue() : DbValue(deviceId), now, now});
    // Keep the newest PER_OWNER of the owner.
    if (jid > 0)
        db.run(
            "DELETE FROM sessions WHERE jid = ? AND sid NOT IN (SELECT sid FROM sessions WHERE jid = ? "
            "ORDER BY created DESC, sid LIMIT ?)",
            {jid, jid, PER_OWNER});
    else if (!deviceId.empty())
        db.run(
            "DELETE FROM sessions WHERE jid = 0 AND device_id = ? AND sid NOT IN (SELECT sid FROM sessions "
            "WHERE jid = 0 AND device_id = ? ORDER BY created DESC, sid LIMIT ?)",
            {deviceId, deviceId, PER_OWNER});
    return s;
}

void ServerSessions::bindDevice(ServerDb& db, const std::string& sid, const std::string& deviceId) {
    db.run("UPDATE sessions SET device_id = ? WHERE sid = ?", {deviceId, sid});
}

void ServerSessions::sweep(ServerDb& db, std::int64_t now) {
    db.run("DELETE FROM sessions WHERE last_seen < ? OR created < ?",
           {now - IDLE_LIMIT_S, now - AGE_LIMIT_S});
    auto n = db.run("SELECT COUNT(*) AS n FROM sessions").integer(0, "n");
    // Counted after the expired rows have gone: with 200003 left, the 3 with the oldest last_seen
    // are deleted.
    if (n > MAX_SESSIONS)
        db.run("DELETE FROM sessions WHERE sid IN (SELECT sid FROM sessions ORDER BY last_seen, sid LIMIT ?)",
               {n - MAX_SESSIONS});
}

}  // namespace server

/*
 * Answers the account calls that GameServer::dispatch routes to the handlers registered by
 * install. Registration and login keep the slow password hashing outside their transactions, look
 * names up by nameKey and leave a new session in c.madeSession, from which the gateway route sets
 * the cookie. A wrong password for a known, unlocked name raises a counter in its row, lockSeconds
 * turns that into a lock time, and a successful login clears both.
 */
#include "server/AccountActions.hpp"

#include "server/GameServer.hpp"
#include "server/PasswordHasher.hpp"
#include "server/ServerRows.hpp"
#include "server/ServerSessions.hpp"

#include <algorithm>

namespace server {

bool AccountActions::isName(const std::string& name) {
    if (name.size() < MIN_NAME || name.size() > MAX_NAME) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // Without the cast a byte above 127 could reach isalnum as a negative number, which is
        // undefined.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

// "Bob" and "BOB" both give "bob", so the second one counts as taken; the name column keeps the
// spelling the player chose.
std::string AccountActions::nameKey(const std::string& name) {
    std::string k = name;
    std::transform(k.begin(), k.end(), k.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return k;
}

std::int64_t AccountActions::lockSeconds(std::int64_t failures) {
    if (failures < FREE_FAILURES) return 0;
    // The third failure gives 1 << 0 = 1 second, the fifth 4, the eleventh 256, and from the
    // twelfth on MAX_LOCK_S caps it at 300. The limit of 20 keeps the shift in range however large
    // the counter grows.
    const std::int64_t n = std::min<std::int64_t>(failures - FREE_FAILURES, 20);
    return std::min<std::int64_t>(std::int64_t(1) << n, MAX_LOCK_S);
}

void AccountActions::install(GameServer& server) {
    server.addAction("Register_registerNewPlayer", [](ServerCall& c) { return registerPlayer(c); });
    server.addAction("Joueur_login", [](ServerCall& c) { return login(c); });
    server.addAction("Test_testConnected", [](ServerCall& c) { return ownPlayer(c, true); });
    server.addAction("Joueur_getStats", [](ServerCall& c) { return ownPlayer(c, false); });
    // Unless the option is set the name is not registered here, and dispatch refuses it like any
    // unknown action.
    if (server.options().devActions)
        server.addAction("Test_mytestdbinsert", [](ServerCall& c) { return loadTestInsert(c); });
}

nlohmann::json AccountActions::registerPlayer(ServerCall& c) {
    auto name = c.text(0, MAX_NAME);
    auto password = c.text(1, MAX_PASSWORD);
    if (!name || !isName(*name)) return ServerCall::refused("_MULTI_BADNAME_ERROR");
    if (!password || password->size() < MIN_PASSWORD) return ServerCall::refused("_MULTI_BADPASSWORD_ERROR");
    // The device is the session's; a call naming another one is refused.
    const std::string device = c.session ? c.session->deviceId : std::string();
    auto named = c.text(2, 64).value_or("");
    if (!device.empty() && !named.empty() && named != device)
        return ServerCall::refused("_SERVER_OTHER_DEVICE");
    // Hashing is slow, so it is done before the transaction opens and does not prolong it.
    const std::string hash = c.hasher.hash(*password);
    return c.store.transaction<nlohmann::json>([&](ServerDb& db) -> nlohmann::json {
        if (!db.run("SELECT id FROM players WHERE name_key = ?", {nameKey(*name)}).rows.empty())
            return ServerCall::refused("_MULTI_NAMETAKEN_ERROR");
        const std::int64_t jid = db.insert(
            "INSERT INTO players (name, name_key, pwd_hash, device_id, created) VALUES (?, ?, ?, ?, ?)",
            {*name, nameKey(*name), hash, device, c.now}, "id");
        c.madeSession = ServerSessions::make(db, jid, device, c.now);
        return {{"success", true}, {"jid", jid}};
    });
}

nlohmann::json AccountActions::login(ServerCall& c) {
    auto name = c.text(0, MAX_NAME);
    auto password = c.text(1, MAX_PASSWORD);
    if (!name || !password || !isName(*name)) return ServerCall::refused("_MULTI_NAMEPWDNOTFOUND_ERROR");
    const std::int64_t level = c.integer(2, 1, 1000).value_or(1);
    const std::int64_t ilevel = c.integer(3, 0, 1000000).value_or(0);
    DbRows found;
    c.store.withConnection([&](ServerDb& db) {
        found = db.run("SELECT id, pwd_hash, is_bot, locked_until FROM players WHERE name_key = ?",
                       {nameKey(*name)});
    });
    // The lock is kept in milliseconds: a lock of one second must hold for a whole second, whatever
    // second boundary the next try falls on.
    if (!found.rows.empty() && found.integer(0, "locked_until") > c.nowMs) {
        // Rounds up, so the wait is never given as 0: 1 ms left gives 1 second, 1001 ms give 2.
        const auto wait = static_cast<int>((found.integer(0, "locked_until") - c.nowMs + 999) / 1000);
        return ServerCall::refused("_MULTI_TOOMANYTRIES_ERROR", wait);
    }
    // A bot's row counts as an unknown name, so no password logs in as one.
    const bool known = !found.rows.empty() && found.integer(0, "is_bot") == 0;
    bool ok = false;
    // Both branches hand the password to the hasher; an early answer for an unknown name would
    // tell it from a known one by its timing.
    if (known)
        ok = c.hasher.verify(*password, found.text(0, "pwd_hash"));
    else
        c.hasher.spendLikeVerify(*password);
    if (!ok) {
        if (known) {
            const std::int64_t jid = found.integer(0, "id");
            c.store.runTransaction([&](ServerDb& db) {
                // Read again here, since other tries may have raised the counter while the
                // password was being verified.
                auto r = db.run("SELECT failed_logins FROM players WHERE id = ?", {jid});
                const std::int64_t failures = r.integer(0, "failed_logins") + 1;
                const std::int64_t lock = lockSeconds(failures);
                // locked_until is in milliseconds: a fifth failure stores c.nowMs + 4000, the
                // first two store 0.
                db.run("UPDATE players SET failed_logins = ?, locked_until = ? WHERE id = ?",
                       {failures, lock > 0 ? c.nowMs + lock * 1000 : std::int64_t(0), jid});
            });
        }
        return ServerCall::refused("_MULTI_NAMEPWDNOTFOUND_ERROR");
    }
    const std::int64_t jid = found.integer(0, "id");
    const std::string device = c.session ? c.session->deviceId : std::string();
    return c.store.transaction<nlohmann::json>([&](ServerDb& db) -> nlohmann::json {
        db.run(
            "UPDATE players SET failed_logins = 0, locked_until = 0, level = ?, ilevel = ?, last_login = ?, "
            "last_ping = ?, game_location = 'menu' WHERE id = ?",
            {level, ilevel, c.now, c.now, jid});
        // A fresh session id at every login: an id known before the login opens nothing after it.
        c.madeSession = ServerSessions::make(db, jid, device, c.now);
        // The session the call came with is dropped; its device was copied above and lives on in
        // the new one.
        if (c.session) db.run("DELETE FROM sessions WHERE sid = ?", {c.session->sid});
        return {{"success", true},
                {"jid", jid},
                {"TIME_BETWEEN_CRON_MS", c.options.cronMs},
                {"TIME_BETWEEN_CRON_FINDMATCH_MS", c.options.cronFindMatchMs},
                {"TIME_BETWEEN_PING_MS", c.options.pingMs},
                {"joueur", ServerRows::playerById(db, jid)}};
    });
}

nlohmann::json AccountActions::ownPlayer(ServerCall& c, bool withJid) {
    // DeviceActions::registerDevice makes sessions with player id 0; they exist but belong to no
    // player.
    if (c.playerId() <= 0) return ServerCall::sessionLost();
    nlohmann::json row;
    c.store.withConnection([&](ServerDb& db) { row = ServerRows::playerById(db, c.playerId()); });
    if (row.is_null()) return ServerCall::sessionLost();
    nlohmann::json out = {{"success", true}, {"joueur", row}};
    if (withJid) out["jid"] = c.playerId();
    return out;
}

nlohmann::json AccountActions::loadTestInsert(ServerCall& c) {
    auto name = c.text(0, MAX_NAME);
    auto password = c.text(1, MAX_PASSWORD);
    // rfind with position 0 can match only at the start, so this demands the prefix without
    // searching the rest.
    if (!name || !isName(*name) || name->rfind(LOAD_TEST_PREFIX, 0) != 0 || !password ||
        password->size() < MIN_PASSWORD)
        return ServerCall::refused("_MULTI_BADNAME_ERROR");
    bool exists = false;
    // A first look outside the transaction saves the slow hash when the account is already there.
    c.store.withConnection([&](ServerDb& db) {
        exists = !db.run("SELECT id FROM players WHERE name_key = ?", {nameKey(*name)}).rows.empty();
    });
    if (exists) return {{"success", true}, {"inserted", false}};
    const std::string hash = c.hasher.hash(*password);
    return c.store.transaction<nlohmann::json>([&](ServerDb& db) -> nlohmann::json {
        // Another call may have inserted the name while this one was hashing, so the check is
        // repeated next to the insert.
        if (!db.run("SELECT id FROM players WHERE name_key = ?", {nameKey(*name)}).rows.empty())
            return {{"success", true}, {"inserted", false}};
        db.run("INSERT INTO players (name, name_key, pwd_hash, created) VALUES (?, ?, ?, ?)",
               {*name, nameKey(*name), hash, c.now});
        return {{"success", true}, {"inserted", true}};
    });
}

}  // namespace server

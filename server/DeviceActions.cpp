/*
 * Answers the calls a device makes without a player having to be logged in. Registration ties a
 * device id to the session, and the save calls then work only for that id, which deviceRefusal
 * checks first. Saves pass through readTables, which checks and unescapes them, into save_copies
 * rows, one per device and table; loadCopy reads them back for comparing and restoring. Error
 * reports and mails share upload, which recognises repeats and counts the rest against a daily
 * quota.
 */
#include "server/DeviceActions.hpp"

#include "server/GameServer.hpp"
#include "server/PasswordHasher.hpp"
#include "server/ServerSessions.hpp"
#include "utils/Sha256.hpp"

#include <algorithm>
#include <charconv>

namespace server {

namespace {

const std::vector<std::string>& saveKeys() {
    static const std::vector<std::string> keys = {"save_options", "save_item", "save_skills",
                                                  "save_common_allslots", "save_slot"};
    return keys;
}

// Takes an integer given as a number or as decimal text: 12 and "12" give 12, while 12.5, "12a", "
// 12" and "" give nothing.
std::optional<std::int64_t> integerOf(const nlohmann::json& v) {
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        std::int64_t out = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // from_chars stops at the first character it cannot use, so p must have reached the end; a
        // number too large for 64 bits is reported in ec.
        if (ec == std::errc() && p == s.data() + s.size() && !s.empty()) return out;
    }
    return std::nullopt;
}

// The table keys and data of a save call: keys from the five save tables (each once), data an array
// of row arrays in the same order; values unescaped. Nothing when anything does not fit.
std::optional<std::map<std::string, nlohmann::json>> readTables(const nlohmann::json& keys,
                                                                const nlohmann::json& data) {
    if (!keys.is_array() || !data.is_array() || keys.size() != data.size() || keys.empty())
        return std::nullopt;
    std::map<std::string, nlohmann::json> out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i].is_string()) return std::nullopt;
        const std::string key = keys[i].get<std::string>();
        // out.count(key) refuses a key sent twice, so the size of the result is the number of
        // different tables.
        if (std::find(saveKeys().begin(), saveKeys().end(), key) == saveKeys().end() || out.count(key))
            return std::nullopt;
        const auto& rows = data[i];
        if (!rows.is_array() || rows.size() > DeviceActions::MAX_ROWS_PER_TABLE) return std::nullopt;
        nlohmann::json clean = nlohmann::json::array();
        for (const auto& row : rows) {
            if (!row.is_object() || row.size() > 64) return std::nullopt;
            nlohmann::json r = nlohmann::json::object();
            for (auto it = row.begin(); it != row.end(); ++it) {
                if (it.key().empty() || it.key().size() > 64) return std::nullopt;
                // Only texts, numbers and null are values of a row; a boolean, an array or a
                // nested object refuses the whole call, not just that row.
                if (it->is_string())
                    r[it.key()] = GameServer::unslash(it->get<std::string>());
                else if (it->is_null() || it->is_number())
                    r[it.key()] = *it;
                else
                    return std::nullopt;
            }
            clean.push_back(std::move(r));
        }
        out[key] = std::move(clean);
    }
    return out;
}

// slot id -> experience total of the rows of a slot table.
std::map<std::int64_t, std::int64_t> xpBySlot(const nlohmann::json& rows) {
    std::map<std::int64_t, std::int64_t> out;
    if (!rows.is_array()) return out;
    for (const auto& r : rows) {
        if (!r.is_object() || !r.contains("id")) continue;
        auto id = integerOf(r["id"]);
        // A missing or unreadable total counts as 0; a row without a usable id is left out, and of
        // two rows with the same id the later one counts.
        auto xp = r.contains("xpTotal") ? integerOf(r["xpTotal"]) : std::optional<std::int64_t>(0);
        if (id) out[*id] = xp.value_or(0);
    }
    return out;
}

// The server's slots that are ahead of the local ones: slot index -> the server's experience total.
nlohmann::json olderSlots(const nlohmann::json& localSlots, const nlohmann::json& serverSlots) {
    // With server totals {1: 500, 2: 80} and local ones {1: 300, 2: 80} the result is {"1": 500}:
    // equal totals are not ahead. An empty object means that no server slot is ahead.
    nlohmann::json out = nlohmann::json::object();
    auto local = xpBySlot(localSlots);
    for (const auto& [id, serverXp] : xpBySlot(serverSlots)) {
        auto it = local.find(id);
        std::int64_t localXp = it == local.end() ? 0 : it->second;
        if (localXp < serverXp) out[std::to_string(id)] = serverXp;
    }
    return out;
}

std::map<std::string, nlohmann::json> loadCopy(ServerDb& db, const std::string& deviceId) {
    std::map<std::string, nlohmann::json> out;
    auto r = db.run("SELECT table_key, row_data FROM save_copies WHERE device_id = ?", {deviceId});
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        // Parsed without exceptions: a stored text that is no valid array is skipped, and callers
        // see that table as not saved.
        auto j = nlohmann::json::parse(r.text(i, "row_data"), nullptr, false);
        if (!j.is_discarded() && j.is_array()) out[r.text(i, "table_key")] = std::move(j);
    }
    return out;
}

// The session's device, when the call's device argument (at `index`) names that one.
std::optional<nlohmann::json> deviceRefusal(ServerCall& c, std::size_t index) {
    // A login without an earlier session gives a session that has no device; the save calls need
    // one, and once this check has passed they use c.session without testing it.
    if (!c.session || c.session->deviceId.empty()) return ServerCall::sessionLost();
    auto did = c.text(index);
    if (!did || *did != c.session->deviceId) return ServerCall::refused("_SERVER_OTHER_DEVICE");
    return std::nullopt;
}

}  // namespace

bool DeviceActions::isDeviceId(const std::string& id) {
    if (id.size() < 16 || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string DeviceActions::secretDigest(const std::string& secret) {
    // The prefix is part of every stored digest: changing it would make the secrets of all
    // registered devices fail.
    return utils::sha256Hex("device:" + secret);
}

void DeviceActions::install(GameServer& server) {
    server.addAction("Test_testGameVersion", [](ServerCall& c) -> nlohmann::json {
        const auto& p = c.params;
        auto bounded = [](const nlohmann::json& v) {
            return v.is_string() && v.get_ref<const std::string&>().size() > 64 ? nlohmann::json() : v;
        };
        return {{"success", true},
                {"valueret", GAME_VERSION_VALUE},
                {"valueparam1", p.size() > 0 && p[0].is_primitive() ? bounded(p[0]) : nlohmann::json()},
                {"valueparam2", p.size() > 1 && p[1].is_primitive() ? bounded(p[1]) : nlohmann::json()}};
    });
    server.addAction("Test_ping", [](ServerCall& c) -> nlohmann::json {
        return {{"success", true}, {"time", c.now}};
    });
    server.addAction("Device_registerDevice", [](ServerCall& c) { return registerDevice(c); });
    server.addAction("Error_clientAskMailError", [](ServerCall& c) -> nlohmann::json {
        std::string report = c.params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (report.size() > MAX_REPORT_BYTES) return ServerCall::refused("_SERVER_TOO_LARGE");
        return upload(c, "report", report);
    });
    server.addAction("mailsavedebug_mailpelu", [](ServerCall& c) -> nlohmann::json {
        auto body = c.text(0, MAX_MAIL_BYTES);
        if (!body) return ServerCall::refused("_SERVER_BAD_PARAMS");
        return upload(c, "mail", *body);
    });
    server.addAction("Saveuser_checkServerBetter", [](ServerCall& c) { return checkServerBetter(c); });
    server.addAction("Saveuser_saveToServer", [](ServerCall& c) { return saveToServer(c); });
    server.addAction("Saveuser_restoreFromServer", [](ServerCall& c) { return restoreFromServer(c); });
}

nlohmann::json DeviceActions::registerDevice(ServerCall& c) {
    auto id = c.text(0);
    if (!id || !isDeviceId(*id)) return ServerCall::refused("_SERVER_BAD_DEVICE");
    // A session stays with its first device; a session that has none yet is bound further down.
    if (c.session && !c.session->deviceId.empty() && c.session->deviceId != *id)
        return ServerCall::refused("_SERVER_OTHER_DEVICE");
    const std::string given = c.text(4, 128).value_or("");
    const std::string kind = c.text(1).value_or(""), appId = c.text(2).value_or(""),
                      appVersion = c.text(3).value_or("");
    return c.store.transaction<nlohmann::json>([&](ServerDb& db) -> nlohmann::json {
        nlohmann::json reply = {{"success", true}};
        auto r = db.run("SELECT secret_hash FROM devices WHERE device_id = ?", {*id});
        if (r.rows.empty()) {
            // The first registration of the id: the device gets its secret, the store keeps its digest.
            const std::string secret = PasswordHasher::randomHex(32);
            db.run(
                "INSERT INTO devices (device_id, secret_hash, kind, app_id, app_version, first_seen, "
                "last_seen) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                {*id, secretDigest(secret), kind, appId, appVersion, c.now, c.now});
            reply["deviceSecret"] = secret;
        } else {
            // A known id must come with the secret from its first registration; an absent one
            // reads as empty and is refused. Digests are compared, since the secret itself is not
            // stored.
            if (given.empty() || !PasswordHasher::sameText(secretDigest(given), r.text(0, "secret_hash")))
                return ServerCall::refused("_SERVER_DEVICE_SECRET", SECRET_ERRNB);
            db.run(
                "UPDATE devices SET kind = ?, app_id = ?, app_version = ?, last_seen = ? WHERE device_id = ?",
                {kind, appId, appVersion, c.now, *id});
        }
        // An existing session is bound to the device instead of being replaced; a new one gets
        // player id 0, which means that it has no player.
        if (c.session)
            ServerSessions::bindDevice(db, c.session->sid, *id);
        else
            c.madeSession = ServerSessions::make(db, 0, *id, c.now);
        return reply;
    });
}

nlohmann::json DeviceActions::upload(ServerCall& c, const std::string& kind, const std::string& body) {
    // Calls without a device share one owner, and so one quota ten times as large: 40 mails a day
    // for all of them together, against 4 for a device.
    const bool anonymous = !c.session || c.session->deviceId.empty();
    const std::string owner = anonymous ? std::string() : c.session->deviceId;
    // Days are counted from the epoch, so the quota starts afresh at midnight UTC: second 172799
    // falls in day 1, second 172800 in day 2.
    const std::int64_t day = c.now / 86400;
    const std::int64_t factor = anonymous ? ANONYMOUS_FACTOR : 1;
    const std::int64_t maxCount = (kind == "mail" ? MAILS_PER_DAY : REPORTS_PER_DAY) * factor;
    const std::int64_t maxBytes = (kind == "mail" ? MAIL_BYTES_PER_DAY : REPORT_BYTES_PER_DAY) * factor;
    // The owner is part of the digest, so equal bodies from two devices are two uploads; the day
    // is not, so a repeat on a later day is still recognised while the row exists.
    const std::string digest = utils::sha256Hex(kind + "\n" + owner + "\n" + body);
    return c.store.transaction<nlohmann::json>([&](ServerDb& db) -> nlohmann::json {
        // A repeat is answered as done before the quota is looked at, so sending again after a
        // lost reply costs nothing.
        if (!db.run("SELECT 1 AS n FROM uploads WHERE digest = ?", {digest}).rows.empty())
            return {{"success", true}};
        auto used = db.run(
            "SELECT COUNT(*) AS n, COALESCE(SUM(bytes), 0) AS b FROM uploads "
            "WHERE owner = ? AND kind = ? AND day = ?",
            {owner, kind, day});
        // This upload is counted in: with 4 mails of a device stored, 4 + 1 > 4 refuses the fifth.
        if (used.integer(0, "n") + 1 > maxCount ||
            used.integer(0, "b") + static_cast<std::int64_t>(body.size()) > maxBytes)
            return ServerCall::refused("_SERVER_QUOTA_REACHED");
        db.run("INSERT INTO uploads (digest, kind, owner, day, bytes, body, at) VALUES (?, ?, ?, ?, ?, ?, ?)",
               {digest, kind, owner, day, static_cast<std::int64_t>(body.size()), body, c.now});
        return {{"success", true}};
    });
}

nlohmann::json DeviceActions::checkServerBetter(ServerCall& c) {
    if (auto r = deviceRefusal(c, 2)) return *r;
    auto tables = readTables(c.params.size() > 0 ? c.params[0] : nlohmann::json(),
                             c.params.size() > 1 ? c.params[1] : nlohmann::json());
    if (!tables || !tables->count("save_slot")) return ServerCall::refused("_SERVER_BAD_PARAMS");
    std::map<std::string, nlohmann::json> copy;
    c.store.withConnection([&](ServerDb& db) { copy = loadCopy(db, c.session->deviceId); });
    auto it = copy.find("save_slot");
    // Without a stored slot table nothing can be ahead; otherwise one slot with a higher total on
    // the server is enough for false.
    bool localOK = it == copy.end() || olderSlots(tables->at("save_slot"), it->second).empty();
    return {{"success", true}, {"localOK", localOK}};
}

nlohmann::json DeviceActions::saveToServer(ServerCall& c) {
    if (auto r = deviceRefusal(c, 2)) return *r;
    auto tables = readTables(c.params.size() > 0 ? c.params[0] : nlohmann::json(),
                             c.params.size() > 1 ? c.params[1] : nlohmann::json());
    // readTables lets in only known keys, each once, so an equal count means that all five are
    // there.
    if (!tables || tables->size() != saveKeys().size()) return ServerCall::refused("_SERVER_BAD_PARAMS");
    // Only a real true in the sixth argument forces the save; 1 or "true" does not.
    const bool force = c.params.size() > 5 && c.params[5].is_boolean() && c.params[5].get<bool>();
    const std::string device = c.session->deviceId;
    return c.store.transaction<nlohmann::json>([&](ServerDb& db) -> nlohmann::json {
        // Compared inside the writing transaction. If a slot is ahead on the server, no table is
        // written and the reply lists the slots concerned; force skips the comparison and
        // overwrites them.
        if (!force) {
            auto copy = loadCopy(db, device);
            auto it = copy.find("save_slot");
            if (it != copy.end()) {
                auto older = olderSlots(tables->at("save_slot"), it->second);
                if (!older.empty()) return {{"success", true}, {"saveDone", false}, {"olderSlots", older}};
            }
        }
        for (const auto& [key, rows] : *tables) {
            // Delete and insert replace the old row whether or not there was one; as all tables go
            // in one transaction, a save is not left half old and half new.
            db.run("DELETE FROM save_copies WHERE device_id = ? AND table_key = ?", {device, key});
            db.run("INSERT INTO save_copies (device_id, table_key, row_data, saved_at) VALUES (?, ?, ?, ?)",
                   {device, key, rows.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), c.now});
        }
        return {{"success", true}, {"saveDone", true}};
    });
}

nlohmann::json DeviceActions::restoreFromServer(ServerCall& c) {
    if (auto r = deviceRefusal(c, 1)) return *r;
    const auto& keys = c.params.size() > 0 ? c.params[0] : nlohmann::json();
    if (!keys.is_array() || keys.empty() || keys.size() > saveKeys().size())
        return ServerCall::refused("_SERVER_BAD_PARAMS");
    std::map<std::string, nlohmann::json> copy;
    c.store.withConnection([&](ServerDb& db) { copy = loadCopy(db, c.session->deviceId); });
    nlohmann::json content = nlohmann::json::object();
    for (const auto& k : keys) {
        if (!k.is_string()) return ServerCall::refused("_SERVER_BAD_PARAMS");
        auto it = copy.find(k.get<std::string>());
        // One table without a stored copy refuses the whole restore, so the device never gets part
        // of what it asked for.
        if (it == copy.end()) return ServerCall::refused("_RESTORE_SAVED_GAMES_FAILED");
        nlohmann::json rows = it->second;
        for (auto& row : rows) row["did"] = c.session->deviceId;
        content[k.get<std::string>()] = std::move(rows);
    }
    return {{"success", true}, {"content", content}};
}

}  // namespace server

/*
 * Lists the SQL that creates the store's tables and indexes, with the engine's own type for
 * auto-numbered keys. The statements are to be run in the given order, since an index needs its
 * table first. All carry IF NOT EXISTS, so running the list again on a filled store leaves its
 * data alone; for the same reason, a column added here does not reach a table that already exists.
 * Apart from the auto-numbered keys, columns are TEXT or BIGINT, flags included, which DbRows can
 * read from either engine.
 */
#include "server/ServerSchema.hpp"

namespace server {

// autoId, a text such as autoIdType() gives, is spliced in after the key's name in players,
// matches and chats: "BIGSERIAL PRIMARY KEY" makes "id BIGSERIAL PRIMARY KEY, name TEXT ...". It
// must bring PRIMARY KEY along, as those three tables declare no other. Neighbouring literals join
// into one string and only a comma ends a statement, so losing the comma between two entries would
// merge them. No foreign keys are declared: deleting a player leaves the sessions, searches,
// matches and chats that carry the id.
std::vector<std::string> ServerSchema::statements(const std::string& autoId) {
    // name_key is UNIQUE, so of two transactions inserting the same key one fails, which
    // PostgresServerDb reports as DbConflict. A new match starts with wave_ready1 and wave_ready2
    // at -1, not 0, and with an empty end_result and end_time 0. matches has separate indexes on
    // jid1 and jid2 because a player can be on either side. The primary key of save_copies allows
    // one row per device and table_key, and also serves a search by device_id alone. chats_channel
    // ends in id, so a channel's lines can be read in order without sorting.
    return {
        // Settings of the store itself (the test clock's offset).
        "CREATE TABLE IF NOT EXISTS options (name TEXT NOT NULL PRIMARY KEY, value TEXT)",
        // Devices by their identifier; the secret given at the first registration is kept hashed.
        "CREATE TABLE IF NOT EXISTS devices (device_id TEXT NOT NULL PRIMARY KEY, secret_hash TEXT NOT NULL,"
        " kind TEXT, app_id TEXT, app_version TEXT, first_seen BIGINT NOT NULL, last_seen BIGINT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS save_copies (device_id TEXT NOT NULL, table_key TEXT NOT NULL,"
        " row_data TEXT NOT NULL, saved_at BIGINT NOT NULL, PRIMARY KEY (device_id, table_key))",
        // What a device stored (error reports, debug saves), by day, for its quota; aged out.
        "CREATE TABLE IF NOT EXISTS uploads (digest TEXT NOT NULL PRIMARY KEY, kind TEXT NOT NULL,"
        " owner TEXT NOT NULL, day BIGINT NOT NULL, bytes BIGINT NOT NULL, body TEXT NOT NULL, at BIGINT NOT "
        "NULL)",
        "CREATE INDEX IF NOT EXISTS uploads_owner ON uploads (owner, kind, day)",
        "CREATE INDEX IF NOT EXISTS uploads_at ON uploads (at)",
        // Sessions, made only by a login or a registration.
        "CREATE TABLE IF NOT EXISTS sessions (sid TEXT NOT NULL PRIMARY KEY, jid BIGINT NOT NULL DEFAULT 0,"
        " device_id TEXT, created BIGINT NOT NULL, last_seen BIGINT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS sessions_jid ON sessions (jid)",
        "CREATE INDEX IF NOT EXISTS sessions_device ON sessions (device_id)",
        "CREATE INDEX IF NOT EXISTS sessions_seen ON sessions (last_seen)",
        // Accounts (and the bots, which have no password).
        "CREATE TABLE IF NOT EXISTS players (id " + autoId +
            ", name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE,"
            " pwd_hash TEXT NOT NULL, device_id TEXT, is_bot BIGINT NOT NULL DEFAULT 0, level BIGINT NOT "
            "NULL DEFAULT 1,"
            " ilevel BIGINT NOT NULL DEFAULT 0, last_ping BIGINT NOT NULL DEFAULT 0, last_login BIGINT NOT "
            "NULL DEFAULT 0,"
            " m_win BIGINT NOT NULL DEFAULT 0, m_loss BIGINT NOT NULL DEFAULT 0, m_draw BIGINT NOT NULL "
            "DEFAULT 0,"
            " m_error BIGINT NOT NULL DEFAULT 0, elo BIGINT NOT NULL DEFAULT 1500, elo_max BIGINT NOT NULL "
            "DEFAULT 1500,"
            " rewards_multi TEXT NOT NULL DEFAULT '', game_location TEXT NOT NULL DEFAULT '',"
            " failed_logins BIGINT NOT NULL DEFAULT 0, locked_until BIGINT NOT NULL DEFAULT 0, created "
            "BIGINT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS players_ping ON players (last_ping)",
        "CREATE INDEX IF NOT EXISTS players_elo ON players (elo)",
        // Searches for an opponent: one per player; a formed match is noted for the waiting side.
        "CREATE TABLE IF NOT EXISTS searches (jid BIGINT NOT NULL PRIMARY KEY, friend_key TEXT NOT NULL,"
        " elo BIGINT NOT NULL, since BIGINT NOT NULL, mode_visible BIGINT NOT NULL, mode_speed BIGINT NOT "
        "NULL,"
        " mode_quick BIGINT NOT NULL, found_mid BIGINT NOT NULL DEFAULT 0, last_poll BIGINT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS matches (mid " + autoId +
            ", game_type TEXT NOT NULL, map_id TEXT NOT NULL,"
            " since BIGINT NOT NULL, mode_visible BIGINT NOT NULL, mode_speed BIGINT NOT NULL, mode_quick "
            "BIGINT NOT NULL,"
            " jid1 BIGINT NOT NULL, jid2 BIGINT NOT NULL, name1 TEXT NOT NULL, name2 TEXT NOT NULL,"
            " is_bot1 BIGINT NOT NULL DEFAULT 0, is_bot2 BIGINT NOT NULL DEFAULT 0,"
            " wave_ready1 BIGINT NOT NULL DEFAULT -1, wave_ready2 BIGINT NOT NULL DEFAULT -1,"
            " start_lives1 BIGINT NOT NULL DEFAULT 0, start_lives2 BIGINT NOT NULL DEFAULT 0,"
            " lives1 BIGINT NOT NULL DEFAULT 0, lives2 BIGINT NOT NULL DEFAULT 0,"
            " wood1 BIGINT NOT NULL DEFAULT 0, wood2 BIGINT NOT NULL DEFAULT 0,"
            " lastcheck1 BIGINT NOT NULL, lastcheck2 BIGINT NOT NULL,"
            " send_monsters1 TEXT NOT NULL DEFAULT '', send_monsters2 TEXT NOT NULL DEFAULT '',"
            " screen_data1 TEXT NOT NULL DEFAULT '', screen_data2 TEXT NOT NULL DEFAULT '',"
            " end_reason1 TEXT NOT NULL DEFAULT '', end_reason2 TEXT NOT NULL DEFAULT '',"
            " end_result TEXT NOT NULL DEFAULT '', end_log TEXT NOT NULL DEFAULT '', end_time BIGINT NOT "
            "NULL DEFAULT 0,"
            " old_elo1 BIGINT NOT NULL, old_elo2 BIGINT NOT NULL,"
            " elo_change1 BIGINT NOT NULL DEFAULT 0, elo_change2 BIGINT NOT NULL DEFAULT 0)",
        "CREATE INDEX IF NOT EXISTS matches_jid1 ON matches (jid1, end_result)",
        "CREATE INDEX IF NOT EXISTS matches_jid2 ON matches (jid2, end_result)",
        "CREATE INDEX IF NOT EXISTS matches_open ON matches (end_time)",
        // Chat lines: channel 0 is the lobby, another channel a match's id; a whisper names its target.
        "CREATE TABLE IF NOT EXISTS chats (id " + autoId +
            ", channel BIGINT NOT NULL, at BIGINT NOT NULL,"
            " from_jid BIGINT NOT NULL, from_name TEXT NOT NULL, to_jid BIGINT NOT NULL DEFAULT 0,"
            " to_name TEXT NOT NULL DEFAULT '', msg TEXT NOT NULL)",
        "CREATE INDEX IF NOT EXISTS chats_channel ON chats (channel, id)",
        "CREATE INDEX IF NOT EXISTS chats_to ON chats (to_jid, id)",
        "CREATE INDEX IF NOT EXISTS chats_from ON chats (from_jid, id)",
    };
}

}  // namespace server

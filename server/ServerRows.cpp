/*
 * Translates store rows into the JSON the clients read. playerById() and matchById() select the
 * columns listed by playerColumns() and matchColumns() and pass the first row to player() or
 * match(). A list and its converter must change together: DbRows reads a column that was not
 * selected as 0 or an empty text, without an error.
 */
#include "server/ServerRows.hpp"

namespace server {

// A bare list, to be joined into a SELECT. The converters find values by name, so its order does
// not matter to them.
const char* ServerRows::playerColumns() {
    return "id, name, level, ilevel, last_ping, last_login, m_win, m_loss, m_draw, m_error, elo, elo_max, "
           "rewards_multi, game_location";
}

// The table's start_lives1 and start_lives2 are left out, as match() does not read them.
const char* ServerRows::matchColumns() {
    return "mid, game_type, map_id, since, mode_visible, mode_speed, mode_quick, jid1, jid2, name1, name2, "
           "is_bot1, "
           "is_bot2, wave_ready1, wave_ready2, lives1, lives2, wood1, wood2, lastcheck1, lastcheck2, "
           "send_monsters1, "
           "send_monsters2, screen_data1, screen_data2, end_reason1, end_reason2, end_result, end_log, "
           "end_time, "
           "old_elo1, old_elo2, elo_change1, elo_change2";
}

nlohmann::json ServerRows::player(const DbRows& r, std::size_t i) {
    return {{"id", r.integer(i, "id")},
            {"name", r.text(i, "name")},
            {"level", r.integer(i, "level")},
            {"ilevel", r.integer(i, "ilevel")},
            {"lastPing", r.integer(i, "last_ping")},
            {"lastLogin", r.integer(i, "last_login")},
            {"m_win", r.integer(i, "m_win")},
            {"m_loss", r.integer(i, "m_loss")},
            {"m_draw", r.integer(i, "m_draw")},
            {"m_error", r.integer(i, "m_error")},
            {"elo", r.integer(i, "elo")},
            {"eloMax", r.integer(i, "elo_max")},
            {"rewardsMulti", r.text(i, "rewards_multi")}};
}

// An index past the last row gives an object of zeros and empty texts, not null, so check that the
// row exists first, as matchById() does.
nlohmann::json ServerRows::match(const DbRows& r, std::size_t i, bool withWaves) {
    nlohmann::json m = {{"mid", r.integer(i, "mid")},
                        {"gameType", r.text(i, "game_type")},
                        {"mapId", r.text(i, "map_id")},
                        {"since", r.integer(i, "since")},
                        {"modeVisible", r.integer(i, "mode_visible")},
                        {"modeSpeedX2", r.integer(i, "mode_speed")},
                        {"modeQuickGame", r.integer(i, "mode_quick")},
                        {"endResult", r.text(i, "end_result")},
                        {"endLog", r.text(i, "end_log")},
                        {"endTime", r.integer(i, "end_time")}};
    // The two sides' columns differ only in their last digit, so each pass fills one side: with
    // tag "2", old_elo2 goes to oldElo2 and elo_change2 to endEloChange2.
    for (const char* tag : {"1", "2"}) {
        // col() makes the store's column name and key() the client's field name; both take the
        // same digit.
        auto col = [tag](const char* base) { return std::string(base) + tag; };
        auto key = [tag](const char* base) { return std::string(base) + tag; };
        m[key("jid")] = r.integer(i, col("jid"));
        m[key("name")] = r.text(i, col("name"));
        m[key("isBot")] = r.integer(i, col("is_bot"));
        m[key("waveReady")] = r.integer(i, col("wave_ready"));
        m[key("livesLeft")] = r.integer(i, col("lives"));
        m[key("wood")] = r.integer(i, col("wood"));
        m[key("lastcheck")] = r.integer(i, col("lastcheck"));
        m[key("endReason")] = r.text(i, col("end_reason"));
        m[key("oldElo")] = r.integer(i, col("old_elo"));
        m[key("endEloChange")] = r.integer(i, col("elo_change"));
        // Without the waves these keys are absent, not empty.
        if (withWaves) {
            m[key("sendMonsters")] = r.text(i, col("send_monsters"));
            m[key("screenData")] = r.text(i, col("screen_data"));
        }
    }
    return m;
}

// An unknown id gives a JSON null, which the caller must test for before reading fields.
nlohmann::json ServerRows::playerById(ServerDb& db, std::int64_t jid) {
    auto r = db.run(std::string("SELECT ") + playerColumns() + " FROM players WHERE id = ?", {jid});
    return r.rows.empty() ? nlohmann::json() : player(r, 0);
}

// mid is the primary key, so at most one row comes back. The wave texts are included, as withWaves
// keeps its default.
nlohmann::json ServerRows::matchById(ServerDb& db, std::int64_t mid) {
    auto r = db.run(std::string("SELECT ") + matchColumns() + " FROM matches WHERE mid = ?", {mid});
    return r.rows.empty() ? nlohmann::json() : match(r, 0);
}

}  // namespace server

/*
 * Answers the lobby's calls from the store: the menu ping, chat, finished matches and the ranking.
 * Each handler registered by install() turns away a session without a player before it touches the
 * store. sendChat() writes a line with the channel it belongs to, and chatLines() reads it back,
 * for the menu ping with channel 0 and for the ping inside a match with the match id. history()
 * and bestPlayers() page through their tables with a first row and a count, both checked before
 * any SQL runs.
 */
#include "server/LobbyActions.hpp"

#include "server/AccountActions.hpp"
#include "server/GameServer.hpp"
#include "server/PresenceBuffer.hpp"
#include "server/ServerRows.hpp"

#include <map>

namespace server {

void LobbyActions::install(GameServer& server) {
    server.addAction("Ping_pingInMenu", [](ServerCall& c) { return pingInMenu(c); });
    server.addAction("Ping_sendChat", [](ServerCall& c) { return sendChat(c); });
    server.addAction("Stats_getHistory", [](ServerCall& c) { return history(c); });
    server.addAction("Stats_getBestPlayers", [](ServerCall& c) { return bestPlayers(c); });
}

// Runs three queries, each limited to the newest `count` lines of its kind: a line among the
// newest `count` overall is also among the newest of its own kind, so none is missed. The whisper
// queries do not filter by channel, so a whisper shows both in the lobby and in a match.
nlohmann::json LobbyActions::chatLines(ServerDb& db, std::int64_t channel, std::int64_t jid,
                                       std::size_t count) {
    const auto n = static_cast<std::int64_t>(count);
    const std::string cols = "SELECT id, from_name, to_jid, to_name, msg FROM chats WHERE ";
    std::map<std::int64_t, nlohmann::json> lines;
    auto add = [&](const DbRows& r) {
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            nlohmann::json line = {
                {"id", r.integer(i, "id")}, {"msg", r.text(i, "msg")}, {"fromName", r.text(i, "from_name")}};
            // A `to_jid` of 0 marks a public line; the reply then has no target fields at all.
            if (r.integer(i, "to_jid") > 0) {
                line["tojid"] = r.integer(i, "to_jid");
                line["toName"] = r.text(i, "to_name");
            }
            // Keyed by id, so a whisper to oneself, which both whisper queries return, appears
            // once, and the map's ascending order puts the oldest line first.
            lines[r.integer(i, "id")] = std::move(line);
        }
    };
    add(db.run(cols + "channel = ? AND to_jid = 0 ORDER BY id DESC LIMIT ?", {channel, n}));
    add(db.run(cols + "to_jid = ? ORDER BY id DESC LIMIT ?", {jid, n}));
    add(db.run(cols + "from_jid = ? AND to_jid <> 0 ORDER BY id DESC LIMIT ?", {jid, n}));
    nlohmann::json out = nlohmann::json::array();
    // With a count of 30, 30 public lines and 12 whispers make 42, so the 12 with the lowest ids
    // are skipped.
    std::size_t skip = lines.size() > count ? lines.size() - count : 0;
    for (auto& [id, line] : lines) {
        if (skip) {
            --skip;
            continue;
        }
        out.push_back(std::move(line));
    }
    return out;
}

nlohmann::json LobbyActions::pingInMenu(ServerCall& c) {
    if (c.playerId() <= 0) return ServerCall::sessionLost();
    nlohmann::json out = {{"success", true}, {"ended", false}, {"time", c.now}};
    // When note() returns false, the ping is written to the player's row here, before the online
    // list is read from the same table.
    if (!c.presence.note(c.playerId(), c.now, "menu"))
        c.store.runTransaction([&](ServerDb& db) {
            db.run("UPDATE players SET last_ping = ?, game_location = 'menu' WHERE id = ?",
                   {c.now, c.playerId()});
        });
    c.store.withConnection([&](ServerDb& db) {
        auto r = db.run(
            "SELECT name, last_ping, game_location FROM players WHERE last_ping >= ? AND is_bot = 0 "
            "ORDER BY last_ping DESC LIMIT ?",
            {c.now - c.options.onlineS, MAX_ONLINE_LISTED});
        nlohmann::json players = nlohmann::json::array();
        for (std::size_t i = 0; i < r.rows.size(); ++i)
            players.push_back({{"name", r.text(i, "name")},
                               {"lastPing", r.integer(i, "last_ping")},
                               {"gameLocation", r.text(i, "game_location")}});
        out["onlinePlayers"] = std::move(players);
        out["chats"] = chatLines(db, 0, c.playerId(), CHAT_LINES);
    });
    return out;
}

// An empty target makes a public line, any other a whisper. The checks and the insert share one
// transaction, and each refusal returns before the insert.
nlohmann::json LobbyActions::sendChat(ServerCall& c) {
    if (c.playerId() <= 0) return ServerCall::sessionLost();
    auto text = c.text(0, MAX_CHAT_BYTES);
    auto target = c.text(1, AccountActions::MAX_NAME);
    if (!text || text->empty()) return ServerCall::refused("_MULTI_CHAT_TOOLONG_ERROR");
    if (!target) return ServerCall::refused("_MULTI_CHAT_NOTARGET_ERROR");
    return c.store.transaction<nlohmann::json>([&](ServerDb& db) -> nlohmann::json {
        auto me = db.run("SELECT name FROM players WHERE id = ?", {c.playerId()});
        if (me.rows.empty()) return ServerCall::sessionLost();
        // Public lines and whispers count together: at time 100, lines stamped 91 or later count,
        // and a sixth within those 10 seconds is refused.
        auto recent = db.run("SELECT COUNT(*) AS n FROM chats WHERE from_jid = ? AND at > ?",
                             {c.playerId(), c.now - CHAT_BURST_S});
        if (recent.integer(0, "n") >= CHAT_BURST) return ServerCall::refused("_MULTI_CHAT_TOOFAST_ERROR");
        std::int64_t toJid = 0;
        std::string toName;
        if (!target->empty()) {
            // Bots are left out, so naming one is refused like an unknown name. The line keeps the
            // name as the player's row spells it, not as the sender typed it.
            auto t = db.run("SELECT id, name FROM players WHERE name_key = ? AND is_bot = 0",
                            {AccountActions::nameKey(*target)});
            if (t.rows.empty()) return ServerCall::refused("_MULTI_CHAT_NOTARGET_ERROR");
            toJid = t.integer(0, "id");
            toName = t.text(0, "name");
        }
        // The match the sender is in, if any, is the channel; else the lobby.
        auto m = db.run(
            "SELECT mid FROM matches WHERE (jid1 = ? OR jid2 = ?) AND end_result = '' "
            "ORDER BY mid DESC LIMIT 1",
            {c.playerId(), c.playerId()});
        const std::int64_t channel = m.rows.empty() ? 0 : m.integer(0, "mid");
        db.run(
            "INSERT INTO chats (channel, at, from_jid, from_name, to_jid, to_name, msg) VALUES (?, ?, ?, ?, "
            "?, ?, ?)",
            {channel, c.now, c.playerId(), me.text(0, "name"), toJid, toName, *text});
        return {{"success", true}};
    });
}

nlohmann::json LobbyActions::history(ServerCall& c) {
    if (c.playerId() <= 0) return ServerCall::sessionLost();
    auto first = c.integer(0, 0, 100000);
    auto count = c.integer(1, 1, MAX_LIST_ROWS);
    if (!first || !count) return ServerCall::refused("_MULTI_BADREQUEST_ERROR");
    nlohmann::json rows = nlohmann::json::array();
    c.store.withConnection([&](ServerDb& db) {
        // Only matches with a result are listed; a running one has an empty `end_result`.
        auto r = db.run(std::string("SELECT ") + ServerRows::matchColumns() +
                            " FROM matches WHERE (jid1 = ? OR jid2 = ?) AND end_result <> '' "
                            "ORDER BY mid DESC LIMIT ? OFFSET ?",
                        {c.playerId(), c.playerId(), *count, *first});
        for (std::size_t i = 0; i < r.rows.size(); ++i) rows.push_back(ServerRows::match(r, i, false));
    });
    return {{"success", true}, {"matchs", rows}};
}

nlohmann::json LobbyActions::bestPlayers(ServerCall& c) {
    if (c.playerId() <= 0) return ServerCall::sessionLost();
    auto first = c.integer(0, 0, 100000);
    auto count = c.integer(1, 1, MAX_LIST_ROWS);
    if (!first || !count) return ServerCall::refused("_MULTI_BADREQUEST_ERROR");
    nlohmann::json rows = nlohmann::json::array();
    c.store.withConnection([&](ServerDb& db) {
        // The id settles equal ratings; without it, players with the same elo could change places
        // between two pages and be listed twice or not at all.
        auto r = db.run(std::string("SELECT ") + ServerRows::playerColumns() +
                            " FROM players WHERE is_bot = 0 ORDER BY elo DESC, id LIMIT ? OFFSET ?",
                        {*count, *first});
        for (std::size_t i = 0; i < r.rows.size(); ++i) rows.push_back(ServerRows::player(r, i));
    });
    return {{"success", true}, {"joueurs", rows}};
}

}  // namespace server

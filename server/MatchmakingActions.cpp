/*
 * Pairs players through rows of the searches table. startFindMatch ends the caller's open matches,
 * drops an old search, then joins a waiting search or inserts its own. The player who joins gets
 * the match in the reply; the one who waited learns of it from found_mid at the next
 * checkFindMatch, which then deletes the row. A poll also looks for a partner itself and can end
 * in a bot match. The three calls take the same lock before they touch searches, so finding a
 * search and marking it as paired is one step for the others.
 */
#include "server/MatchmakingActions.hpp"

#include "server/AccountActions.hpp"
#include "server/GameServer.hpp"
#include "server/MatchOutcome.hpp"
#include "server/PasswordHasher.hpp"
#include "server/ServerRows.hpp"

#include <openssl/rand.h>

namespace server {

namespace {

// Gives a number from 0 to n - 1 as the remainder of a 32-bit value; n = 0 gives 0 instead of
// dividing by zero.
std::uint32_t randomBelow(std::uint32_t n) {
    std::uint32_t r = 0;
    RAND_bytes(reinterpret_cast<unsigned char*>(&r), sizeof r);
    return n ? r % n : 0;
}

// botPlayer makes a player row for a name when it is first drawn. A name changed here therefore
// gets a new row, and the row of the former name stays in the store.
const std::vector<std::string>& botNames() {
    static const std::vector<std::string> names = {"Bot_Ansgar", "Bot_Brynja", "Bot_Eydis",  "Bot_Halvar",
                                                   "Bot_Ingrid", "Bot_Orm",    "Bot_Sigrun", "Bot_Torvald"};
    return names;
}

// The flags a search is started with. A match takes those of the search that waited, not those of
// the player who joins it.
struct Modes {
    bool visible = false, speed = false, quick = false;
};

// Makes a match between the player of a waiting search (tag 1) and another (tag 2).
nlohmann::json makeMatch(ServerCall& c, ServerDb& db, std::int64_t jid1, std::int64_t jid2,
                         const std::string& type, const Modes& modes, bool bot2, std::int64_t botElo) {
    // The query fixes no order for the two rows, so each is given to its side by id. A player not
    // found leaves an empty name and 1500 points.
    auto p = db.run("SELECT id, name, elo FROM players WHERE id = ? OR id = ?", {jid1, jid2});
    std::string name1, name2;
    std::int64_t elo1 = 1500, elo2 = 1500;
    for (std::size_t i = 0; i < p.rows.size(); ++i) {
        if (p.integer(i, "id") == jid1) {
            name1 = p.text(i, "name");
            elo1 = p.integer(i, "elo");
        } else {
            name2 = p.text(i, "name");
            elo2 = p.integer(i, "elo");
        }
    }
    // The bot's stored points are replaced by those the caller chose, and these go into old_elo2,
    // where started reads them back.
    if (bot2) elo2 = botElo;
    const auto& maps = MatchmakingActions::maps();
    const std::string map = maps[randomBelow(static_cast<std::uint32_t>(maps.size()))];
    // Both last check times begin at the creation time, so the time-out counts from there. Only a
    // bot's side gets its lives at once, 10 of them, the same number as
    // MatchReports::BOT_START_LIVES; a human second side begins with 0.
    const std::int64_t mid = db.insert(
        "INSERT INTO matches (game_type, map_id, since, mode_visible, mode_speed, mode_quick, jid1, jid2, "
        "name1, name2, is_bot2, lastcheck1, lastcheck2, old_elo1, old_elo2, lives2, start_lives2) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {type, map, c.now, std::int64_t(modes.visible), std::int64_t(modes.speed), std::int64_t(modes.quick),
         jid1, jid2, name1, name2, std::int64_t(bot2), c.now, c.now, elo1, elo2, std::int64_t(bot2 ? 10 : 0),
         std::int64_t(bot2 ? 10 : 0)},
        "mid");
    return ServerRows::matchById(db, mid);
}

// Builds the reply that ends a search, for whichever side `me` is: both players get the same
// match, but each its own tag and the other one as opponent.
nlohmann::json started(ServerDb& db, const nlohmann::json& match, std::int64_t me) {
    const bool one = match["jid1"].get<std::int64_t>() == me;
    const std::string tag = one ? "1" : "2";
    const std::string other = one ? "2" : "1";
    nlohmann::json opponent = ServerRows::playerById(db, match["jid" + other].get<std::int64_t>());
    // A bot plays at the ranking it was given for this match.
    if (match["isBot" + other].get<std::int64_t>() != 0) {
        opponent["elo"] = match["oldElo" + other];
        opponent["level"] = ServerRows::playerById(db, me)["level"];
    }
    return {{"success", true},      {"ended", true}, {"gamestarted", true},
            {"opponent", opponent}, {"jidtag", tag}, {"match", match}};
}

// The closest waiting quick search within reach of the player's: its player id, or 0; `closest` gets
// the smallest difference seen (-1 with no other search).
std::int64_t closestSearch(ServerCall& c, ServerDb& db, std::int64_t me, std::int64_t elo, std::int64_t since,
                           std::int64_t& closest) {
    // Leaves out friend searches, searches already paired, the player's own, and those whose
    // client has not polled within searchTimeoutS. Of the rest, the 200 that have waited longest
    // are looked at.
    auto r = db.run(
        "SELECT jid, elo, since FROM searches WHERE friend_key = '' AND found_mid = 0 AND jid <> ? "
        "AND last_poll >= ? ORDER BY since LIMIT 200",
        {me, c.now - c.options.searchTimeoutS});
    closest = -1;
    std::int64_t best = 0, bestDiff = 0;
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        const std::int64_t diff = std::llabs(r.integer(i, "elo") - elo);
        // The longer of the two waits sets the margin, so a newcomer can be paired at once with
        // someone who has waited. A difference of 250 points needs 100 + 10 * 15, so it is
        // accepted when either side has waited 15 seconds.
        const std::int64_t waited = std::max(c.now - since, c.now - r.integer(i, "since"));
        // Noted even when the search is out of reach, since checkFindMatch reports it to a player
        // who goes on waiting.
        if (closest < 0 || diff < closest) closest = diff;
        // The strict comparison keeps the earlier row on equal differences, which by the order of
        // the query is the one that has waited longer.
        if (diff <= MatchmakingActions::BASE_DIFF + MatchmakingActions::POINTS_PER_SEC * waited &&
            (best == 0 || diff < bestDiff)) {
            best = r.integer(i, "jid");
            bestDiff = diff;
        }
    }
    return best;
}

Modes searchModes(const DbRows& r) {
    return {r.integer(0, "mode_visible") != 0, r.integer(0, "mode_speed") != 0,
            r.integer(0, "mode_quick") != 0};
}

// Pairs the player with the waiting search of `other` (its side 1).
nlohmann::json pairWith(ServerCall& c, ServerDb& db, std::int64_t me, std::int64_t other,
                        const std::string& type) {
    auto s = db.run("SELECT mode_visible, mode_speed, mode_quick FROM searches WHERE jid = ?", {other});
    auto match = makeMatch(c, db, other, me, type, searchModes(s), false, 0);
    // The other player's row must stay: it is how that player's next poll finds the match, and a
    // found_mid other than 0 keeps further players from taking it. The caller gets the match in
    // this reply, so its own row can go; when called from startFindMatch there is none left to
    // delete.
    db.run("UPDATE searches SET found_mid = ? WHERE jid = ?", {match["mid"].get<std::int64_t>(), other});
    db.run("DELETE FROM searches WHERE jid = ?", {me});
    return started(db, match, me);
}

// A bot taken from the store (made once).
std::int64_t botPlayer(ServerCall& c, ServerDb& db) {
    const std::string name = botNames()[randomBelow(static_cast<std::uint32_t>(botNames().size()))];
    auto r = db.run("SELECT id FROM players WHERE name_key = ?", {AccountActions::nameKey(name)});
    // Matches running at the same time can share this row, which is why a bot's ranking for a
    // match is kept in the match and not here.
    if (!r.rows.empty()) return r.integer(0, "id");
    return db.insert(
        "INSERT INTO players (name, name_key, pwd_hash, is_bot, created) VALUES (?, ?, '', 1, ?)",
        {name, AccountActions::nameKey(name), c.now}, "id");
}

}  // namespace

const std::vector<std::string>& MatchmakingActions::maps() {
    static const std::vector<std::string> ids = {"Map_1", "Map_6", "Map_13", "Map_19", "Map_22", "Map_58"};
    return ids;
}

void MatchmakingActions::install(GameServer& server) {
    server.addAction("Findmatch_startFindMatch", [](ServerCall& c) { return startFindMatch(c); });
    server.addAction("Findmatch_checkCronLikeFindMatch", [](ServerCall& c) { return checkFindMatch(c); });
    server.addAction("Findmatch_cancelSearch", [](ServerCall& c) { return cancelSearch(c); });
}

nlohmann::json MatchmakingActions::startFindMatch(ServerCall& c) {
    const std::int64_t me = c.playerId();
    if (me <= 0) return ServerCall::sessionLost();
    // An empty name asks for a quick game, any other for a game with that player.
    auto friendName = c.text(0, AccountActions::MAX_NAME);
    Modes modes{c.flag(1).value_or(false), c.flag(2).value_or(false), c.flag(3).value_or(false)};
    // Refused before the transaction begins, so a malformed name ends no open match and drops no
    // search.
    if (!friendName || (!friendName->empty() && !AccountActions::isName(*friendName)))
        return ServerCall::refused("_MULTI_FRIENDNOTFOUND_ERROR", FRIEND_NOT_FOUND_ERRNB);
    return c.store.transaction<nlohmann::json>([&](ServerDb& db) -> nlohmann::json {
        // Taken before the reads: otherwise two players starting together could both see nobody
        // waiting and both insert a search.
        db.lock(ServerStore::SEARCHES_LOCK, 0);
        auto mine = db.run("SELECT name_key, elo FROM players WHERE id = ?", {me});
        if (mine.rows.empty()) return ServerCall::sessionLost();
        // A match left running is lost by the one who leaves it for another.
        auto open = db.run(std::string("SELECT ") + ServerRows::matchColumns() +
                               " FROM matches WHERE (jid1 = ? OR jid2 = ?) AND end_result = ''",
                           {me, me});
        for (std::size_t i = 0; i < open.rows.size(); ++i) {
            // MatchOutcome::finish reads row 0 only, so each open match is handed over as a result
            // of one row.
            DbRows one;
            one.columns = open.columns;
            one.rows = {open.rows[i]};
            const bool side1 = one.integer(0, "jid1") == me;
            MatchOutcome::finish(db, one, side1 ? MatchOutcome::Result::Win2 : MatchOutcome::Result::Win1,
                                 side1 ? "abandon_game" : "", side1 ? "" : "abandon_game", c.now);
        }
        // Leaves the player with no search before a new one is made. If the old one had been
        // paired, its match was among the open ones just ended.
        db.run("DELETE FROM searches WHERE jid = ?", {me});
        const std::int64_t elo = mine.integer(0, "elo");
        std::string friendKey;
        if (!friendName->empty()) {
            friendKey = AccountActions::nameKey(*friendName);
            auto f = db.run("SELECT id FROM players WHERE name_key = ? AND is_bot = 0", {friendKey});
            // Bots and the player's own name count as not found.
            if (f.rows.empty() || f.integer(0, "id") == me)
                return ServerCall::refused("_MULTI_FRIENDNOTFOUND_ERROR", FRIEND_NOT_FOUND_ERRNB);
            const std::int64_t friendId = f.integer(0, "id");
            // The friend must be waiting for this very player: friend_key holds the key of the
            // name searched for. Friend searches are paired only here and not while polling, so
            // the second of the two to start makes the match and the first is told by found_mid.
            auto waiting =
                db.run("SELECT jid FROM searches WHERE jid = ? AND friend_key = ? AND found_mid = 0",
                       {friendId, mine.text(0, "name_key")});
            if (!waiting.rows.empty()) return pairWith(c, db, me, friendId, "friend");
        } else {
            std::int64_t closest = -1;
            // Passing the present time as `since` gives the caller a wait of zero, so only the
            // other's wait can widen the margin.
            if (std::int64_t other = closestSearch(c, db, me, elo, c.now, closest))
                return pairWith(c, db, me, other, "quick");
        }
        db.run(
            "INSERT INTO searches (jid, friend_key, elo, since, mode_visible, mode_speed, mode_quick, "
            "last_poll) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {me, friendKey, elo, c.now, std::int64_t(modes.visible), std::int64_t(modes.speed),
             std::int64_t(modes.quick), c.now});
        return {{"success", true}, {"insertedSearch", true}};
    });
}

nlohmann::json MatchmakingActions::checkFindMatch(ServerCall& c) {
    const std::int64_t me = c.playerId();
    if (me <= 0) return ServerCall::sessionLost();
    return c.store.transaction<nlohmann::json>([&](ServerDb& db) -> nlohmann::json {
        db.lock(ServerStore::SEARCHES_LOCK, 0);
        auto s = db.run(
            "SELECT friend_key, elo, since, found_mid, mode_visible, mode_speed, mode_quick "
            "FROM searches WHERE jid = ?",
            {me});
        if (s.rows.empty()) return ServerCall::refused("_MULTI_SEARCHENDED_ERROR");
        // Set by pairWith in the other player's call. It must be read before looking for a
        // partner, or a player already paired would get a second match.
        if (const std::int64_t mid = s.integer(0, "found_mid")) {
            db.run("DELETE FROM searches WHERE jid = ?", {me});
            return started(db, ServerRows::matchById(db, mid), me);
        }
        // Keeps the search visible to others: closestSearch passes over rows whose last poll is
        // too old.
        db.run("UPDATE searches SET last_poll = ? WHERE jid = ?", {c.now, me});
        const std::int64_t since = s.integer(0, "since");
        const std::int64_t elapsed = c.now - since;
        std::int64_t closest = -1;
        if (s.text(0, "friend_key").empty()) {
            if (std::int64_t other = closestSearch(c, db, me, s.integer(0, "elo"), since, closest))
                return pairWith(c, db, me, other, "quick");
            // Reached only when this same poll found no human within reach. The bot gets the
            // points stored with the search, so the two sides meet as equals, and the player who
            // waited is side 1 here too.
            if (elapsed >= c.options.botAfterS) {
                const std::int64_t bot = botPlayer(c, db);
                auto match = makeMatch(c, db, me, bot, "quick", searchModes(s), true, s.integer(0, "elo"));
                db.run("DELETE FROM searches WHERE jid = ?", {me});
                return started(db, match, me);
            }
        }
        // closestDiff stays -1 for a friend search and when no other quick search is waiting.
        return {{"success", true},
                {"ended", false},
                {"elapsed", elapsed},
                {"closestDiff", closest},
                {"pointsPerSec", POINTS_PER_SEC}};
    });
}

nlohmann::json MatchmakingActions::cancelSearch(ServerCall& c) {
    const std::int64_t me = c.playerId();
    if (me <= 0) return ServerCall::sessionLost();
    c.store.runTransaction([&](ServerDb& db) {
        db.lock(ServerStore::SEARCHES_LOCK, 0);
        auto s = db.run("SELECT found_mid FROM searches WHERE jid = ?", {me});
        // With no search left there is nothing to undo, and the call still answers with success.
        if (s.rows.empty()) return;
        // Paired meanwhile: that match ends without a result or a ranking change for either.
        if (const std::int64_t mid = s.integer(0, "found_mid")) {
            auto m = db.run(
                std::string("SELECT ") + ServerRows::matchColumns() + " FROM matches WHERE mid = ?", {mid});
            // A match that has ended meanwhile keeps its result, since finish changes open matches
            // only.
            if (!m.rows.empty())
                MatchOutcome::finish(db, m, MatchOutcome::Result::Error, "cancel", "cancel", c.now);
        }
        db.run("DELETE FROM searches WHERE jid = ?", {me});
    });
    return {{"success", true}};
}

}  // namespace server

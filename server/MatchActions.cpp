/*
 * Keeps the two sides of a match in step through their reports and polls. Each action passes
 * through matchCall(), which opens a transaction, has readSide() check the caller and load the
 * row, and then runs the work function. A side's `wave_ready` is the last step it reported: even
 * steps are taken by startEndWave(), odd ones by startWaveKilled(), and a side may move on only
 * when its opponent is at most one step behind. Between reports the client polls until the
 * opponent has caught up or the match has a result. Results are set through MatchOutcome, on a
 * loss, a surrender or a time-out.
 */
#include "server/MatchActions.hpp"

#include "server/GameServer.hpp"
#include "server/LobbyActions.hpp"
#include "server/MatchOutcome.hpp"
#include "server/MatchReports.hpp"
#include "server/ServerRows.hpp"

namespace server {

namespace {

using Result = MatchOutcome::Result;

// A match call's first parameters, checked against the session and the match row.
struct Side {
    std::int64_t mid = 0;
    std::string you, opp;  // "1" or "2"
    // A snapshot of the match row. It does not follow later updates, so call reload() after a
    // write before deciding anything from it.
    DbRows row;
    std::int64_t step = 0;

    // Picks the column by side: with `you` "1" and `opp` "2", i("lives") reads `lives1` and
    // i("lives", false) reads `lives2`.
    std::int64_t i(const std::string& base, bool own = true) const {
        return row.integer(0, base + (own ? you : opp));
    }
    std::string t(const std::string& base, bool own = true) const {
        return row.text(0, base + (own ? you : opp));
    }
    bool ended() const { return !row.text(0, "end_result").empty(); }
    // Results are stored by side number, so the sender's win is Win1 or Win2 depending on which
    // side it plays.
    Result winYou() const { return you == "1" ? Result::Win1 : Result::Win2; }
    Result winOpp() const { return you == "1" ? Result::Win2 : Result::Win1; }
    // The reasons of sides 1 and 2 from the sender's and the opponent's.
    std::pair<std::string, std::string> reasons(const std::string& own, const std::string& other) const {
        return you == "1" ? std::make_pair(own, other) : std::make_pair(other, own);
    }
};

// Takes the side as text or as a number, "2" or 2. Anything else gives no tag, so the tags joined
// into column names below can only be "1" or "2".
std::optional<std::string> tagOf(const nlohmann::json& params, std::size_t i) {
    if (i >= params.size()) return std::nullopt;
    const auto& v = params[i];
    std::string t = v.is_string()           ? v.get<std::string>()
                    : v.is_number_integer() ? std::to_string(v.get<int>())
                                            : "";
    if (t == "1" || t == "2") return t;
    return std::nullopt;
}

DbRows loadMatch(ServerDb& db, std::int64_t mid) {
    return db.run(std::string("SELECT ") + ServerRows::matchColumns() + " FROM matches WHERE mid = ?", {mid});
}

// Reads mid, you, opp, opp id (and the step when `withStep`) and loads the match; a refusal when the
// session is not the `you` side of it, or the opponent is not the one named. With `asBot` the call
// reports for the opponent, which must be a bot.
std::variant<Side, nlohmann::json> readSide(ServerCall& c, ServerDb& db, bool withStep) {
    if (c.playerId() <= 0) return ServerCall::sessionLost();
    Side s;
    auto mid = c.integer(0, 1, INT64_MAX);
    auto you = tagOf(c.params, 1), opp = tagOf(c.params, 2);
    auto oppId = c.integer(3, 0, INT64_MAX);
    if (!mid || !you || !opp || *you == *opp || !oppId)
        return ServerCall::refused("_MULTI_BADREQUEST_ERROR", MatchActions::OUT_OF_BOUNDS_ERRNB);
    if (withStep) {
        auto step = c.integer(4, 0, MatchReports::MAX_STEP);
        if (!step) return ServerCall::refused("_MULTI_BADREQUEST_ERROR", MatchActions::OUT_OF_BOUNDS_ERRNB);
        s.step = *step;
    }
    // Locked before the row is loaded: otherwise another call on the same match could change the
    // row between these checks and the write that relies on them.
    db.lock(ServerStore::MATCH_LOCK, *mid);
    s.mid = *mid;
    s.you = *you;
    s.opp = *opp;
    s.row = loadMatch(db, s.mid);
    if (s.row.rows.empty())
        return ServerCall::refused("_MULTI_FORBIDDEN_ERROR", MatchActions::NO_MATCH_ERRNB);
    // The `you` tag only selects which columns to compare; the player id comes from the session.
    // Claiming the other side therefore fails, and so does speaking for a bot's side.
    if (s.i("jid") != c.playerId() || s.i("is_bot") != 0 || s.i("jid", false) != *oppId)
        return ServerCall::refused("_MULTI_FORBIDDEN_ERROR", MatchActions::NOT_YOURS_ERRNB);
    return s;
}

void reload(ServerDb& db, Side& s) {
    s.row = loadMatch(db, s.mid);
}

// The sender is present: its time of last call, then the opponent's time-out.
void touch(ServerCall& c, ServerDb& db, Side& s) {
    // Skips the write when the stored time is already current, as with several calls at the same
    // `now`.
    if (c.now != s.i("lastcheck"))
        db.run("UPDATE matches SET lastcheck" + s.you + " = ? WHERE mid = ?", {c.now, s.mid});
    if (s.ended()) return;
    // The time-out check must see the sender's new `lastcheck`, not the one from before this call.
    reload(db, s);
    if (MatchOutcome::checkTimeouts(db, s.row, c.now, c.options.matchTimeoutS)) reload(db, s);
}

nlohmann::json outOfOrder() {
    return ServerCall::refused("_MULTI_BADSTEP_ERROR", MatchActions::OUT_OF_ORDER_ERRNB);
}
nlohmann::json outOfBounds() {
    return ServerCall::refused("_MULTI_BADREPORT_ERROR", MatchActions::OUT_OF_BOUNDS_ERRNB);
}

nlohmann::json matchOver() {
    return {{"success", true}, {"matchover", true}};
}

// `ended` here says that the waiting is over, not always the match: pollStep() also sends this
// reply when the opponent has merely reached the step. The match is read again from the database
// rather than taken from the snapshot.
nlohmann::json endedWith(ServerDb& db, const Side& s) {
    return {{"success", true},
            {"ended", true},
            {"match", ServerRows::matchById(db, s.mid)},
            {"stillWaiting", false}};
}

using Work = std::function<nlohmann::json(ServerCall&, ServerDb&, Side&)>;

// The returned handler holds its own copies of `withStep` and `work`, because the server keeps it
// long after this function has returned. A refusal from readSide() becomes the reply, and `work`
// does not run.
GameServer::Handler matchCall(bool withStep, Work work) {
    return [withStep, work](ServerCall& c) {
        return c.store.transaction<nlohmann::json>([&](ServerDb& db) -> nlohmann::json {
            auto read = readSide(c, db, withStep);
            if (auto* refusal = std::get_if<nlohmann::json>(&read)) return *refusal;
            Side& s = std::get<Side>(read);
            return work(c, db, s);
        });
    };
}

// Checks a side's lives and gold: lives within [minLives, its lives so far] (the start lives on its
// first report), gold within bounds. The first report sets the start lives.
bool livesFit(const Side& s, bool own, std::int64_t lives, std::int64_t minLives, std::int64_t firstMax) {
    // `wave_ready` is negative until the first report. After that the cap is the stored value, so
    // lives never rise: a side with 12 may report 12 or fewer, and 13 is refused.
    const bool first = s.i("wave_ready", own) < 0;
    const std::int64_t cap = first ? firstMax : s.i("lives", own);
    return lives >= minLives && lives <= cap;
}

// The sender's lost wave, decided once the opponent survived it or lost too.
void decideLoss(ServerCall& c, ServerDb& db, Side& s) {
    if (s.ended()) return;
    const bool youLost = s.t("end_reason") == "lost_all_lives";
    const bool oppLost = s.t("end_reason", false) == "lost_all_lives";
    auto [r1, r2] = s.reasons(s.t("end_reason"), s.t("end_reason", false));
    // Both sides losing is tested first; otherwise the first loser would hand the win to an
    // opponent who lost as well.
    if (youLost && oppLost) {
        MatchOutcome::finish(db, s.row, Result::Draw, r1, r2, c.now);
    } else if (youLost) {
        const std::int64_t k = MatchActions::killingStep(s.i("wave_ready"));
        // A bot opponent is not waited for. A human one must have reached the step that
        // killingStep() derives from the loser's last report.
        if (s.i("is_bot", false) != 0 || s.i("wave_ready", false) >= k)
            MatchOutcome::finish(db, s.row, s.winOpp(), r1, r2, c.now);
    } else if (oppLost) {
        const std::int64_t k = MatchActions::killingStep(s.i("wave_ready", false));
        // The mirrored case: the opponent lost earlier, and the sender's own progress now proves
        // that it survived.
        if (s.i("wave_ready") >= k) MatchOutcome::finish(db, s.row, s.winYou(), r1, r2, c.now);
    }
    // finish() changes the stored match, so callers that test ended() next need the new row.
    reload(db, s);
}

nlohmann::json startEndWave(ServerCall& c, ServerDb& db, Side& s) {
    if (s.ended()) return matchOver();
    auto lives = c.integer(5, 0, MatchReports::MAX_START_LIVES);
    auto gold = c.integer(6, 0, MatchReports::MAX_GOLD);
    auto monsters = c.text(7, MatchReports::MAX_MONSTERS_TEXT);
    if (s.step % 2 != 0) return outOfOrder();
    if (!lives || !gold || !monsters || MatchReports::monstersFault(*monsters)) return outOfBounds();
    // A client that missed the reply may send its report again. It gets the same success, and
    // nothing is written, even if the repeated values differ.
    if (s.step == s.i("wave_ready")) return {{"success", true}};  // the same report again
    // Step 4 needs the sender at 3 and the opponent at 3 or beyond. The first report is step 0,
    // from a `wave_ready` of -1.
    if (s.step != s.i("wave_ready") + 1 || s.i("wave_ready", false) < s.step - 1) return outOfOrder();
    // At least one life is required here, so a side stored with 0 lives cannot start another wave:
    // the minimum is 1 and its cap is 0.
    if (!livesFit(s, true, *lives, 1, MatchReports::MAX_START_LIVES)) return outOfBounds();
    const std::string y = s.you;
    // `start_lives` is filled only while it is 0, so the first report sets it and later ones leave
    // it alone.
    db.run("UPDATE matches SET wave_ready" + y + " = ?, lives" + y + " = ?, wood" + y +
               " = ?, send_monsters" + y + " = ?, start_lives" + y + " = CASE WHEN start_lives" + y +
               " = 0 THEN ? ELSE start_lives" + y + " END, lastcheck" + y + " = ? WHERE mid = ?",
           {s.step, *lives, *gold, *monsters, *lives, c.now, s.mid});
    return {{"success", true}};
}

nlohmann::json startWaveKilled(ServerCall& c, ServerDb& db, Side& s) {
    if (s.ended()) return matchOver();
    auto lives = c.integer(5, 0, MatchReports::MAX_START_LIVES);
    auto gold = c.integer(6, 0, MatchReports::MAX_GOLD);
    auto record = c.text(7, MatchReports::MAX_WAVE_RECORD_TEXT);
    if (s.step % 2 != 1) return outOfOrder();
    if (!lives || !gold || !record || MatchReports::waveRecordFault(*record)) return outOfBounds();
    if (s.step == s.i("wave_ready")) return {{"success", true}};  // the same report again
    if (s.step != s.i("wave_ready") + 1 || s.i("wave_ready", false) < s.step - 1) return outOfOrder();
    // Zero lives are allowed, as this is where a loss is reported. The first-report cap of 0 never
    // applies: an odd step follows at least step 0, so `wave_ready` is not negative here.
    if (!livesFit(s, true, *lives, 0, 0)) return outOfBounds();
    const std::string y = s.you;
    db.run("UPDATE matches SET wave_ready" + y + " = ?, lives" + y + " = ?, wood" + y + " = ?, screen_data" +
               y + " = ?, lastcheck" + y + " = ?" +
               (*lives == 0 ? ", end_reason" + y + " = 'lost_all_lives'" : "") + " WHERE mid = ?",
           {s.step, *lives, *gold, *record, c.now, s.mid});
    // decideLoss() reads the step and the reason just written. It runs after every such report,
    // not only after a loss, because surviving may settle the opponent's earlier loss.
    reload(db, s);
    decideLoss(c, db, s);
    return {{"success", true}};
}

// The pollings of the two reports: ended once the opponent has reported the same step.
nlohmann::json pollStep(ServerCall& c, ServerDb& db, Side& s, bool withWaiting) {
    // Only a step that the sender has itself reported can be waited for.
    if (s.step > s.i("wave_ready")) return outOfOrder();
    touch(c, db, s);
    // With the sender at step 5, the poll goes on while the opponent is at 4 and ends once it
    // reaches 5. It also ends when touch() has just closed the match on a time-out.
    if (s.ended() || s.i("wave_ready", false) >= s.step) {
        auto out = endedWith(db, s);
        if (!withWaiting && !s.ended()) out.erase("stillWaiting");
        return out;
    }
    return {{"success", true}, {"ended", false}};
}

// The player's client reports for its bot opponent, so the values go into the opponent's columns.
// `endWave` tells the even-step report, which carries monsters, from the odd-step one.
nlohmann::json botUpdate(ServerCall& c, ServerDb& db, Side& s, bool endWave) {
    if (s.i("is_bot", false) == 0)
        return ServerCall::refused("_MULTI_FORBIDDEN_ERROR", MatchActions::NOT_YOURS_ERRNB);
    if (s.ended()) return matchOver();
    const std::int64_t botStep = s.i("wave_ready", false);
    auto lives = c.integer(5, 0, MatchReports::BOT_START_LIVES);
    auto gold = c.integer(6, 0, MatchReports::MAX_GOLD);
    // Odd steps have no monsters argument; the empty text takes its place in the checks and is not
    // written.
    auto monsters = endWave ? c.text(7, MatchReports::MAX_MONSTERS_TEXT) : std::optional<std::string>("");
    if ((s.step % 2 == 0) != endWave) return outOfOrder();
    if (!lives || !gold || !monsters || MatchReports::monstersFault(*monsters)) return outOfBounds();
    if (s.step == botStep) return {{"success", true}};
    // The bot reports just before its player: one step ahead of the player at most.
    if (s.step != botStep + 1 || s.step != s.i("wave_ready") + 1) return outOfOrder();
    // With the player and the bot both at step 3, the bot may report 4, but not 5 until the player
    // has reported 4 too.
    if (!livesFit(s, false, *lives, 0, MatchReports::BOT_START_LIVES)) return outOfBounds();
    const std::string b = s.opp;
    db.run("UPDATE matches SET wave_ready" + b + " = ?, lives" + b + " = ?, wood" + b + " = ?" +
               (endWave ? ", send_monsters" + b + " = ?" : std::string()) + " WHERE mid = ?",
           endWave ? std::vector<DbValue>{s.step, *lives, *gold, *monsters, s.mid}
                   : std::vector<DbValue>{s.step, *lives, *gold, s.mid});
    if (*lives == 0) {
        reload(db, s);
        // A bot's loss ends the match at once, without decideLoss(). The player's reason is empty
        // because a player's own loss against a bot would already have ended the match.
        auto [r1, r2] = s.reasons("", "lost_all_lives");
        MatchOutcome::finish(db, s.row, s.winYou(), r1, r2, c.now);
        return matchOver();
    }
    return {{"success", true}};
}

nlohmann::json askMatchLost(ServerCall& c, ServerDb& db, Side& s) {
    if (s.ended()) return endedWith(db, s);
    auto lives = c.integer(5, 0, MatchReports::MAX_START_LIVES);
    auto gold = c.integer(6, 0, MatchReports::MAX_GOLD);
    auto reason = c.text(7, 32);
    auto record = c.text(8, MatchReports::MAX_WAVE_RECORD_TEXT);
    if (!reason || (*reason != "lost_all_lives" && *reason != "abandon_game") || !gold || !lives || !record)
        return outOfBounds();
    const std::int64_t ready = s.i("wave_ready");
    // The loss may bring the record of the next odd step with it, in place of a separate
    // startWaveKilled() call. From step 4, step 5 with a record is accepted and raises
    // `wave_ready` to 5; step 5 with an empty record is out of order.
    const bool raised = s.step == ready + 1 && s.step % 2 == 1 && !record->empty();
    // Before the first report the step is 0.
    if (s.step != std::max<std::int64_t>(ready, 0) && !raised) return outOfOrder();
    // The lives sent are only checked against the stored ones; the update below writes 0 whatever
    // they were.
    if (MatchReports::waveRecordFault(*record) || (ready >= 0 && *lives > s.i("lives"))) return outOfBounds();
    const std::string y = s.you;
    db.run("UPDATE matches SET wave_ready" + y + " = ?, lives" + y + " = ?, end_reason" + y +
               " = ?, lastcheck" + y + " = ?" + (raised ? ", screen_data" + y + " = ?" : std::string()) +
               " WHERE mid = ?",
           raised ? std::vector<DbValue>{s.step, std::int64_t(0), *reason, c.now, *record, s.mid}
                  : std::vector<DbValue>{s.step, std::int64_t(0), *reason, c.now, s.mid});
    reload(db, s);
    // Giving up hands the opponent the win immediately, while a lost wave may have to wait for the
    // opponent's report.
    if (*reason == "abandon_game") {
        auto [r1, r2] = s.reasons("abandon_game", s.t("end_reason", false));
        MatchOutcome::finish(db, s.row, s.winOpp(), r1, r2, c.now);
        reload(db, s);
    } else {
        decideLoss(c, db, s);
    }
    // The reply is built from the snapshot, which both branches above have reloaded, so `match`
    // and `stillWaiting` agree with the stored result.
    return {{"success", true}, {"match", ServerRows::match(s.row, 0)}, {"stillWaiting", !s.ended()}};
}

// Decides no loss itself: the result comes from the opponent's report, or from the time-out check
// in touch().
nlohmann::json waitResult(ServerCall& c, ServerDb& db, Side& s) {
    touch(c, db, s);
    if (s.ended()) return endedWith(db, s);
    return {{"success", true}, {"ended", false}, {"stillWaiting", true}};
}

nlohmann::json pingInGame(ServerCall& c, ServerDb& db, Side& s) {
    db.run("UPDATE players SET last_ping = ?, game_location = ? WHERE id = ?",
           {c.now, "game" + std::to_string(s.mid), c.playerId()});
    touch(c, db, s);
    if (s.ended()) {
        // The order matters: the sender's own time-out comes first, then a win by the opponent's
        // time-out, then any other win. For side 2, `end_result` "win2" with `end_reason1`
        // "timeout" gives the win on time-out; a draw or a plain loss keeps the default.
        std::string reason = "_MULTI_PING_MATCH_ENDED_BUT_WASNT_DC";
        const std::string winner = "win" + s.you;
        if (s.t("end_reason") == "timeout")
            reason = "_MULTI_PING_MATCH_ENDED_DC_TOO_LONG";
        else if (s.t("end_reason", false) == "timeout" && s.row.text(0, "end_result") == winner)
            reason = "_MULTI_PING_WIN_ON_TIMEOUT";
        else if (s.row.text(0, "end_result") == winner)
            reason = "_MULTI_PING_WIN_ON_OTHER_SETEND";
        auto out = endedWith(db, s);
        out["reason"] = reason;
        out["time"] = c.now;
        return out;
    }
    return {{"success", true},
            {"ended", false},
            {"time", c.now},
            {"chats", LobbyActions::chatLines(db, s.mid, c.playerId(), MatchActions::CHAT_LINES)}};
}

}  // namespace

// Polls and bot reports come in pairs that share one function, told apart by the flag. The in-game
// ping is the one action without a step, so its fifth parameter is not read.
void MatchActions::install(GameServer& server) {
    server.addAction("Match_startEndWave", matchCall(true, startEndWave));
    server.addAction("Match_checkCronLikeEndWave", matchCall(true, [](ServerCall& c, ServerDb& db, Side& s) {
                         return pollStep(c, db, s, false);
                     }));
    server.addAction("Match_endWaveBotUpdate", matchCall(true, [](ServerCall& c, ServerDb& db, Side& s) {
                         return botUpdate(c, db, s, true);
                     }));
    server.addAction("Match_startWaveKilled", matchCall(true, startWaveKilled));
    server.addAction(
        "Match_checkCronLikeWaveKilled",
        matchCall(true, [](ServerCall& c, ServerDb& db, Side& s) { return pollStep(c, db, s, true); }));
    server.addAction("Match_waveKilledBotUpdate", matchCall(true, [](ServerCall& c, ServerDb& db, Side& s) {
                         return botUpdate(c, db, s, false);
                     }));
    server.addAction("Match_askMatchLost", matchCall(true, askMatchLost));
    server.addAction("Match_checkCronLikeWaitingResultEndGame", matchCall(true, waitResult));
    server.addAction("Ping_pingInGame", matchCall(false, pingInGame));
}

}  // namespace server

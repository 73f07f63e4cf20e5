/*
 * Settles a match in the database: one guarded update writes the result on the match row, then the
 * counters, ranking and reward text of each human side follow. checkTimeouts picks a result from
 * the last check times and hands it to finish, which gets the ranking changes from isRanked and
 * eloChange. The row passed in was read earlier, so the update tests again that the match is still
 * open.
 */
#include "server/MatchOutcome.hpp"

#include <cmath>

namespace server {

// At equal points the expected score is 0.5, so a win gives 32 * 0.5 = 16 and a loss -16. Against
// an opponent 400 points higher it is 1/11: a win gives 29, a loss -3.
int MatchOutcome::eloChange(std::int64_t own, std::int64_t other, double score) {
    const double expected = 1.0 / (1.0 + std::pow(10.0, static_cast<double>(other - own) / 400.0));
    return static_cast<int>(std::lround(K_FACTOR * (score - expected)));
}

bool MatchOutcome::isRanked(const DbRows& m) {
    return m.text(0, "game_type") == "quick" && m.integer(0, "is_bot1") == 0 && m.integer(0, "is_bot2") == 0;
}

bool MatchOutcome::finish(ServerDb& db, const DbRows& m, Result result, const std::string& reason1,
                          const std::string& reason2, std::int64_t now) {
    const std::int64_t mid = m.integer(0, "mid");
    // An end in error is stored as "draw" too; only end_log tells the two apart.
    const std::string endResult = result == Result::Win1 ? "win1" : result == Result::Win2 ? "win2" : "draw";
    const bool ranked = isRanked(m) && result != Result::Error;
    const std::int64_t elo1 = m.integer(0, "old_elo1"), elo2 = m.integer(0, "old_elo2");
    const double score1 = result == Result::Win1 ? 1.0 : result == Result::Win2 ? 0.0 : 0.5;
    const int change1 = ranked ? eloChange(elo1, elo2, score1) : 0;
    const int change2 = ranked ? eloChange(elo2, elo1, 1.0 - score1) : 0;
    auto changed = db.run(
        "UPDATE matches SET end_result = ?, end_reason1 = ?, end_reason2 = ?, end_time = ?, "
        "end_log = ?, elo_change1 = ?, elo_change2 = ? WHERE mid = ? AND end_result = ''",
        {endResult, reason1, reason2, now, std::string(result == Result::Error ? "error" : ""),
         std::int64_t(change1), std::int64_t(change2), mid});
    // A second call for the same match changes no row and leaves here, before the players'
    // counters could be raised twice.
    if (changed.changes != 1) return false;
    for (int side = 1; side <= 2; ++side) {
        const std::string tag = std::to_string(side);
        if (m.integer(0, "is_bot" + tag) != 0) continue;
        // The last test asks whether the winner is this side: for Win2 and side 2 both halves are
        // false, hence equal, and the counter is m_win.
        const char* counter = result == Result::Error                   ? "m_error"
                              : result == Result::Draw                  ? "m_draw"
                              : (result == Result::Win1) == (side == 1) ? "m_win"
                                                                        : "m_loss";
        const std::int64_t change = side == 1 ? change1 : change2;
        const std::string sql =
            std::string("UPDATE players SET ") + counter + " = " + counter +
            " + 1, elo = elo + ?, elo_max = CASE WHEN elo + ? > elo_max THEN elo + ? ELSE elo_max "
            "END, rewards_multi = ?, game_location = 'menu' WHERE id = ?";
        // The reward popup's summary: the result and the ranking change.
        const std::string reward = std::string(counter).substr(2) + ":" + std::to_string(change);
        db.run(sql, {change, change, change, reward, m.integer(0, "jid" + tag)});
    }
    return true;
}

bool MatchOutcome::checkTimeouts(ServerDb& db, const DbRows& m, std::int64_t now, std::int64_t timeoutS) {
    if (!m.text(0, "end_result").empty()) return false;
    auto silent = [&](int side) {
        const std::string tag = std::to_string(side);
        return m.integer(0, "is_bot" + tag) == 0 && now - m.integer(0, "lastcheck" + tag) > timeoutS;
    };
    const bool gone1 = silent(1), gone2 = silent(2);
    // Tested before the single cases, or side 1 alone would lose when both are silent.
    if (gone1 && gone2) return finish(db, m, Result::Error, "timeout", "timeout", now);
    // A bot never times out: it is played by its opponent's client.
    if (gone1) return finish(db, m, Result::Win2, "timeout", "", now);
    if (gone2) return finish(db, m, Result::Win1, "", "timeout", now);
    return false;
}

}  // namespace server

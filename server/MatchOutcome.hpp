#pragma once
// How a match ends: its result, the reasons of each side, the counts of both players and, for a
// ranked match, the ranking change by the Elo rule (K = 32). A friendly match and a match against a
// bot (whose side the client itself reports) change no ranking. Every function runs inside the
// caller's transaction and ends a match at most once.
#include "server/ServerDb.hpp"

#include <string>

namespace server {

class MatchOutcome {
  public:
    static constexpr int K_FACTOR = 32;
    // The winner's tag, or a draw, or an end in error (both sides gone: a draw that counts as error).
    enum class Result { Win1, Win2, Draw, Error };

    MatchOutcome() = delete;

    // The ranking change of a player with `own` points meeting `other`, for score 1, 0.5 or 0.
    static int eloChange(std::int64_t own, std::int64_t other, double score);
    // Ends the match of row `m` (columns of ServerRows::matchColumns()); false when it had ended.
    static bool finish(ServerDb& db, const DbRows& m, Result result, const std::string& reason1,
                       const std::string& reason2, std::int64_t now);
    // Ends a running match whose side has been silent for longer than `timeoutS` (the other side
    // wins; both silent: an end in error). True when it ended the match.
    static bool checkTimeouts(ServerDb& db, const DbRows& m, std::int64_t now, std::int64_t timeoutS);
    static bool isRanked(const DbRows& m);
};

}  // namespace server

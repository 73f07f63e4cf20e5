#pragma once
// The match calls of both sides: the two reports of every wave and their pollings, the bot's
// reports (its side is played by the opponent's client), a defeat or an abandon and its polling, and
// the in-match ping that ends a match on a time-out. Each call names the match, the sender's tag, the
// opponent's tag and id: all must be the session's own match and sides, and each report must be the
// sender's next step, with values within bounds; anything else is refused and changes nothing.
#include "server/ServerCall.hpp"

namespace server {

class GameServer;

class MatchActions {
  public:
    // Error numbers of the refusals.
    static constexpr int NOT_YOURS_ERRNB = 403;
    static constexpr int NO_MATCH_ERRNB = 404;
    static constexpr int OUT_OF_ORDER_ERRNB = 409;
    static constexpr int OUT_OF_BOUNDS_ERRNB = 422;
    static constexpr std::size_t CHAT_LINES = 30;

    MatchActions() = delete;
    static void install(GameServer& server);

    // The killing step of the wave a side was in when it reported `step` (2w-1 for wave w).
    static std::int64_t killingStep(std::int64_t step) { return step % 2 == 0 ? step + 1 : step; }
};

}  // namespace server

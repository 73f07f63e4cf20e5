#pragma once
// Finding an opponent: a quick game pairs two searches whose ranking points differ by less than a
// margin that grows with the time waited; a named friend's game pairs two searches that name each
// other; a quick search alone for long enough gets a bot. Each step is one transaction, so two
// processes polling at once never pair one search twice.
#include "server/ServerCall.hpp"

namespace server {

class GameServer;

class MatchmakingActions {
  public:
    static constexpr std::int64_t BASE_DIFF = 100;
    static constexpr std::int64_t POINTS_PER_SEC = 10;
    static constexpr int FRIEND_NOT_FOUND_ERRNB = 11;

    MatchmakingActions() = delete;
    static void install(GameServer& server);

    // The maps a match is played on.
    static const std::vector<std::string>& maps();

  private:
    static nlohmann::json startFindMatch(ServerCall& c);
    static nlohmann::json checkFindMatch(ServerCall& c);
    static nlohmann::json cancelSearch(ServerCall& c);
};

}  // namespace server

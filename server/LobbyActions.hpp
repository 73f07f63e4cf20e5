#pragma once
// The lobby: the menu ping (players online, lobby chat), chat sending with whispers, the match
// history and the best players. A whisper goes only to its sender and its target; chat text is
// bounded and kept as given.
#include "server/ServerCall.hpp"

namespace server {

class GameServer;

class LobbyActions {
  public:
    static constexpr std::size_t MAX_CHAT_BYTES = 400;
    static constexpr std::size_t CHAT_LINES = 30;
    static constexpr std::int64_t MAX_ONLINE_LISTED = 100;
    static constexpr std::int64_t MAX_LIST_ROWS = 50;
    static constexpr std::int64_t CHAT_BURST = 5, CHAT_BURST_S = 10;

    LobbyActions() = delete;
    static void install(GameServer& server);

    // The newest lines `jid` may see on a channel (0: the lobby, else a match id): the channel's
    // public lines and the whispers to or from `jid`, oldest first.
    static nlohmann::json chatLines(ServerDb& db, std::int64_t channel, std::int64_t jid, std::size_t count);

  private:
    static nlohmann::json pingInMenu(ServerCall& c);
    static nlohmann::json sendChat(ServerCall& c);
    static nlohmann::json history(ServerCall& c);
    static nlohmann::json bestPlayers(ServerCall& c);
};

}  // namespace server

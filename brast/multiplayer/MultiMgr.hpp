#pragma once
// The online part of the game around the logged-in player: the connection, the match calls and the
// ping, the player's record, and the start of a match. The game makes one (it is not a process-wide
// object) and hands it to the screens that lead to a match; a test may make one per simulated player.
//
// Starting a match (the one entry point, for the lobby and the developer match client):
//
//     multi.startMatch(found);    // `found`: what MatchClient::findMatch gave
//
// starts the match's map through the application flow with a MatchBattleHost as its battle's host.
// From then on the map being played owns the match: it lives in that host and goes with the map
// (MatchBattleHost::ofRunning() reads it while the map is played). The menu ping starts again on the
// frame after the map is left.
#include "brast/game/AppFlowMgr.hpp"
#include "brast/multiplayer/ConnectionMgr.hpp"
#include "brast/multiplayer/MatchClient.hpp"
#include "brast/multiplayer/MatchScreens.hpp"
#include "brast/multiplayer/PingMgr.hpp"
#include "brast/multiplayer/PlayerRecord.hpp"
#include "platform/events/Listener.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class EventDispatcher;
}

namespace brast::multiplayer {

class MultiMatch;

class MultiMgr {
  public:
    // How a match's map is started: the flow's startMap, given by the session's owner (none: no match
    // starts).
    using MapStartFn = std::function<void(game::AppFlowMgr::MapStart)>;

    // `connection`: logged in already or later (the records read its player); `screens`: the popups
    // of a match (none: the headless stand-in).
    MultiMgr(std::shared_ptr<ConnectionMgr> connection, std::shared_ptr<MatchScreens> screens = nullptr);
    ~MultiMgr();
    MultiMgr(const MultiMgr&) = delete;
    MultiMgr& operator=(const MultiMgr&) = delete;

    // Plays a found match: its map (the match row's mapId) starts with the match in its battle's host.
    // False, with nothing started, when no player is logged in or the row names no map.
    bool startMatch(const MatchClient::Found& found, std::uint64_t botSeed = 1);
    // Searches a match (a quick game without a friend's name) and starts it once found; `failed` gets
    // the error text of a search that ends without one.
    void searchAndStart(const std::string& friendName, bool modeVisible, bool modeSpeedX2, bool modeQuickGame,
                        std::function<void(const std::string& error)> failed, std::uint64_t botSeed = 1);

    // The ping of the menus (players online, lobby chat).
    void startMenuPing();

    // A new record of the logged-in player from a server row (after a match, the new rankings).
    void resetCurrentPlayer(const nlohmann::json& row) { player_ = PlayerRecord(row); }
    const PlayerRecord& player() const { return player_.id > 0 ? player_ : connection_->player(); }

    // The match of the map being played; none between matches.
    static MultiMatch* currentMatch();

    ConnectionMgr& connection() const { return *connection_; }
    // Made at the first use, with the login's periods.
    MatchClient& client();
    PingMgr& ping();
    const std::shared_ptr<MatchScreens>& screens() const { return screens_; }

    MapStartFn startMap;

  private:
    void ensureClients();
    void onFrame();

    std::shared_ptr<ConnectionMgr> connection_;
    std::shared_ptr<MatchScreens> screens_;
    std::shared_ptr<platform::EventDispatcher> frames_;
    std::shared_ptr<MatchClient> client_;
    std::shared_ptr<PingMgr> ping_;
    PlayerRecord player_;
    platform::Listener frameListener_;
    bool menuPingDue_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brast::multiplayer

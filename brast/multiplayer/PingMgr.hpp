#pragma once
// Keeps the logged-in player present on the server: one ping at a time, in the menus (the players
// online and the lobby chat) or during a match (the match chat, and the road by which the server ends
// a match on a time-out, a disconnection or the opponent's quitting).
//
// Owned by whoever runs the online screens; the replies go to the handlers set on it.
#include "brast/multiplayer/ConnectionMgr.hpp"
#include "brast/multiplayer/MatchClient.hpp"
#include "brast/multiplayer/MatchRecord.hpp"
#include "net/PollingRequest.hpp"

#include <functional>
#include <memory>
#include <string>

namespace brast::multiplayer {

class PingMgr {
  public:
    static constexpr int MENU_ERROR = 51, GAME_NO_REASON = 52, GAME_OTHER_REASON = 54, GAME_WIN_REFUSED = 55;
    static constexpr int GAME_NO_REPLY = 56, GAME_WIN_NO_MATCH = 57, GAME_DC_REFUSED = 58;

    enum class Mode { Void, Menu, Game };

    // How the ping ended a match: the match row and the line added to the result's text.
    struct MatchEnd {
        MatchRecord match;
        nlohmann::json reply;
        std::string extraText;
        // The own side was away too long.
        bool ownDisconnection = false;
    };

    PingMgr(std::shared_ptr<net::AGatewayClient> gateway, std::shared_ptr<platform::EventDispatcher> host,
            ConnectionMgr::Periods periods);
    ~PingMgr();
    PingMgr(const PingMgr&) = delete;
    PingMgr& operator=(const PingMgr&) = delete;

    void startInMenu();
    // `opponentName` goes into the opponent-quit line.
    void startInGame(const MatchClient::Sides& sides, bool botMatch, std::string opponentName);
    void stopPing();
    bool isPinging() const { return request_ && !request_->isDestroyed(); }
    Mode mode() const { return mode_; }

    // Each reply that has not ended: (server time, the reply).
    std::function<void(const nlohmann::json&reply)> onMenuReply, onGameReply;
    // The server ended the match (not by the normal road of the reports).
    std::function<void(const MatchEnd&)> onMatchEnded;
    // The ping failed and stopped: the error text.
    std::function<void(const std::string& error)> onError;
    // True when the level has ended already (a late disconnection line is then not shown).
    std::function<bool()> levelEnded;

    // What an in-game reply that ended or failed means; public for the tests.
    struct GameVerdict {
        bool silent = false;  // the match ended by the reports
        std::optional<MatchEnd> end;
        std::optional<std::string> error;
    };
    static GameVerdict readGameEnd(const nlohmann::json& reply, const std::string& opponentName);

  private:
    void start(const char* action, nlohmann::json rest, Mode mode);
    void onMenuEnd(const nlohmann::json& reply);
    void onGameEnd(const nlohmann::json& reply);

    std::shared_ptr<net::AGatewayClient> gateway_;
    std::shared_ptr<platform::EventDispatcher> host_;
    ConnectionMgr::Periods periods_;
    std::shared_ptr<net::PollingRequest> request_;
    Mode mode_ = Mode::Void;
    std::string opponentName_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brast::multiplayer

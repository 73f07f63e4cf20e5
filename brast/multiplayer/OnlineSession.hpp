#pragma once
// What online play keeps from one multiplayer screen to the next for the run of the program: the
// gateway client, the connection (made by the first lobby, checked again by the next ones), the
// logged-in player's record, the menu ping, the three match options and the friend's name chosen last,
// the whisper peers, and the match manager (MultiMgr) that searches and starts a match's map. The
// screens are handed this object; nothing of it is process-wide.
#include "brast/multiplayer/ConnectionMgr.hpp"
#include "brast/multiplayer/MatchClient.hpp"
#include "brast/multiplayer/MatchScreens.hpp"
#include "brast/multiplayer/MultiMgr.hpp"
#include "brast/multiplayer/PingMgr.hpp"
#include "brast/multiplayer/PlayerRecord.hpp"
#include "brast/multiplayer/WhisperPeers.hpp"
#include "net/AGatewayClient.hpp"
#include "platform/events/EventDispatcher.hpp"

#include <memory>
#include <optional>
#include <string>

namespace brast::multiplayer {

class OnlineSession {
  public:
    struct MatchOptions {
        bool visible = true;
        bool speedX2 = false;
        bool quickGame = false;
    };

    // `frames`: the object whose frame events drive the pollings and the ping (it gets them off the
    // display tree too).
    // `screens`: the popups of a match (none: the headless stand-in).
    OnlineSession(std::shared_ptr<net::AGatewayClient> gateway, std::string gameVersion,
                  std::shared_ptr<platform::EventDispatcher> frames,
                  std::shared_ptr<MatchScreens> screens = nullptr);
    ~OnlineSession();
    OnlineSession(const OnlineSession&) = delete;
    OnlineSession& operator=(const OnlineSession&) = delete;

    const std::shared_ptr<net::AGatewayClient>& gateway() const { return gateway_; }
    const std::shared_ptr<platform::EventDispatcher>& frames() const { return frames_; }
    const std::string& gameVersion() const { return version_; }

    // The connection, made at the first call.
    ConnectionMgr& connection();
    bool hasConnection() const { return connection_ != nullptr; }
    bool loggedIn() const { return connection_ && connection_->loggedIn(); }
    ConnectionMgr::Periods periods() const {
        return connection_ ? connection_->periods() : ConnectionMgr::Periods{};
    }

    // The logged-in player's record (the login's, replaced by a stats refresh); none before a login.
    const std::optional<PlayerRecord>& player() const { return player_; }
    void setPlayer(PlayerRecord record) { player_ = std::move(record); }
    void takePlayerFromLogin();

    // The menu ping: started by the lobby, its replies given to `onReply`.
    void startMenuPing(std::function<void(const nlohmann::json&)> onReply);
    void stopPing();
    PingMgr* ping() { return ping_.get(); }

    // The match manager: the search, the match calls and the start of a found match's map (made at
    // the first call after a login, on the login's periods).
    MultiMgr& multi();
    MatchClient& matchClient() { return multi().client(); }
    // After a new login the manager is made again on its periods.
    void dropMatchClient() { multi_.reset(); }

    MatchOptions options;
    // The friend's name launched last (shown again by the next friend popup).
    std::string lastFriendName;
    WhisperPeers whisperPeers;

    // Leaves everything under way: ping, search, match calls; the connection and options stay.
    void stopAll();

  private:
    std::shared_ptr<net::AGatewayClient> gateway_;
    std::string version_;
    std::shared_ptr<platform::EventDispatcher> frames_;
    std::shared_ptr<MatchScreens> screens_;
    std::shared_ptr<ConnectionMgr> connection_;
    std::optional<PlayerRecord> player_;
    std::unique_ptr<PingMgr> ping_;
    std::unique_ptr<MultiMgr> multi_;
};

}  // namespace brast::multiplayer

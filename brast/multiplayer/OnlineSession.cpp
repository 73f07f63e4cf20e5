/*
 * Makes the parts of online play when they are first needed and stops them together. The match
 * manager rests on the connection, so asking for the manager makes the connection too. A menu ping
 * instead takes the periods known at its start, the defaults while there is no connection.
 */
#include "brast/multiplayer/OnlineSession.hpp"

namespace brast::multiplayer {

OnlineSession::OnlineSession(std::shared_ptr<net::AGatewayClient> gateway, std::string gameVersion,
                             std::shared_ptr<platform::EventDispatcher> frames,
                             std::shared_ptr<MatchScreens> screens)
    : gateway_(std::move(gateway)),
      version_(std::move(gameVersion)),
      frames_(std::move(frames)),
      screens_(std::move(screens)) {
    if (!frames_) frames_ = std::make_shared<platform::EventDispatcher>();
    if (screens_) screens_->attachSession(this);
}

OnlineSession::~OnlineSession() {
    stopAll();
    // Another session may have attached itself to these shared screens since; its link must stay.
    if (screens_ && screens_->session() == this) screens_->attachSession(nullptr);
}

ConnectionMgr& OnlineSession::connection() {
    if (!connection_) connection_ = std::make_shared<ConnectionMgr>(gateway_, version_);
    return *connection_;
}

void OnlineSession::takePlayerFromLogin() {
    if (connection_ && connection_->loggedIn()) player_ = connection_->player();
}

void OnlineSession::startMenuPing(std::function<void(const nlohmann::json&)> onReply) {
    // A ping made before the login runs on the default periods: one is made again on the login's.
    ping_ = std::make_unique<PingMgr>(gateway_, frames_, periods());
    ping_->onMenuReply = std::move(onReply);
    ping_->startInMenu();
}

void OnlineSession::stopPing() {
    if (ping_) ping_->stopPing();
    ping_.reset();
}

MultiMgr& OnlineSession::multi() {
    if (!multi_) {
        // Called for its effect: it fills connection_, which the manager then shares.
        connection();
        multi_ = std::make_unique<MultiMgr>(connection_, screens_);
    }
    return *multi_;
}

void OnlineSession::stopAll() {
    stopPing();
    // The manager itself is kept, so the next multi() returns the same one.
    if (multi_) multi_->client().stopPolls();
}

}  // namespace brast::multiplayer

#include "brast/multiplayer/OnlineSession.hpp"

namespace brast::multiplayer {

OnlineSession::OnlineSession(std::shared_ptr<net::AGatewayClient> gateway, std::string gameVersion,
                             std::shared_ptr<platform::EventDispatcher> frames)
    : gateway_(std::move(gateway)), version_(std::move(gameVersion)), frames_(std::move(frames)) {
    if (!frames_) frames_ = std::make_shared<platform::EventDispatcher>();
}

OnlineSession::~OnlineSession() {
    stopAll();
}

ConnectionMgr& OnlineSession::connection() {
    if (!connection_) connection_ = std::make_unique<ConnectionMgr>(gateway_, version_);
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

MatchClient& OnlineSession::matchClient() {
    if (!client_) client_ = std::make_unique<MatchClient>(gateway_, frames_, periods());
    return *client_;
}

void OnlineSession::stopAll() {
    stopPing();
    if (client_) client_->stopPolls();
}

}  // namespace brast::multiplayer

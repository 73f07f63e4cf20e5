/*
 * Moves one match client and one ping between the menus and a running match. The menu ping stops
 * before a match's map starts; when the map is left, a flag is raised and a frame listener added,
 * and the ping starts again from that listener. Both clients are built at first use on the frame
 * dispatcher made here, with the periods the connection has at that moment. Callbacks that may
 * outlive this object hold a weak reference to alive_ and test it before touching a member.
 */
#include "brast/multiplayer/MultiMgr.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/multiplayer/MatchBattleHost.hpp"
#include "platform/events/Event.hpp"
#include "platform/events/EventDispatcher.hpp"

namespace brast::multiplayer {

MultiMgr::MultiMgr(std::shared_ptr<ConnectionMgr> connection, std::shared_ptr<MatchScreens> screens)
    : connection_(std::move(connection)),
      screens_(screens ? std::move(screens) : std::make_shared<MatchScreens>()),
      frames_(std::make_shared<platform::EventDispatcher>()) {
    frameListener_ = platform::makeListener([this](platform::Event&) { onFrame(); });
}

// Runs once per hook-up: the listener takes itself off and the flag is cleared before the ping
// starts, so one left map gives one start.
void MultiMgr::onFrame() {
    frames_->removeEventListener(platform::Event::ENTER_FRAME, frameListener_);
    if (!menuPingDue_) return;
    menuPingDue_ = false;
    startMenuPing();
}

MultiMgr::~MultiMgr() {
    frames_->removeEventListener(platform::Event::ENTER_FRAME, frameListener_);
    if (ping_) ping_->stopPing();
    if (client_) client_->stopPolls();
}

void MultiMgr::ensureClients() {
    if (!client_)
        client_ = std::make_shared<MatchClient>(connection_->gateway(), frames_, connection_->periods());
    if (!ping_) ping_ = std::make_shared<PingMgr>(connection_->gateway(), frames_, connection_->periods());
}

MatchClient& MultiMgr::client() {
    ensureClients();
    return *client_;
}

PingMgr& MultiMgr::ping() {
    ensureClients();
    return *ping_;
}

MultiMatch* MultiMgr::currentMatch() {
    auto* host = MatchBattleHost::ofRunning();
    return host ? host->match() : nullptr;
}

void MultiMgr::startMenuPing() {
    if (!connection_->loggedIn()) return;
    ensureClients();
    // Menus and matches use the same ping object, so a match-end handler still set on it must not
    // stay for the menus.
    ping_->onMatchEnded = nullptr;
    ping_->startInMenu();
}

bool MultiMgr::startMatch(const MatchClient::Found& found, std::uint64_t botSeed) {
    // Every refusal comes before the ping is stopped, so a false return leaves the menu ping as it
    // was.
    if (!connection_->loggedIn() || found.match.mapId.empty() || !startMap) return false;
    ensureClients();
    ping_->stopPing();
    auto host = std::make_shared<MatchBattleHost>(client_, ping_, screens_, found, player(), botSeed);
    game::AppFlowMgr::MapStart start;
    start.map = found.match.mapId;
    start.level = 0;
    start.battleHost = host;
    std::weak_ptr<bool> alive = alive_;
    // Once the map is gone (its teardown ends the pollings of the moment), the menus' ping follows.
    host->onLeft = [this, alive] {
        if (alive.expired()) return;
        menuPingDue_ = true;
        frames_->addEventListener(platform::Event::ENTER_FRAME, frameListener_);
    };
    std::weak_ptr<MatchBattleHost> weak = host;
    start.onMapReady = [weak](game::AGameContent& game) {
        if (auto h = weak.lock()) h->mapReady(game);
    };
    startMap(std::move(start));
    return true;
}

void MultiMgr::searchAndStart(const std::string& friendName, bool modeVisible, bool modeSpeedX2,
                              bool modeQuickGame, std::function<void(const std::string& error)> failed,
                              std::uint64_t botSeed) {
    ensureClients();
    std::weak_ptr<bool> alive = alive_;
    client_->findMatch(friendName, modeVisible, modeSpeedX2, modeQuickGame,
                       [this, alive, failed, botSeed](const std::optional<MatchClient::Found>& found,
                                                      const std::string& error) {
                           if (alive.expired()) return;
                           // startMatch is tried only with a match in hand. Its refusal, whatever
                           // the cause, is reported as "no map to start"; a search without a match
                           // passes on the client's text.
                           if (!found || !startMatch(*found, botSeed)) {
                               if (failed) failed(found ? "no map to start" : error);
                           }
                       });
}

}  // namespace brast::multiplayer

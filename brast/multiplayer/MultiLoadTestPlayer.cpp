/*
 * Drives one simulated player through a chain of callbacks: version test, login, then a batch of
 * repeating pings. init starts the chain, and a step that succeeds starts the next while a refused
 * one ends in fail. The callbacks hold a weak reference to alive_, so a reply that comes after the
 * player is gone does nothing.
 */
#include "brast/multiplayer/MultiLoadTestPlayer.hpp"

#include "platform/runtime/Runtime.hpp"

#include <stdexcept>

namespace brast::multiplayer {

// gateway_ is declared before connection_, so it takes its copy before the parameter is moved
// away.
MultiLoadTestPlayer::MultiLoadTestPlayer(std::shared_ptr<net::AGatewayClient> gateway,
                                         std::string gameVersion,
                                         std::shared_ptr<platform::EventDispatcher> frames)
    : gateway_(gateway), frames_(std::move(frames)), connection_(std::move(gateway), std::move(gameVersion)) {
    // Without a dispatcher from the caller the pings run on one of this player's own.
    if (!frames_) frames_ = std::make_shared<platform::EventDispatcher>();
}

MultiLoadTestPlayer::~MultiLoadTestPlayer() {
    for (auto& p : pings_)
        if (!p->isDestroyed()) p->destroy();
}

void MultiLoadTestPlayer::init(const std::string& name, const std::string& password) {
    // A failed player stays in Failed, so it cannot be started again either.
    if (state_ != State::Idle) throw std::logic_error("dont use twice");
    name_ = name;
    state_ = State::Connecting;
    starts_.push_back(platform::Runtime::getTimer());
    std::weak_ptr<bool> alive = alive_;
    connection_.testGameVersion([this, alive, password](bool ok, const std::string& error) {
        if (alive.expired()) return;
        measure();
        if (!ok) return fail(error);
        state_ = State::LoggingIn;
        starts_.push_back(platform::Runtime::getTimer());
        connection_.connectPlayer(
            [this, alive](bool loggedIn, const std::string& loginError) {
                if (alive.expired()) return;
                measure();
                // A refused login is a failure, whatever its message says: only a logged-in player pings.
                if (!loggedIn || !connection_.loggedIn()) return fail(loginError);
                startPings();
            },
            name_, password);
    });
}

void MultiLoadTestPlayer::measure() {
    if (starts_.empty()) return;
    // Start times are taken from the front, so durations_ keeps the order in which the steps
    // began.
    durations_.push_back(platform::Runtime::getTimer() - starts_.front());
    starts_.erase(starts_.begin());
}

void MultiLoadTestPlayer::fail(const std::string& text) {
    state_ = State::Failed;
    if (onFailed) onFailed(text);
}

void MultiLoadTestPlayer::startPings() {
    state_ = State::Pinging;
    net::PollingRequest::Options o;
    // 2 players with 25 pings each make a limit of 50.
    o.maxInstances = NB_PLAYERS * PINGS_PER_PLAYER;
    o.intervalMs = connection_.periods().pingMs;
    o.timeoutS = -1;
    std::weak_ptr<bool> alive = alive_;
    for (int i = 0; i < PINGS_PER_PLAYER; ++i) {
        auto request = net::PollingRequest::create(
            gateway_, frames_, PING_ACTION, [](const nlohmann::json&) {}, o,
            nlohmann::json::array({true, true, true}));
        request->verbose = false;
        request->onPollProgress = [this, alive](const nlohmann::json&) {
            if (!alive.expired()) ++pingReplies_;
        };
        request->hurry(0.05);
        pings_.push_back(std::move(request));
    }
}

std::size_t MultiLoadTestPlayer::pingsRunning() const {
    std::size_t n = 0;
    // Destroyed requests stay in pings_, so its size is not the number running.
    for (const auto& p : pings_) n += p->isDestroyed() ? 0 : 1;
    return n;
}

}  // namespace brast::multiplayer

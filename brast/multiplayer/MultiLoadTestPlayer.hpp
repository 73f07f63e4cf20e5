#pragma once
// A simulated player of the developers' load test: on its own gateway client and connection it runs
// the version test, logs in and then keeps PINGS_PER_PLAYER menu pings going at once, measuring how
// long the version test and the login took. A failed step stops this player (its `onFailed` gets the
// text); a refused login is a failure whatever its message. The server-test screen owns the players
// of the test it runs.
#include "brast/multiplayer/ConnectionMgr.hpp"
#include "net/PollingRequest.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brast::multiplayer {

class MultiLoadTestPlayer {
  public:
    static constexpr int NB_PLAYERS = 2;
    static constexpr int PINGS_PER_PLAYER = 25;
    static constexpr const char* NAME_PREFIX = "testCharge_";
    static constexpr const char* PING_ACTION = "Ping_pingInMenu";

    enum class State { Idle, Connecting, LoggingIn, Pinging, Failed };

    MultiLoadTestPlayer(std::shared_ptr<net::AGatewayClient> gateway, std::string gameVersion,
                        std::shared_ptr<platform::EventDispatcher> frames);
    ~MultiLoadTestPlayer();
    MultiLoadTestPlayer(const MultiLoadTestPlayer&) = delete;
    MultiLoadTestPlayer& operator=(const MultiLoadTestPlayer&) = delete;

    // Once: a second call throws std::logic_error("dont use twice").
    void init(const std::string& name, const std::string& password);

    State state() const { return state_; }
    const std::string& name() const { return name_; }
    // The measured durations (ms): the version test, then the login.
    const std::vector<std::int64_t>& durations() const { return durations_; }
    // Pings under way and ping replies received.
    std::size_t pingsRunning() const;
    int pingReplies() const { return pingReplies_; }

    std::function<void(const std::string& text)> onFailed;

  private:
    void fail(const std::string& text);
    void measure();
    void startPings();

    std::shared_ptr<net::AGatewayClient> gateway_;
    std::shared_ptr<platform::EventDispatcher> frames_;
    ConnectionMgr connection_;
    std::string name_;
    State state_ = State::Idle;
    std::vector<std::int64_t> starts_, durations_;
    std::vector<std::shared_ptr<net::PollingRequest>> pings_;
    int pingReplies_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brast::multiplayer

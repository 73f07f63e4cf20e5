#pragma once
// The developers' server test screen: connect, then the version test, a database read on the server,
// the bulk insert of the load-test accounts and the load test itself (MultiLoadTestPlayer::NB_PLAYERS
// simulated players logging in and pinging). The load test runs once at a time: a second press while
// its players run does nothing. Its labels are fixed developer texts. Reached only in developer
// configurations.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brast/gui/AGUIScreen.hpp"
#include "platform/events/Listener.hpp"

namespace net {
class AGatewayClient;
}

namespace brast::multiplayer {
class MultiLoadTestPlayer;
class OnlineSession;
}  // namespace brast::multiplayer

namespace brast::gui {

class GUIServerTests : public AGUIScreen {
  public:
    static constexpr const char* SYMBOL = "GUIServerTests";
    static constexpr const char* TAG = "GUIServerTests";
    static constexpr const char* PASSWORD_SETTING = "loadTestPassword";
    static constexpr int BULK_ACCOUNTS = 100;

    // `makeGateway`: a new gateway client for each simulated player.
    GUIServerTests(multiplayer::OnlineSession& session,
                   std::function<std::shared_ptr<net::AGatewayClient>()> makeGateway,
                   std::function<void()> close);
    ~GUIServerTests() override;

    void init();
    void destroy() override;

    // The buttons' roads, as they are pressed.
    void press(int button);
    void closeScreen();

    bool connected() const { return connected_; }
    const std::vector<std::unique_ptr<multiplayer::MultiLoadTestPlayer>>& loadTestPlayers() const {
        return players_;
    }
    bool loadTestRunning() const;
    std::string label(int button) const;

  private:
    void connect();
    void runLoadTest();
    void bulkInsert();
    void setLabel(int button, const std::string& text);

    multiplayer::OnlineSession& session_;
    std::function<std::shared_ptr<net::AGatewayClient>()> makeGateway_;
    std::function<void()> close_;
    bool connected_ = false;
    std::vector<std::unique_ptr<multiplayer::MultiLoadTestPlayer>> players_;
    std::vector<platform::Listener> listeners_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brast::gui

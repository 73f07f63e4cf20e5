#pragma once
// The lobby of online play: it connects the slot's player to the game server (the version test),
// registers the slot's account when it has none, logs in, shows the player's rating figures and hosts
// the lobby chat with the players online. A quick game or a game against a named friend goes through
// the match options popup to the search: one start call, then the search's polling with its progress
// and its cancel, until a match is found; the found match is handed to the road that starts its map.
// Every failure is shown in an error popup; a failed connection or login leads back to the main menu.
//
// The online session keeps the connection, the match options and the chat's whisper peers from one
// lobby to the next.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "brast/gui/AGUIScreen.hpp"
#include "brast/multiplayer/MatchClient.hpp"
#include "platform/events/Listener.hpp"

namespace brast::multiplayer {
class OnlineSession;
}

namespace brast::game {
class HumanPlayer;
}

namespace brast::gui {

namespace chat {
class ChatPanelB;
}

class PopupWait;

class GUIMultiMenu : public AGUIScreen {
  public:
    static constexpr const char* SYMBOL = "GUIMultiMenu";
    static constexpr const char* TAG = "GUIMultiMenu";
    static constexpr double WIDE_RATIO = 1.43;
    static constexpr int SEARCH_UNEXPECTED = 11, SEARCH_POLL_FAILED = 12, SEARCH_POLL_NO_GAME = 13;
    static constexpr int STATS_FAILED = 340, STATS_NO_PLAYER = 341;

    // Where the lobby leads, and what it asks of the game.
    struct Host {
        std::function<void()> back, ranking, history;
        // The found match: the map that plays it starts (the lobby is gone already).
        std::function<void(const multiplayer::MatchClient::Found&)> startMatch;
        // The slot's player (its account, level and items), and the device's identifier.
        game::HumanPlayer* player = nullptr;
        std::string deviceId;
    };

    GUIMultiMenu(multiplayer::OnlineSession& session, Host host);
    ~GUIMultiMenu() override;

    static std::shared_ptr<GUIMultiMenu> launch(multiplayer::OnlineSession& session, Host host,
                                                std::shared_ptr<platform::DisplayObjectContainer> container);

    void init();
    void destroy() override;

    // The roads of the buttons, as they are pressed.
    void launchChooseOptions(const std::string& friendName = "");
    void askFriendName();
    void onOptionsChosen(bool play, bool visible, bool speedX2, bool quickGame);
    void cancelSearch();
    void goBack();

    // The slot has no online account (no name or password, or the name "null").
    bool slotHasAccount() const;
    bool lobbyEnabled() const { return enabled_; }
    bool searching() const { return searching_; }
    const std::string& welcomeText() const { return welcome_; }
    const std::shared_ptr<chat::ChatPanelB>& chatPanel() const { return chat_; }
    const std::shared_ptr<PopupWait>& waitOverlay() const { return wait_; }
    // The match options popup's lines of options the server turned off ("" when none).
    static std::string forcedOptions(const multiplayer::MatchRecord& match, bool visible, bool speedX2,
                                     bool quickGame);

  private:
    void onConnected(bool ok, const std::string& message);
    void onRegistered(bool ok);
    void loginPlayer();
    void onPlayerConnected(bool ok, const std::string& message);
    void enableLobby();
    void showWelcome();
    void startFindMatch();
    void onSearchEnded(const std::optional<multiplayer::MatchClient::Found>& found, const std::string& error);
    void onGameStarted(const multiplayer::MatchClient::Found& found);
    void refreshStats();
    void showError(const std::string& message, std::function<void()> onClosed, bool askRetry = true);
    void listenClick(const std::string& child, std::function<void(GUIMultiMenu&)> act);
    std::optional<std::string> accountName() const;

    multiplayer::OnlineSession& session_;
    Host host_;
    std::shared_ptr<PopupWait> wait_;
    std::shared_ptr<chat::ChatPanelB> chat_;
    std::string pendingFriendName_;
    std::string welcome_;
    bool enabled_ = false;
    bool searching_ = false;
    std::vector<platform::Listener> listeners_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brast::gui

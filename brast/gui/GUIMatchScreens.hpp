#pragma once
// A match's popups on screen: the wait popup (its own, not the menus' busy overlay), the end-of-wave
// popup, the replay bar over the map, the match's chat panel in the HUD (made when the map is ready, when
// the run's online session is known; the in-game ping's lines go to it), and the road back to the main
// menu with the error in an error popup, taken on the next frame so the match that asks for it has
// finished its call before its map goes (the road is the flow's, handed in by the screens' owner; none:
// the error popup alone). Keeps the recording of MatchScreens.
#include <functional>
#include <memory>
#include <string>

#include "brast/multiplayer/MatchScreens.hpp"
#include "platform/events/Listener.hpp"

namespace platform {
class EventDispatcher;
}

namespace brast::gui {

class PopupWait;
class PopupMultiEndWave;
namespace chat {
class ChatPanelA;
}

class GUIMatchScreens : public multiplayer::MatchScreens {
  public:
    explicit GUIMatchScreens(std::function<void()> toMainMenu = nullptr);
    ~GUIMatchScreens() override;
    GUIMatchScreens(const GUIMatchScreens&) = delete;
    GUIMatchScreens& operator=(const GUIMatchScreens&) = delete;

    void showWaiting(const std::string& text) override;
    bool waiting() const override;
    void showEndOfWave(const EndOfWave& wave, std::function<void()> closed) override;
    std::shared_ptr<multiplayer::ReplayScreen> replayScreen(const std::shared_ptr<game::AGameContent>& game,
                                                            const std::string& ownName,
                                                            const std::string& opponentName) override;
    void leaveWithError(const std::string& text) override;
    void matchStarted(const MatchStart& start) override;
    void onMatchPing(const nlohmann::json& reply) override;

    std::shared_ptr<PopupWait> waitPopup() const { return wait_; }
    std::shared_ptr<PopupMultiEndWave> endOfWavePopup() const { return endOfWave_.lock(); }
    // The chat panel of the match being played (none before its map is ready or once it went).
    std::shared_ptr<chat::ChatPanelA> chatPanel() const;

  private:
    void onFrame();

    std::function<void()> toMainMenu_;
    std::shared_ptr<PopupWait> wait_;
    std::weak_ptr<PopupMultiEndWave> endOfWave_;
    std::weak_ptr<chat::ChatPanelA> chat_;
    std::shared_ptr<platform::EventDispatcher> frames_;
    platform::Listener frameListener_;
    std::optional<std::string> pendingError_;
};

}  // namespace brast::gui

#pragma once
// The in-game screens' side of the opponent's wave replay: the tower menu locked, the pause menu
// closed, the HUD hidden behind the replay bar (which takes the match's chat panel as it is) and given
// back afterwards.
#include "brast/multiplayer/ReplayScreen.hpp"

#include <memory>
#include <string>

namespace platform {
class Sprite;
}
namespace brast::game {
class AGameContent;
}

namespace brast::gui {

class GUIReplayBar;

class GUIReplayScreen : public multiplayer::ReplayScreen {
  public:
    GUIReplayScreen(std::weak_ptr<game::AGameContent> game, std::string ownName, std::string opponentName);
    ~GUIReplayScreen() override;

    void lockTowerMenu(bool locked) override;
    void closePauseMenu() override;
    void showBar(multiplayer::MultiReplayMgr& replay, int opponentLives, int opponentGold) override;
    void hideBar() override;

    const std::shared_ptr<GUIReplayBar>& bar() const { return bar_; }

  private:
    std::weak_ptr<game::AGameContent> game_;
    std::string ownName_, opponentName_;
    std::shared_ptr<platform::Sprite> holder_;
    std::shared_ptr<GUIReplayBar> bar_;
    bool hudWasVisible_ = true;
};

}  // namespace brast::gui

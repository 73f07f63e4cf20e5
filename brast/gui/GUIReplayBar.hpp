#pragma once
// The bar that stands in place of the bottom bar while the opponent's last wave is replayed: both
// players' names, the player's gold and lives, the opponent's gold and lives (mcResources2, mcLives2),
// the blinking replay sign (mcReplayBlink) and the speed buttons (mcSpeed.mcSpeed0, 1, ... up to the
// first one missing). The next-wave button is shown disabled; the menu button opens the pause menu.
#include "brast/gui/AGUIStatusBar.hpp"

#include <memory>
#include <string>
#include <vector>

namespace brast::multiplayer {
class MultiReplayMgr;
}

namespace brast::gui {

class GUIReplayBar : public AGUIStatusBar {
  public:
    static constexpr const char* SYMBOL = "GUIReplayBar";
    static constexpr int BLINK_PERIOD = 10;
    static constexpr double SPEED_OFFSET = 30;

    // replay: the replay whose speed the buttons set; names: the player's and the opponent's.
    GUIReplayBar(std::weak_ptr<multiplayer::MultiReplayMgr> replay, std::string ownName,
                 std::string opponentName);
    ~GUIReplayBar() override;

    void init(std::shared_ptr<platform::DisplayObjectContainer> chatPanel = nullptr,
              bool hideChat = true) override;
    // The replayed side's lives and gold.
    void updateOpponent(int lives, int gold);
    // What a click on speed button `index` does.
    void selectSpeed(int index);
    void destroy() override;

    const std::vector<std::shared_ptr<platform::DisplayObject>>& speeds() const { return speeds_; }
    int selectedSpeed() const { return selected_; }
    bool blinkShown() const;
    std::string nameText() const;
    std::string opponentNameText() const;
    std::string opponentLivesText() const;
    std::string opponentGoldText() const;
    std::string speedLabelText() const;

  private:
    void onFrame();
    void showSelected();

    std::weak_ptr<multiplayer::MultiReplayMgr> replay_;
    std::string ownName_, opponentName_;
    std::shared_ptr<platform::DisplayObject> mcName_, mcName2_, mcSpeedLabel_, mcReplayBlink_, mcLives2_;
    std::shared_ptr<GUIResources> mcResources2_;
    std::shared_ptr<tools::CachedTextClip> lives2Cache_, gold2Cache_;
    std::vector<std::shared_ptr<platform::DisplayObject>> speeds_;
    std::vector<platform::Listener> speedClicks_;
    platform::Listener onFrame_;
    std::string blinkGroup_;
    int frames_ = 0;
    int selected_ = -1;
    bool barDestroyed_ = false;
};

}  // namespace brast::gui

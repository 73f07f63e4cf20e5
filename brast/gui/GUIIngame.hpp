#pragma once
// The head-up display of the map being played, above the map: the bottom bar (actionBar), the toast, the
// ballista button (mcBaliste) and, in a match, the chat panel and the balance bar. The map makes it with
// its display layers, sets it up when the map is ready and destroys it with the map; the battle reaches
// it through the HUD interface (lives, gold, wave, the ballista button, pointer input). One per map.
#include <memory>
#include <string>

#include "brast/game/IngameHud.hpp"
#include "brast/rules/BattleParts.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/events/Listener.hpp"

namespace brast::gui {

class AGUIStatusBar;
class GUIToast;
namespace chat {
class ChatPanelA;
}

class GUIIngame : public game::IngameHud {
  public:
    static constexpr const char* SYMBOL = "GUIIngame";
    static constexpr const char* LISTENER_GROUP = "GUIIngame";

    // Throws std::logic_error("singleton") when the map being played has its HUD already. Outside a
    // match the chat panel and the balance bar are dropped at once.
    GUIIngame();
    ~GUIIngame() override;

    // The HUD of the map being played, or none.
    static GUIIngame* gI();
    // Whether the map being played (or, before it exists, the one being started) is a match.
    static bool inMatch();

    void init() override;
    void destroy() override;
    // The match's chat panel in place of the art's: started on the stage, then handed to the status
    // bar, which shows and hides it (hidden at first). Nothing outside a match.
    void setChatPanel(std::shared_ptr<chat::ChatPanelA> panel);
    void updateLivesLeft(int lives) override;
    void updateGold(int gold) override;
    void updateResources(const lvld::APlayer& player, bool refreshPrices) override;
    void updateWave() override;
    // Shows the ballista button only when asked and the first ballista exists with its clip visible.
    void showBallistaButton(bool show) override;
    void setInputEnabled(bool on) override;
    void destroyPaths() override;
    // The notices over the map: the new-enemy buttons and the next-wave bubbles.
    void destroyOverlayButtons() override;
    bool pathPreviewOn() const override;

    const std::shared_ptr<AGUIStatusBar>& actionBar() const { return actionBar_; }
    const std::shared_ptr<GUIToast>& toast() const { return toast_; }
    const std::shared_ptr<platform::DisplayObject>& mcBaliste() const { return mcBaliste_; }
    const std::shared_ptr<platform::DisplayObjectContainer>& chatPanel() const { return chatPanel_; }
    const std::shared_ptr<platform::DisplayObject>& balanceBar() const { return balanceBar_; }
    bool ballistaButtonOn() const;

  private:
    void onBallistaPress();
    void followBallista();

    // LISTENER_GROUP for the battle of the map this is the HUD of.
    const std::string group_ = rules::BattleParts::groupOfRunning(LISTENER_GROUP);
    std::shared_ptr<AGUIStatusBar> actionBar_;
    std::shared_ptr<GUIToast> toast_;
    std::shared_ptr<platform::DisplayObject> mcBaliste_;
    std::shared_ptr<platform::DisplayObjectContainer> chatPanel_;
    std::shared_ptr<platform::DisplayObject> balanceBar_;
    bool ballistaWanted_ = false;
    bool destroyed_ = false;
    platform::Listener onBallistaPress_;
};

}  // namespace brast::gui

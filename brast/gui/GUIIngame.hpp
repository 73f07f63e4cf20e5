#pragma once
// The head-up display of the map being played, above the map: the bottom bar (actionBar), the toast, the
// ballista button (mcBaliste) and, in a match, the chat panel and the balance bar. The map makes it with
// its display layers, sets it up when the map is ready and destroys it with the map; the battle reaches
// it through the HUD interface (lives, gold, wave, the ballista button, pointer input). One at a time.
#include <memory>
#include <string>

#include "brast/game/IngameHud.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/events/Listener.hpp"

namespace brast::gui {

class AGUIStatusBar;
class GUIToast;

class GUIIngame : public game::IngameHud {
  public:
    static constexpr const char* SYMBOL = "GUIIngame";
    static constexpr const char* LISTENER_GROUP = "GUIIngame";

    // Throws std::logic_error("singleton") while another HUD exists. Outside a match the chat panel
    // and the balance bar are dropped at once.
    GUIIngame();
    ~GUIIngame() override;

    // The HUD that exists, or none.
    static GUIIngame* gI() { return instance_; }
    // Whether the map being played (or, before it exists, the one being started) is a match.
    static bool inMatch();

    void init() override;
    void destroy() override;
    void updateLivesLeft(int lives) override;
    void updateGold(int gold) override;
    void updateResources(const lvld::APlayer& player, bool refreshPrices) override;
    void updateWave() override;
    // Shows the ballista button only when asked and the first ballista exists with its clip visible.
    void showBallistaButton(bool show) override;
    void setInputEnabled(bool on) override;
    void destroyPaths() override;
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

    static inline GUIIngame* instance_ = nullptr;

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

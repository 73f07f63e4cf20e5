#pragma once
// The base of the bottom bars of a map: the player's gold, the lives left and the wave, the menu button
// that opens the pause menu and, in a match, the chat toggle. Its art holds btnNextWave,
// resourcesDisplay (a GUIResources with mcGold), mcLives and mcWaves (each with mcValue.txt), mcBg,
// btnMenu, mcConstructionTimer (with txt) and btnChat; the counters are kept as cached text bitmaps and
// rewritten only when the battle tells them to.
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"
#include "platform/geom/ColorTransform.hpp"
#include "tools/CachedTextClip.hpp"

namespace brast::lvld {
class APlayer;
}

namespace brast::gui {

class GUIResources;

class AGUIStatusBar : public platform::Sprite {
  public:
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::AGUIStatusBar";
    // The art of the action bar, made by this code until the action bar has its own class.
    static constexpr const char* ACTION_BAR_CLASS = "com.quorl.brast.gui::GUIActionBar";
    static constexpr const char* ACTION_BAR_SYMBOL = "GUIActionBar";
    // Reference pixels (2048-wide layout) between the bar's bottom and the screen's once slid away.
    static constexpr int CLOSED_MARGIN = 20;
    // How far the wave counter moves right in a match, in reference pixels.
    static constexpr int MULTI_WAVES_SHIFT = 130;

    // Takes the children of the art symbol.
    explicit AGUIStatusBar(const std::string& symbol);
    ~AGUIStatusBar() override;

    // The bar that owns the chat panel in a match, or none.
    static AGUIStatusBar* activeStatusBar() { return activeStatusBar_; }

    // Darkened and neutral colour filters, to grey out a button.
    static const platform::ColorTransform& darkFilter();
    static const platform::ColorTransform& neutralFilter();

    // Places the bar at the bottom of the visible area, binds its buttons and writes its counters. With
    // a chat panel in a match the bar owns it (hidden when hideChat is set); else the chat button goes.
    virtual void init(std::shared_ptr<platform::DisplayObjectContainer> chatPanel = nullptr,
                      bool hideChat = true);
    void updateLivesLeft();
    void updateWave();
    // Shows the player's gold; the action bar also re-checks its build buttons.
    virtual void updateResources(const lvld::APlayer& player, bool refreshPrices);
    // Adds or removes the chat panel in the bar's container; the talk zone (the panel's child
    // "mcTalkZone") follows when withTalkZone is set or when hiding.
    void showChat(bool show, bool withTalkZone = true);
    virtual void destroy();

    // The texts shown (for the HUD's readers and the tests).
    std::string goldText() const;
    std::string livesText() const;
    std::string waveText() const;

    const std::shared_ptr<platform::DisplayObject>& btnNextWave() const { return btnNextWave_; }
    const std::shared_ptr<GUIResources>& resourcesDisplay() const { return resourcesDisplay_; }
    const std::shared_ptr<platform::DisplayObject>& btnMenu() const { return btnMenu_; }
    const std::shared_ptr<platform::DisplayObject>& btnChat() const { return btnChat_; }
    const std::shared_ptr<platform::DisplayObject>& mcConstructionTimer() const {
        return mcConstructionTimer_;
    }
    const std::shared_ptr<platform::DisplayObject>& balanceBar() const { return balanceBar_; }
    const std::shared_ptr<platform::DisplayObjectContainer>& chatPanel() const { return chatPanel_; }
    int openY() const { return openY_; }
    int closedY() const { return closedY_; }
    bool isMulti() const { return isMulti_; }
    bool isDestroyed() const { return destroyed_; }

  protected:
    // The listener group of this bar's subscriptions.
    const std::string& group() const { return group_; }
    std::shared_ptr<platform::DisplayObject> mcLives_, mcWaves_, mcBg_;

  private:
    void onMenuClick();
    void onChatClick();
    void writeText(const std::shared_ptr<tools::CachedTextClip>& cached,
                   const std::shared_ptr<platform::DisplayObject>& holder, const std::string& text);
    static std::string textOf(const std::shared_ptr<tools::CachedTextClip>& cached,
                              const std::shared_ptr<platform::DisplayObject>& holder);
    std::shared_ptr<platform::DisplayObject> goldHolder() const;

    static inline AGUIStatusBar* activeStatusBar_ = nullptr;

    std::string group_;
    std::shared_ptr<platform::DisplayObject> btnNextWave_, btnMenu_, btnChat_, mcConstructionTimer_,
        balanceBar_;
    std::shared_ptr<GUIResources> resourcesDisplay_;
    std::shared_ptr<platform::DisplayObjectContainer> chatPanel_;
    std::shared_ptr<platform::DisplayObject> talkZone_;
    std::weak_ptr<platform::DisplayObjectContainer> container_;
    std::shared_ptr<tools::CachedTextClip> goldCache_, livesCache_, waveCache_;
    int openY_ = 0;
    int closedY_ = 0;
    bool isMulti_ = false;
    bool destroyed_ = false;
    platform::Listener onMenu_, onChat_;
};

}  // namespace brast::gui

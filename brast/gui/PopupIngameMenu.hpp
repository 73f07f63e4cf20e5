#pragma once
// The pause menu of a map, opened by the bottom bar's menu button: resume, restart (outside a match),
// help (the overlay over the bar; in a match the almanach's guide), almanach and quit, over a dark shade.
// Outside a match the level stays paused while it is up (also while the help or the almanach hides it); in a
// match the game runs on. It closes itself when the current game is torn down.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"
#include "tools/gui/ModalShade.hpp"

namespace brast::gui {

class GUIHelpInGame;
namespace almanach {
class GUIAlmanach;
}

class PopupIngameMenu : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "PopupIngameMenu";
    // The question popup of a map (the menus' own popup art is not loaded while a map is played).
    static constexpr const char* CONFIRM_SYMBOL = "PopupIngameConfirm";
    static constexpr const char* DESTROY_CURRENT_GAME = "DESTROY_CURRENT_GAME";
    static constexpr double SHADE_ALPHA = 0.35;

    // The menu up over the map being played: a part of its battle, so each map has its own.
    struct OfMap {
        std::weak_ptr<PopupIngameMenu> shown;
    };

    // A second menu while the map's is up is a developer error; once set up it becomes the map's.
    PopupIngameMenu();
    ~PopupIngameMenu() override;

    // The menu up over the map being played (none once it is destroyed, or outside every battle).
    static PopupIngameMenu* gI();

    // Shows the restart button only with restartShown; adds the menu to the container (the application
    // root when none), centred on the stage, over its shade; the menu becomes the map's.
    void init(bool restartShown, std::shared_ptr<platform::DisplayObjectContainer> container = nullptr);
    void destroy();

    void resume();
    void restart();
    void help();
    void almanach();
    void quit();

    bool isDestroyed() const { return destroyed_; }
    bool restartShown() const;
    const std::shared_ptr<tools::gui::ModalShade>& shade() const { return shade_; }
    std::shared_ptr<platform::DisplayObject> button(const std::string& name) const;

    // The help overlay or the almanach opened from the menu, while they are open.
    std::shared_ptr<GUIHelpInGame> helpOverlay() const { return help_.lock(); }
    std::shared_ptr<almanach::GUIAlmanach> almanachBook() const { return almanach_.lock(); }

  private:
    // The menu and its shade step aside while the help or the almanach is up.
    void hideAside(bool hidden);
    void openAlmanach(const std::string& page);
    void leaveMap(bool inMatch);

    std::string group_;
    std::shared_ptr<tools::gui::ModalShade> shade_;
    std::weak_ptr<GUIHelpInGame> help_;
    std::weak_ptr<almanach::GUIAlmanach> almanach_;
    bool destroyed_ = false;
    platform::Listener onResume_, onRestart_, onHelp_, onAlmanach_, onQuit_, onGameGone_;
};

}  // namespace brast::gui

#pragma once
// Joins the application flow to the screens and popups of the screen layer: the loading screen of the
// screen changes, the screens that exist (the slot choice), the popups for the flow's notices and
// questions, and the flow as the screens' GUIFlow. Screens not listed here stay the flow's
// placeholders (their name and a Back button) until they are built.
#include <functional>
#include <memory>
#include <string>

#include "brast/gui/GUIChooseSlot.hpp"
#include "brast/gui/GUIFlow.hpp"
#include "brast/gui/PopupWait.hpp"
#include "platform/runtime/SdlUrlOpener.hpp"

namespace brast::game {
class AppFlowMgr;
}

namespace app {

class GameScreens : public brast::gui::GUIFlow {
  public:
    // Gives the flow its screens, popups and map starter, and is the flow the screens call while this
    // object lives; `quit` ends the program. slotScreen: what the slot choice is handed, filled by the
    // launcher once it has the flow's screens and the server copy (none, or empty: the choice's buttons do
    // nothing). waits: the busy overlay the shop's advert waits share with the game's other waits (none:
    // one of their own).
    GameScreens(brast::game::AppFlowMgr& flow, std::function<void()> quit,
                std::shared_ptr<const brast::gui::GUIChooseSlot::Links> slotScreen = nullptr,
                std::shared_ptr<brast::gui::PopupWait::Shared> waits = nullptr);
    ~GameScreens() override;
    GameScreens(const GameScreens&) = delete;
    GameScreens& operator=(const GameScreens&) = delete;

    void chooseSlot(int slot) override;
    void launchChooseSlot() override;
    void confirmQuit() override;
    platform::UrlOpener& urlOpener() override { return browser_; }

  private:
    static void wire(brast::game::AppFlowMgr& flow, std::function<void()> quit,
                     std::shared_ptr<const brast::gui::GUIChooseSlot::Links> slotScreen,
                     std::shared_ptr<brast::gui::PopupWait::Shared> waits);

    brast::game::AppFlowMgr& flow_;
    platform::SdlUrlOpener browser_;
};

}  // namespace app

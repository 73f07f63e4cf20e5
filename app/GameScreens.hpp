#pragma once
// Joins the application flow to the screens and popups of the screen layer: the loading screen of the
// screen changes, the screens that exist (the slot choice), the popups for the flow's notices and
// questions, and the flow as the screens' GUIFlow. Screens not listed here stay the flow's
// placeholders (their name and a Back button) until they are built.
#include <functional>
#include <string>

#include "brast/gui/GUIFlow.hpp"
#include "platform/runtime/SdlUrlOpener.hpp"

namespace brast::game {
class AppFlowMgr;
}

namespace app {

class GameScreens : public brast::gui::GUIFlow {
  public:
    // Gives the flow its screens, popups and map starter, and is the flow the screens call while this
    // object lives; `quit` ends the program.
    GameScreens(brast::game::AppFlowMgr& flow, std::function<void()> quit);
    ~GameScreens() override;
    GameScreens(const GameScreens&) = delete;
    GameScreens& operator=(const GameScreens&) = delete;

    void chooseSlot(int slot) override;
    void launchChooseSlot() override;
    void confirmQuit() override;
    platform::UrlOpener& urlOpener() override { return browser_; }

  private:
    static void wire(brast::game::AppFlowMgr& flow, std::function<void()> quit);

    brast::game::AppFlowMgr& flow_;
    platform::SdlUrlOpener browser_;
};

}  // namespace app

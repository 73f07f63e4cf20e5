#pragma once
// Joins the application flow to the screens and popups of the screen layer: the loading screen of the
// screen changes, the screens that exist (the slot choice), the popups for the flow's notices and
// questions, and the flow as the screens' GUIFlow. Screens not listed here stay the flow's
// placeholders (their name and a Back button) until they are built.
#include <functional>
#include <string>

#include "brast/gui/GUIFlow.hpp"
#include "brast/gui/SavedGamesRestore.hpp"
#include "platform/runtime/SdlUrlOpener.hpp"

namespace brast::game {
class AppFlowMgr;
}

namespace app {

class GameScreens : public brast::gui::GUIFlow {
  public:
    // Gives the flow's class-level wiring its screens and popups; `quit` ends the program.
    static void wire(std::function<void()> quit);

    // The flow the screens call while this object lives.
    explicit GameScreens(brast::game::AppFlowMgr& flow);
    ~GameScreens() override;
    GameScreens(const GameScreens&) = delete;
    GameScreens& operator=(const GameScreens&) = delete;

    void chooseSlot(int slot) override;
    void launchChooseSlot() override;
    void confirmQuit() override;
    platform::UrlOpener& urlOpener() override { return browser_; }
    // The restore the slot screen's options panel asks (none: the restore failed); it outlives its use
    // here (the owner takes it back before it goes).
    void setRestore(brast::gui::SavedGamesRestore* restore) { restore_ = restore; }

  private:
    brast::game::AppFlowMgr& flow_;
    platform::SdlUrlOpener browser_;
    brast::gui::SavedGamesRestore* restore_ = nullptr;
};

}  // namespace app

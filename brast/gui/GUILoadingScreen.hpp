#pragma once
// The game's loading screen: a title, a message line and a progress bar over the night scene, shown
// by the loading-screen protocol of tools::ALoadingScreen while assets load and between screens.
#include <memory>
#include <optional>
#include <string>

#include "brast/gui/GUIProgressBar.hpp"
#include "tools/ALoadingScreen.hpp"

namespace brast::gui {

class GUILoadingScreen : public tools::ALoadingScreen {
  public:
    static constexpr const char* SYMBOL = "GUILoadingScreen";

    GUILoadingScreen();
    ~GUILoadingScreen() override;
    // The screen made, titled, placed on top of the application root and centred: the factory to hand
    // to ALoadingScreen::show.
    static std::shared_ptr<tools::ALoadingScreen> make();
    // ALoadingScreen::show with this screen.
    static void showScreen(Callback startCallBack = {});

    void hideProgressBar() override;
    void showProgress(bool show, std::optional<std::string> message = std::nullopt) override;
    void setProgress(double fraction) override;
    void destroyBar() override;
    void destroy() override;

    const std::shared_ptr<GUIProgressBar>& bar() const { return bar_; }

  private:
    std::shared_ptr<GUIProgressBar> bar_;
};

}  // namespace brast::gui

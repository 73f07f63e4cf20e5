#pragma once
// The loading screen of the start-up and of the screen changes: the authored "GUILoadingScreen" of the
// loading package, centred on the screen, with its progress bar and a message line (the download's
// progress and errors, the name of a missing package). Without that package it is a plain text line.
#include <memory>
#include <optional>
#include <string>

#include "tools/ALoadingScreen.hpp"

namespace platform {
class DisplayObject;
class TextField;
}  // namespace platform

namespace app {

class StartupLoadingScreen : public tools::ALoadingScreen {
  public:
    static constexpr const char* SYMBOL = "com.quorl.brast.gui::GUILoadingScreen";

    StartupLoadingScreen();

    void hideProgressBar() override;
    void showProgress(bool visible, std::optional<std::string> message = std::nullopt) override;
    void setProgress(double ratio) override;
    void destroyBar() override;

    // What the screen says now, and the share the bar shows.
    const std::string& message() const { return message_; }
    double progress() const { return progress_; }
    bool barVisible() const;

  private:
    std::shared_ptr<platform::TextField> fieldOf(const char* group) const;

    std::shared_ptr<platform::DisplayObject> art_;
    std::shared_ptr<platform::DisplayObject> bar_;
    std::shared_ptr<platform::TextField> plainText_;
    std::string message_;
    double progress_ = 0;
};

}  // namespace app

#pragma once
// The HUD's short message in the middle of the screen, telling why an action was refused. It stays for
// 1000 ms plus 30 ms per character of real time (it runs on while the level is paused and whatever the
// game speed); a new message replaces the one shown and restarts the time. It takes no pointer events.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"

namespace brast::gui {

class GUIToast : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "GUIToast";
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::GUIToast";
    static constexpr int BASE_MS = 1000;
    static constexpr int MS_PER_CHARACTER = 30;

    GUIToast();
    ~GUIToast() override;

    // Remembers its container, centres itself on the stage and hides.
    void init();
    void showMessage(const std::string& text);
    void destroy();

    // How long a text stays, in milliseconds.
    static int durationOf(const std::string& text);
    bool isShown() const { return parent() != nullptr; }
    int timeLeft() const { return timeLeft_; }
    std::string text() const;

  private:
    void onFrame();
    void hide();

    std::string group_;
    std::weak_ptr<platform::DisplayObjectContainer> container_;
    int timeLeft_ = 0;
    std::int64_t lastFrame_ = 0;
    bool listening_ = false;
    platform::Listener onFrame_;
};

}  // namespace brast::gui

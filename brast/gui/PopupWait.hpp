#pragma once
// A busy overlay: a title, a message, an optional Back button and an animation over a shade. It closes
// itself, without a callback, after TIMEOUT_MS shown without a change of title or message. The waits
// of the server copy and of the shop's adverts share one (Shared), which the launcher keeps.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"
#include "tools/gui/ModalShade.hpp"

namespace brast::gui {

class PopupWait : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "PopupWait";
    static constexpr std::int64_t TIMEOUT_MS = 120000;
    static constexpr const char* TAG = "PopupWait";

    // The one overlay that several waits share, kept by their owner and handed to them.
    class Shared {
      public:
        // The overlay while it is up (none once it is destroyed).
        std::shared_ptr<PopupWait> get() const;
        // The overlay that is up, or a new one (not yet set up) that becomes the shared one.
        std::shared_ptr<PopupWait> getOrCreate();

      private:
        std::shared_ptr<PopupWait> popup_;
    };

    PopupWait();
    ~PopupWait() override;

    void init(const std::optional<std::string>& title = std::nullopt,
              const std::optional<std::string>& message = std::nullopt);
    void changeTitle(const std::optional<std::string>& title,
                     const std::optional<std::string>& message = std::nullopt);
    void changeMsgOnly(const std::optional<std::string>& message = std::nullopt, bool keepCancel = false);
    void setCancelCallback(std::function<void()> fn);
    void setShown(bool show, bool restoreTitle = false);
    void destroy();

    bool isDestroyed() const { return destroyed_; }
    bool isInitialised() const { return initialised_; }
    const std::optional<std::string>& lastTitle() const { return lastTitle_; }

  private:
    void onBack();
    void onFrame();
    void watchTimeout(bool on);
    void restartTimer();

    // The listener group of this overlay: a second overlay's teardown leaves this one's Back alone.
    std::string group_;
    std::shared_ptr<tools::gui::ModalShade> shade_;
    std::optional<std::string> lastTitle_;
    std::function<void()> cancelCallback_;
    double titleFontSize_ = 2;
    bool initialised_ = false;
    bool destroyed_ = false;
    std::int64_t timeStart_ = 0;
    platform::Listener onBack_, onFrame_;
};

}  // namespace brast::gui

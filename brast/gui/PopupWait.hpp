#pragma once
// The one busy overlay: a title, a message, an optional Back button and an animation over a shade. It
// closes itself, without a callback, after TIMEOUT_MS shown without a change of title or message.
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

    // With `registered` the new popup becomes the current one (a developer assertion of level 4
    // reports one that was already registered; the new one still takes its place).
    explicit PopupWait(bool registered = true);
    ~PopupWait() override;

    static std::shared_ptr<PopupWait> getOrCreate();
    static std::shared_ptr<PopupWait> getInstance();
    static void resetForTests();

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

    std::shared_ptr<tools::gui::ModalShade> shade_;
    std::optional<std::string> lastTitle_;
    std::function<void()> cancelCallback_;
    double titleFontSize_ = 2;
    bool initialised_ = false;
    bool destroyed_ = false;
    bool registered_ = true;
    std::int64_t timeStart_ = 0;
    platform::Listener onBack_, onFrame_;
    static inline std::shared_ptr<PopupWait> current_;
};

}  // namespace brast::gui

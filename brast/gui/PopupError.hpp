#pragma once
// The error popup: its title always reads "_ERROR", and it stays up when the current game is torn
// down.
#include <memory>
#include <optional>
#include <string>

#include "brast/gui/APopup.hpp"

namespace brast::gui {

class PopupError : public APopup {
  public:
    static constexpr const char* SYMBOL = "PopupError";
    PopupError() : APopup(SYMBOL) {}
    static std::shared_ptr<PopupError> create() { return std::make_shared<PopupError>(); }
    // A tap-to-continue error with the text of a language key ("$X" replaced when `x` is given) on the
    // application root.
    static std::shared_ptr<PopupError> showKey(const std::string& key,
                                               const std::optional<std::string>& x = std::nullopt,
                                               Callback callback = nullptr);

    void init(const std::optional<std::string>& text, Callback callback = nullptr,
              std::shared_ptr<platform::DisplayObjectContainer> container = nullptr,
              bool leadingNewline = true);

  protected:
    bool closesWithGame() const override { return false; }
};

}  // namespace brast::gui

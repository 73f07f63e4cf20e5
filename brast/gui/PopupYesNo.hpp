#pragma once
// The plain question or notice popup that callers create: title, text, Yes and No, or a tap line
// after destroyYesNo().
#include <memory>
#include <string>

#include "brast/gui/APopup.hpp"

namespace brast::gui {

class PopupYesNo : public APopup {
  public:
    static constexpr const char* SYMBOL = "PopupYesNo";
    PopupYesNo() : APopup(SYMBOL) {}
    explicit PopupYesNo(const std::string& symbol) : APopup(symbol) {}
    // A new popup, ready for init.
    static std::shared_ptr<PopupYesNo> create() { return std::make_shared<PopupYesNo>(); }
    // A button-less notice with that text on the application root.
    static std::shared_ptr<PopupYesNo> notice(const std::string& text, Callback callback = nullptr);
};

}  // namespace brast::gui

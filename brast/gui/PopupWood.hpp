#pragma once
// A popup of wooden look: the popup base opening with the wood sound.
#include <string>

#include "brast/gui/APopup.hpp"

namespace brast::gui {

class PopupWood : public APopup {
  public:
    explicit PopupWood(const std::string& symbol);
    ~PopupWood() override;
};

}  // namespace brast::gui

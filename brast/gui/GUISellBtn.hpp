#pragma once

#include "brast/gui/GUITowerMenuBtn.hpp"

namespace brast::gui {

// The sell button of the tower menu: its plate shows the refund.
class GUISellBtn : public GUITowerMenuBtn {
  public:
    static constexpr const char* SYMBOL = "GUISellBtn";
    GUISellBtn();
};

}  // namespace brast::gui

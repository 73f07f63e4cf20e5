#pragma once
// A popup of the guided steps whose art draws its own picture: the Mage tower.
#include "brast/gui/PopupTuto.hpp"

namespace brast::gui {

class PopupTutoMage : public PopupTuto {
  public:
    static constexpr const char* SYMBOL = "PopupTutoMage";

    PopupTutoMage();
    ~PopupTutoMage() override;
};

}  // namespace brast::gui

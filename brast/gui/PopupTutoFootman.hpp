#pragma once
// A popup of the guided steps whose art draws its own picture: the Footman tower.
#include "brast/gui/PopupTuto.hpp"

namespace brast::gui {

class PopupTutoFootman : public PopupTuto {
  public:
    static constexpr const char* SYMBOL = "PopupTutoFootman";

    PopupTutoFootman();
    ~PopupTutoFootman() override;
};

}  // namespace brast::gui

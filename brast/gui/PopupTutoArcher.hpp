#pragma once
// A popup of the guided steps whose art draws its own picture: the Archer tower.
#include "brast/gui/PopupTuto.hpp"

namespace brast::gui {

class PopupTutoArcher : public PopupTuto {
  public:
    static constexpr const char* SYMBOL = "PopupTutoArcher";

    PopupTutoArcher();
    ~PopupTutoArcher() override;
};

}  // namespace brast::gui

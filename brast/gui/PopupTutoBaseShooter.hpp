#pragma once
// A popup of the guided steps whose art draws its own picture: the base ballista.
#include "brast/gui/PopupTuto.hpp"

namespace brast::gui {

class PopupTutoBaseShooter : public PopupTuto {
  public:
    static constexpr const char* SYMBOL = "PopupTutoBaseShooter";

    PopupTutoBaseShooter();
    ~PopupTutoBaseShooter() override;
};

}  // namespace brast::gui

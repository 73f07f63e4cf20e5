#pragma once
// A popup of the guided steps whose art draws its own picture: the guide's open book.
#include "brast/gui/PopupTuto.hpp"

namespace brast::gui {

class PopupTutoInfo : public PopupTuto {
  public:
    static constexpr const char* SYMBOL = "PopupTutoInfo";

    PopupTutoInfo();
    ~PopupTutoInfo() override;
};

}  // namespace brast::gui

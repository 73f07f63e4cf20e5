#pragma once
// A popup of the guided steps whose art draws its own picture: the wall.
#include "brast/gui/PopupTuto.hpp"

namespace brast::gui {

class PopupTutoWall : public PopupTuto {
  public:
    static constexpr const char* SYMBOL = "PopupTutoWall";

    PopupTutoWall();
    ~PopupTutoWall() override;
};

}  // namespace brast::gui

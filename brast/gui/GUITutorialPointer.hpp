#pragma once

#include "platform/display/Sprite.hpp"

namespace brast::gui {

// The pointer that the tutorial puts on a HUD button it wants tapped: an animated hand that runs on its
// own and takes no input, with the outline of a cell, hidden.
class GUITutorialPointer : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "GUITutorialPointer";

    GUITutorialPointer();
    ~GUITutorialPointer() override;
};

}  // namespace brast::gui

#pragma once
// The labelled help button: a hand cursor and "_HELP" on its text; its users listen to its clicks.
#include "platform/display/Sprite.hpp"

namespace brast::gui {

class AGUIHelpBtn : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "AGUIHelpBtn";
    explicit AGUIHelpBtn(const char* symbol = SYMBOL);
};

}  // namespace brast::gui

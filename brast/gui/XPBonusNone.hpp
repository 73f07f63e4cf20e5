#pragma once
// The choice without an XP bonus in the bonus choosers: "_NONE", deaf to the pointer.
#include "platform/display/Sprite.hpp"

namespace brast::gui {

class XPBonusNone : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "XPBonusNone";
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::XPBonusNone";

    XPBonusNone();
    ~XPBonusNone() override;
};

}  // namespace brast::gui

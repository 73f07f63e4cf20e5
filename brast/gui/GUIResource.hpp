#pragma once
// One resource counter of the HUD: its icon (mcIcon) and its value (mcValue with the field txt). It takes
// no pointer events.
#include <memory>

#include "platform/display/Sprite.hpp"

namespace brast::gui {

class GUIResource : public platform::Sprite {
  public:
    static constexpr const char* SYMBOL = "GUIResource";
    static constexpr const char* CLASS_NAME = "com.quorl.brast.gui::GUIResource";

    GUIResource();
    ~GUIResource() override;

    std::shared_ptr<platform::DisplayObject> mcIcon() const;
    std::shared_ptr<platform::DisplayObject> mcValue() const;
};

}  // namespace brast::gui

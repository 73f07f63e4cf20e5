#pragma once
// The tutorial popup of the tip layout: a picture, a title, a text and the no-tips check box; the picture is
// named under the tutorial package (or given ready).
#include "brast/gui/PopupTuto.hpp"

namespace brast::gui {

class PopupTutoTip : public PopupTuto {
  public:
    static constexpr const char* SYMBOL = "PopupTutoTip";

    explicit PopupTutoTip(const std::string& pictureName);
    explicit PopupTutoTip(std::shared_ptr<platform::DisplayObject> picture);
    ~PopupTutoTip() override;
};

}  // namespace brast::gui

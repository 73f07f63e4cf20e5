#pragma once
// The tutorial popup of the hint layout: a picture, a title and a text; the picture is named under the
// tutorial package (or given ready).
#include "brast/gui/PopupTuto.hpp"

namespace brast::gui {

class PopupTutoHint : public PopupTuto {
  public:
    static constexpr const char* SYMBOL = "PopupTutoHint";

    explicit PopupTutoHint(const std::string& pictureName);
    explicit PopupTutoHint(std::shared_ptr<platform::DisplayObject> picture);
    ~PopupTutoHint() override;
};

}  // namespace brast::gui

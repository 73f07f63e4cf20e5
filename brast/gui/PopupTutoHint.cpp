/*
 * Binds the hint layout to the shared tutorial popup, passing on either a picture name or an
 * object.
 */
#include "brast/gui/PopupTutoHint.hpp"

namespace brast::gui {

PopupTutoHint::PopupTutoHint(const std::string& pictureName) : PopupTuto(SYMBOL, pictureName) {}

PopupTutoHint::PopupTutoHint(std::shared_ptr<platform::DisplayObject> picture)
    : PopupTuto(SYMBOL, std::nullopt, std::move(picture)) {}

PopupTutoHint::~PopupTutoHint() = default;

}  // namespace brast::gui

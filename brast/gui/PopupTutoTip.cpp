/*
 * Binds the tip layout to the shared tutorial popup, passing on either a picture name or an
 * object.
 */
#include "brast/gui/PopupTutoTip.hpp"

namespace brast::gui {

PopupTutoTip::PopupTutoTip(const std::string& pictureName) : PopupTuto(SYMBOL, pictureName) {}

PopupTutoTip::PopupTutoTip(std::shared_ptr<platform::DisplayObject> picture)
    : PopupTuto(SYMBOL, std::nullopt, std::move(picture)) {}

PopupTutoTip::~PopupTutoTip() = default;

}  // namespace brast::gui

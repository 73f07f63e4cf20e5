/*
 * Sets the wood opening sound on the popup base, whatever the layout.
 */
#include "brast/gui/PopupWood.hpp"

namespace brast::gui {

PopupWood::PopupWood(const std::string& symbol) : APopup(symbol) {
    createSound = std::string("_popup_wood");
}

PopupWood::~PopupWood() = default;

}  // namespace brast::gui

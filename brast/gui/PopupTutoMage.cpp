/*
 * Opens the Mage layout without naming a picture, keeping its placeholder.
 */
#include "brast/gui/PopupTutoMage.hpp"

namespace brast::gui {

PopupTutoMage::PopupTutoMage() : PopupTuto(SYMBOL, std::nullopt) {}

PopupTutoMage::~PopupTutoMage() = default;

}  // namespace brast::gui

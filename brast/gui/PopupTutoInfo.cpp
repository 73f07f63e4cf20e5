/*
 * Opens the info layout without naming a picture, keeping its placeholder.
 */
#include "brast/gui/PopupTutoInfo.hpp"

namespace brast::gui {

PopupTutoInfo::PopupTutoInfo() : PopupTuto(SYMBOL, std::nullopt) {}

PopupTutoInfo::~PopupTutoInfo() = default;

}  // namespace brast::gui

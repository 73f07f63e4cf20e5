/*
 * Opens the Footman layout without naming a picture, keeping its placeholder.
 */
#include "brast/gui/PopupTutoFootman.hpp"

namespace brast::gui {

PopupTutoFootman::PopupTutoFootman() : PopupTuto(SYMBOL, std::nullopt) {}

PopupTutoFootman::~PopupTutoFootman() = default;

}  // namespace brast::gui

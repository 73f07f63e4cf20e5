/*
 * Opens the Archer layout without naming a picture, keeping its placeholder.
 */
#include "brast/gui/PopupTutoArcher.hpp"

namespace brast::gui {

PopupTutoArcher::PopupTutoArcher() : PopupTuto(SYMBOL, std::nullopt) {}

PopupTutoArcher::~PopupTutoArcher() = default;

}  // namespace brast::gui

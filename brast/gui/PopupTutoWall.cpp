/*
 * Opens the wall layout without naming a picture, keeping its placeholder.
 */
#include "brast/gui/PopupTutoWall.hpp"

namespace brast::gui {

PopupTutoWall::PopupTutoWall() : PopupTuto(SYMBOL, std::nullopt) {}

PopupTutoWall::~PopupTutoWall() = default;

}  // namespace brast::gui

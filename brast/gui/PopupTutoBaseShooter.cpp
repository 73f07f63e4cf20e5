/*
 * Opens the base shooter layout without naming a picture, keeping its placeholder.
 */
#include "brast/gui/PopupTutoBaseShooter.hpp"

namespace brast::gui {

PopupTutoBaseShooter::PopupTutoBaseShooter() : PopupTuto(SYMBOL, std::nullopt) {}

PopupTutoBaseShooter::~PopupTutoBaseShooter() = default;

}  // namespace brast::gui

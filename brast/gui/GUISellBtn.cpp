/*
 * Only hands its own art symbol to the tower menu button base.
 */
#include "brast/gui/GUISellBtn.hpp"

namespace brast::gui {

GUISellBtn::GUISellBtn() : GUITowerMenuBtn(SYMBOL) {}

}  // namespace brast::gui

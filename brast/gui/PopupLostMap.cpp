/*
 * Builds the lost-map popup and removes its buttons ahead of init: Yes during a match, both when
 * none are wanted.
 */
#include "brast/gui/PopupLostMap.hpp"

namespace brast::gui {

PopupLostMap::PopupLostMap(bool matchInPlay) {
    if (matchInPlay) destroyYesNo(true, false);
}

std::shared_ptr<PopupLostMap> PopupLostMap::create(bool withButtons, bool matchInPlay) {
    auto popup = std::make_shared<PopupLostMap>(matchInPlay);
    if (!withButtons) popup->destroyYesNo();
    return popup;
}

}  // namespace brast::gui

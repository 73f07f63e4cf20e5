/*
 * Builds button-less notices; the buttons are removed before init opens the popup.
 */
#include "brast/gui/PopupYesNo.hpp"

namespace brast::gui {

std::shared_ptr<PopupYesNo> PopupYesNo::notice(const std::string& text, Callback callback) {
    auto p = create();
    p->destroyYesNo();
    p->init(text, std::move(callback));
    return p;
}

}  // namespace brast::gui

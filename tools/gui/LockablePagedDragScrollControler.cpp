/*
 * Puts `locked` in front of the paged scroller's press, release and frame handlers.
 */
#include "tools/gui/LockablePagedDragScrollControler.hpp"

namespace tools::gui {

void LockablePagedDragScrollControler::onPress(platform::MouseEvent& event) {
    // Recorded even while locked, so a release that follows unlocking still counts as having had
    // its press.
    pressedOnce = true;
    if (!locked) PagedDragScrollControler::onPress(event);
}

void LockablePagedDragScrollControler::onRelease(platform::MouseEvent& event) {
    if (!locked && pressedOnce) PagedDragScrollControler::onRelease(event);
}

void LockablePagedDragScrollControler::onEnterFrame() {
    if (locked) {
        stopScrolling();
        return;
    }
    PagedDragScrollControler::onEnterFrame();
}

}  // namespace tools::gui

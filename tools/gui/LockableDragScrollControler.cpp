/*
 * Consults `locked` on each press and frame, so locking in mid-drag takes effect at the next
 * onEnterFrame().
 */
#include "tools/gui/LockableDragScrollControler.hpp"

namespace tools::gui {

void LockableDragScrollControler::onPress(platform::MouseEvent& event) {
    if (locked) return;
    DragScrollControler::onPress(event);
}

void LockableDragScrollControler::onEnterFrame() {
    if (locked) {
        stopScrolling();
        return;
    }
    DragScrollControler::onEnterFrame();
}

}  // namespace tools::gui

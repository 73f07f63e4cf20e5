#pragma once

#include "tools/gui/PagedDragScrollControler.hpp"

namespace tools::gui {

/// A paged scroller with a lock, which also ignores releases until it has seen its first press (such as
/// the release of the tap that opened the screen). While locked it neither starts drags nor snaps.
class LockablePagedDragScrollControler : public PagedDragScrollControler {
  public:
    using PagedDragScrollControler::PagedDragScrollControler;

    void onPress(platform::MouseEvent& event) override;
    void onRelease(platform::MouseEvent& event) override;
    void onEnterFrame() override;

    bool locked = false;
    bool pressedOnce = false;
};

}  // namespace tools::gui

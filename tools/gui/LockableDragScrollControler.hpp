#pragma once

#include "tools/gui/DragScrollControler.hpp"

namespace tools::gui {

/// A drag scroller with a lock: while locked it ignores presses and only ends drags (no drag, no glide,
/// no indicator update). Releases still reach the release callback.
class LockableDragScrollControler : public DragScrollControler {
  public:
    using DragScrollControler::DragScrollControler;

    void onPress(platform::MouseEvent& event) override;
    void onEnterFrame() override;

    bool locked = false;
};

}  // namespace tools::gui

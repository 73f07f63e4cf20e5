#pragma once
// The pointer gestures of the build and spell button tests: the stage point over a map cell, the centre
// of a display object on the stage, and a drag from a button to a point followed by one frame.
#include "brast/game/AGameContent.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/sprites/SpritesLayer.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Stage.hpp"
#include "platform/geom/Point.hpp"
#include "platform/input/PointerDriver.hpp"

namespace bar_pointer {

// A stage point in the middle of a map cell (a dragged ghost stands on the cell under the pointer).
inline platform::Point cellPoint(const brast::game::AGameContent& game, int column, int row) {
    return game.spritesLayer()->localToGlobal(
        {(column + 0.5) * brast::lvld::AMapContainer::layout().cellWidth,
         (row + 0.5) * brast::lvld::AMapContainer::layout().cellHeight});
}

inline platform::Point centreOf(const platform::DisplayObject& o) {
    const auto b = o.getBounds(o.stage());
    return {b.x + b.width / 2, b.y + b.height / 2};
}

// Press on the object's centre, move to `to` in `steps` frames, release there, one more frame.
inline void drag(platform::PointerDriver& driver, const platform::DisplayObject& from, platform::Point to,
                 int steps = 6) {
    driver.drag(centreOf(from), to, steps, 1);
    driver.frames(1);
}

inline void tapAt(platform::PointerDriver& driver, platform::Point p) {
    driver.click(p.x, p.y);
    driver.frames(1);
}

}  // namespace bar_pointer

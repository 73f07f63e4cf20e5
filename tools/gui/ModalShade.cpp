/*
 * Draws one filled rectangle at construction and slips it beneath an object in the display list.
 * create() is the usual way in: it builds the shade first and inserts it afterwards, because
 * insertUnder() needs sharedFromThis(), which works only once a shared_ptr owns the shade.
 */
#include "tools/gui/ModalShade.hpp"

#include <cmath>
#include <stdexcept>

#include "platform/display/Stage.hpp"
#include "tools/Tools.hpp"

namespace tools::gui {

ModalShade::ModalShade(const platform::DisplayObject& below, std::uint32_t colour, double alpha,
                       std::optional<platform::Rectangle> rect) {
    auto& g = graphics();
    g.beginFill(colour, alpha);
    if (rect) {
        g.drawRect(rect->x, rect->y, rect->width, rect->height);
    } else {
        const platform::DisplayObjectContainer* parent = below.parent();
        const platform::Stage* stage = below.stage();
        // With a given rect the constructor doesn't look at the parent or stage at all.
        if (!parent || !stage) throw std::invalid_argument("ModalShade: the object must be on the stage");
        const platform::Point origin = parent->globalToLocal(platform::Point(0, 0));
        double sx = 1, sy = 1;
        for (const platform::DisplayObject* p = parent; p; p = p->parent()) {
            sx *= p->scaleX();
            sy *= p->scaleY();
        }
        // The size is divided by the product of the parents' scales, since drawing happens in
        // local units: on an 800 wide stage at scale 0.5 the width is 820 / 0.5 = 1640.
        g.drawRect(std::floor(origin.x) - 10, std::floor(origin.y) - 10, (stage->stageWidth() + 20) / sx,
                   (stage->stageHeight() + 20) / sy);
    }
    g.endFill();
}

std::shared_ptr<ModalShade> ModalShade::create(const std::shared_ptr<platform::DisplayObject>& below,
                                               std::uint32_t colour, double alpha,
                                               std::optional<platform::Rectangle> rect) {
    if (!below || !below->parent()) throw std::invalid_argument("ModalShade: the object needs a parent");
    auto shade = std::make_shared<ModalShade>(*below, colour, alpha, rect);
    shade->insertUnder(below);
    return shade;
}

void ModalShade::insertUnder(const std::shared_ptr<platform::DisplayObject>& below) {
    platform::DisplayObjectContainer* parent = below->parent();
    const int index = parent->getChildIndex(below);
    // Inserting at index 3 pushes the object from 3 to 4, directly above the shade.
    parent->addChildAt(std::static_pointer_cast<platform::DisplayObject>(sharedFromThis()), index);
}

void ModalShade::destroy() {
    Tools::destroyDO(sharedFromThis());
}

}  // namespace tools::gui

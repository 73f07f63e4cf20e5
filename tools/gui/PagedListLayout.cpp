/*
 * Fills columns from top to bottom and, when a new column would leave the panel, starts a new page
 * further right. The first overflow fixes both the page width and the number of items per page,
 * and later pages reuse that count. Only then is the scroller given its page width, margin and
 * callback and activated, since activation counts the pages and reports the current one.
 */
#include "tools/gui/PagedListLayout.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/events/MouseEvent.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/query/RasterBitmap.hpp"
#include "utils/Rounding.hpp"

namespace tools::gui {

using utils::Rounding;

void PagedListLayout::layOut(PagedDragScrollControler& scroller, platform::DisplayObjectContainer& panel,
                             const std::vector<std::shared_ptr<platform::Sprite>>& items,
                             const platform::Listener& clickHandler,
                             PagedDragScrollControler::PageCallBack pageCallBack, bool rasterise, double left,
                             double top, double columnGap, double rowGap, const std::string& listenerGroup,
                             double pageGap) {
    auto content = panel.getChildByNameAs<platform::DisplayObjectContainer>("mcContent");
    auto viewArea = panel.getChildByName("mcViewArea");
    if (!content || !viewArea)
        throw std::invalid_argument("PagedListLayout::layOut the panel needs mcContent and mcViewArea");
    layOut(scroller, panel, *content, *viewArea, items, clickHandler, std::move(pageCallBack), rasterise,
           left, top, columnGap, rowGap, listenerGroup, pageGap);
}

void PagedListLayout::layOut(PagedDragScrollControler& scroller, platform::DisplayObjectContainer& panel,
                             platform::DisplayObjectContainer& content, platform::DisplayObject& viewArea,
                             const std::vector<std::shared_ptr<platform::Sprite>>& items,
                             const platform::Listener& clickHandler,
                             PagedDragScrollControler::PageCallBack pageCallBack, bool rasterise, double left,
                             double top, double columnGap, double rowGap, const std::string& listenerGroup,
                             double pageGap) {
    scroller.pressTarget = std::static_pointer_cast<platform::DisplayObjectContainer>(panel.sharedFromThis());

    double rightmost = -1;
    double pageShift = 0;
    long perPage = -1;
    platform::Rectangle firstPage;
    std::shared_ptr<platform::Sprite> first, previous;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        content.addChild(item);
        // Without a handler the items get neither button mode nor a listener; with one, all
        // listeners go under `listenerGroup`, through which they can be taken off together.
        if (clickHandler) {
            item->setButtonMode(true);
            ListenerMgr::gI().addListener(item, platform::MouseEvent::CLICK, clickHandler, listenerGroup);
        }
        if (i == 0) {
            item->setX(Rounding::round(left));
            item->setY(Rounding::round(top));
            first = item;
        } else {
            item->setX(Rounding::round(previous->x()));
            item->setY(Rounding::round(previous->getBounds(&panel).bottom() + rowGap));
            // Starts a column when the item's lower edge passes the limit: in a panel 400 high
            // with top 5 the limit is 394, so an item 50 high at y 350 moves on.
            if (item->y() + item->height() > panel.height() - 1 - top) {
                item->setX(Rounding::round(rightmost + columnGap));
                item->setY(Rounding::round(top));
                // Restarts the measurement, so that `rightmost` covers only the new column.
                rightmost = -1;
                if (perPage == -1) {
                    if (item->x() + item->width() >
                        panel.width() - 1 - (scroller.marginRight + scroller.marginLeft) - left) {
                        item->setX(item->x() + pageGap);
                        // The distance between the first items of two neighbouring pages, page gap
                        // included, becomes the page width.
                        pageShift = item->x() - first->x();
                        perPage = static_cast<long>(i);
                        // Taken out for a moment so that firstPage measures only the items before
                        // it; later items have not been added yet.
                        content.removeChild(item);
                        firstPage = content.getBounds(&panel);
                        content.addChild(item);
                    }
                } else if (static_cast<long>(i) % perPage == 0) {
                    item->setX(item->x() + pageGap);
                }
            }
        }
        rightmost = std::max(rightmost, Rounding::round(item->getBounds(&panel).right()));
        previous = item;
    }
    // If everything fits on one page, pageShift stays 0 and the scroller keeps its page width and
    // margin. Otherwise the first page is centred: a view 800 wide with items ending at 740 gets a
    // margin of 30.
    if (pageShift > 0) {
        scroller.pageWidth = static_cast<int>(pageShift);
        scroller.setMarginX(Rounding::roundInt((viewArea.width() - firstPage.right()) / 2));
    }
    scroller.pageCallBack = std::move(pageCallBack);
    scroller.activate();
    if (rasterise) {
        for (const auto& item : items)
            if (item->numChildren() > 1) query::RasterBitmap::flatten(*item, true, true);
    }
    viewArea.setVisible(false);
}

}  // namespace tools::gui

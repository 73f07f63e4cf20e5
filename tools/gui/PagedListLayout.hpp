#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"
#include "tools/gui/PagedDragScrollControler.hpp"

namespace tools::gui {

/// Places item sprites in columns inside a panel, breaks the columns into pages of the panel's width and
/// sets up a paged scroller for them. The panel has two named children: "mcContent", the container of
/// the items that scroll, and "mcViewArea", the visible area (the page frame). `scroller` is a paged
/// controller over mcContent with mcViewArea as mask, not yet activated.
class PagedListLayout {
  public:
    PagedListLayout() = delete;

    static void layOut(PagedDragScrollControler& scroller, platform::DisplayObjectContainer& panel,
                       const std::vector<std::shared_ptr<platform::Sprite>>& items,
                       const platform::Listener& clickHandler = nullptr,
                       PagedDragScrollControler::PageCallBack pageCallBack = nullptr, bool rasterise = true,
                       double left = 0, double top = 5, double columnGap = 20, double rowGap = 15,
                       const std::string& listenerGroup = "positioner", double pageGap = 200);
    // The same with the container of the items and the visible area given (panels whose parts have
    // other names).
    static void layOut(PagedDragScrollControler& scroller, platform::DisplayObjectContainer& panel,
                       platform::DisplayObjectContainer& content, platform::DisplayObject& viewArea,
                       const std::vector<std::shared_ptr<platform::Sprite>>& items,
                       const platform::Listener& clickHandler = nullptr,
                       PagedDragScrollControler::PageCallBack pageCallBack = nullptr, bool rasterise = true,
                       double left = 0, double top = 5, double columnGap = 20, double rowGap = 15,
                       const std::string& listenerGroup = "positioner", double pageGap = 200);
};

}  // namespace tools::gui

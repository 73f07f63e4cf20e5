#pragma once

#include <functional>
#include <optional>

#include "tools/gui/DragScrollControler.hpp"

namespace tools::gui {

/// A drag scroller without glide whose content comes to rest on a grid of pages: after a drag it moves,
/// at a capped speed per frame, to the nearest page or to the next one in the direction of a quick swipe,
/// and reports the page it rests on. Page k of an axis lies at offsetPage + maxPos − k × page size.
class PagedDragScrollControler : public DragScrollControler {
  public:
    /// (page x, page y, last page x, last page y)
    using PageCallBack = platform::Callback<void(int, int, int, int)>;

    PagedDragScrollControler(std::shared_ptr<platform::DisplayObjectContainer> target,
                             std::shared_ptr<platform::DisplayObject> mask,
                             std::shared_ptr<platform::DisplayObject> bg = nullptr,
                             std::optional<std::string> listenerGroup = std::nullopt,
                             bool activateNow = true);

    void activate(bool resetPosition = true) override;
    void onMinPosChanged() override;
    virtual void computePageCounts();
    void onMaxPosChanged() override;
    void onEnterFrame() override;
    virtual void goToPage(int pageX, int pageY);
    virtual void reportPage();
    void destroy() override;

    int offsetPageX = 0, offsetPageY = 0;
    int pageWidth = 1, pageHeight = 1;
    int lastPageX = -1, lastPageY = -1;
    int snapSpeed = 60;
    double snapThresholdX = 8;
    double snapThresholdY = 8;
    bool flingMode = false;
    double flingFactor = 10;
    double flingMaxSpeedFactor = 3;
    bool snapped = false;
    std::optional<platform::Point> snapGoal;
    PageCallBack pageCallBack;
    platform::Callback<void()> onStartScrollCallBack;
    platform::Callback<void()> onMoveCallBack;

  private:
    double snapGoalOnAxis(double rel, double spd, double threshold, int page, int lastPage) const;
};

}  // namespace tools::gui

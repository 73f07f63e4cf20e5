#pragma once
// A list of lines under a mask, dragged up and down with inertia by its background. The art gives the
// lines container `mcLines` (its `mcLine0`, and `mcLine1` where the spacing matters, mark the places
// of the first lines and are taken away: the code makes its own lines), the mask `mcMask`, the
// background `mcBg`, an optional waiting note `placeholder` and an optional `expandToggle`: each tap on
// it makes the list taller upwards, up to the top its screen gives (`expandTop`), its bottom staying
// put, and the next tap gives it back its own height and place.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Sprite.hpp"
#include "platform/events/Listener.hpp"

namespace tools::gui {
class DragScrollControler;
}

namespace brast::gui::chat {

class AChatLines : public platform::Sprite {
  public:
    static constexpr double INERTIA = 0.96;

    explicit AChatLines(const std::string& symbol, bool pinToBottom);
    ~AChatLines() override;

    // Builds the scroller (once the list is on the stage; again after a change of the mask).
    void setupScroll();
    virtual void destroy();

    const std::shared_ptr<platform::DisplayObjectContainer>& lines() const { return lines_; }
    const std::shared_ptr<platform::DisplayObject>& mask() const { return mask_; }
    bool hasPlaceholder() const { return placeholder_ != nullptr; }
    // The lines container's two rest positions: the last line at the mask's bottom, the first at its top.
    double endY() const;
    double startY() const;
    bool atEnd() const;
    const std::string& group() const { return group_; }

    // Where the expanded list's top may go, in its parent's space (none: it does not expand).
    std::function<std::optional<double>()> expandTop;
    // The expand toggle's tap.
    void toggleExpanded();
    bool expanded() const { return expanded_; }
    const std::shared_ptr<platform::DisplayObject>& expandToggle() const { return expandToggle_; }

  protected:
    void removePlaceholder();
    // After a change of the lines: the scroll range again; with `toEnd` the list shows its end.
    void refreshRange(bool toEnd);
    virtual double contentBottom() const = 0;
    double firstLineY() const { return firstLineY_; }
    double spacing() const { return spacing_; }
    int bottomMargin = 0;

  private:
    std::shared_ptr<platform::DisplayObjectContainer> lines_;
    std::shared_ptr<platform::DisplayObject> mask_, bg_, placeholder_, expandToggle_;
    std::shared_ptr<tools::gui::DragScrollControler> scroller_;
    std::string group_;
    double firstLineY_ = 0, spacing_ = 0;
    double linesStartY_ = 0;
    bool pinToBottom_;
    // The editor's place and heights, given back when the list collapses.
    bool expanded_ = false;
    double editorY_ = 0, editorMaskHeight_ = 0, editorBgHeight_ = 0;
    platform::Listener onExpand_;
};

}  // namespace brast::gui::chat

/*
 * Scrolls a column of lines inside a mask by moving the lines container between two y positions,
 * worked out from the mask and the content height a subclass reports. The constructor measures the
 * art, setupScroll builds the drag scroller, and refreshRange sets its bounds again when the lines
 * change. Expanding alters the mask's height and so runs setupScroll again. The scroller and the
 * toggle's listener share one group name, which destroy clears.
 */
#include "brast/gui/chat/AChatLines.hpp"

#include <algorithm>
#include <cmath>

#include "brast/gui/GUITools.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "tools/gui/DragScrollControler.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui::chat {

namespace {
// Numbers the lists so that two made from the same symbol get different groups, such as "X#1" and
// "X#2", and destroying one leaves the other's listeners alone.
int nextSerial() {
    static int serial = 0;
    return ++serial;
}
}  // namespace

AChatLines::AChatLines(const std::string& symbol, bool pinToBottom)
    : group_(symbol + "#" + std::to_string(nextSerial())), pinToBottom_(pinToBottom) {
    GUITools::populate(*this, symbol);
    lines_ = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcLines");
    mask_ = GUITools::child(*this, "mcMask");
    bg_ = GUITools::child(*this, "mcBg");
    placeholder_ = GUITools::child(*this, "placeholder");
    if (placeholder_) tools::Tools::disableMouseTree(*placeholder_);
    if (lines_) {
        linesStartY_ = lines_->y();
        // The marks are measured before the loop below removes them; with either one missing the
        // spacing is 0.
        auto first = GUITools::child(*lines_, "mcLine0");
        auto second = GUITools::child(*lines_, "mcLine1");
        firstLineY_ = first ? first->y() : 0;
        spacing_ = first && second ? utils::Rounding::round(second->y() - first->y()) : 0;
        // The editor's lines only mark the places; the list makes its own.
        while (lines_->numChildren() > 0) lines_->removeChildAt(0);
        lines_->setMouseChildren(false);
        if (mask_) lines_->setMask(mask_);
    }
    if (mask_) tools::Tools::disableMouseTree(*mask_);
    expandToggle_ = GUITools::child(*this, "expandToggle");
    if (auto toggle = std::dynamic_pointer_cast<platform::Sprite>(expandToggle_)) {
        toggle->setButtonMode(true);
        toggle->setMouseChildren(false);
    }
}

AChatLines::~AChatLines() = default;

double AChatLines::startY() const {
    return mask_ ? mask_->y() - firstLineY_ : linesStartY_;
}

// With the mask at y 10 and 200 high, the content's bottom at 300 and no margin, this gives 10 +
// 200 - 300 = -90: the container moves up until its last line meets the mask's bottom.
double AChatLines::endY() const {
    if (!mask_) return linesStartY_;
    return utils::Rounding::round(mask_->y() + mask_->height() - contentBottom() - bottomMargin);
}

// A smaller y shows later lines, so the end is the lower bound, taken with one pixel of slack.
bool AChatLines::atEnd() const {
    if (!lines_) return true;
    const double lo = std::min(endY(), startY());
    return lines_->y() <= lo + 1;
}

void AChatLines::setupScroll() {
    if (expandToggle_ && !onExpand_) {
        // The list holds this listener itself, so a strong pointer in it would keep the list alive
        // for good.
        std::weak_ptr<AChatLines> me = std::static_pointer_cast<AChatLines>(sharedFromThis());
        onExpand_ = platform::makeListener([me](platform::Event&) {
            if (auto list = me.lock()) list->toggleExpanded();
        });
        tools::ListenerMgr::gI().addListenerReplace(expandToggle_, platform::MouseEvent::CLICK, onExpand_,
                                                    group_);
    }
    if (!lines_ || !mask_) return;
    if (scroller_) scroller_->destroy();
    scroller_ = std::make_shared<tools::gui::DragScrollControler>(lines_, mask_, bg_, group_, false, true);
    scroller_->pressTarget = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(bg_);
    if (!scroller_->pressTarget)
        scroller_->pressTarget = std::static_pointer_cast<platform::DisplayObjectContainer>(sharedFromThis());
    scroller_->friction = INERTIA;
    scroller_->setMarginX(0);
    scroller_->marginTop = scroller_->marginBottom = 0;
    scroller_->lockX = true;
    // The threshold follows the design width and is rounded up: a width of 1024 gives 10.
    scroller_->dragThreshold =
        static_cast<int>(std::ceil(20.0 * tools::system::ScreenInfo::designWidth / 2048.0));
    // The new scroller gets its bounds before it is activated; a list pinned to the bottom also
    // jumps to its end here.
    refreshRange(pinToBottom_);
    scroller_->activate(false);
}

void AChatLines::refreshRange(bool toEnd) {
    if (!lines_) return;
    double end = endY(), start = startY();
    // Short content rests at the bottom (talk zone) or at the top (player list).
    if (end > start) end = start = pinToBottom_ ? end : start;
    if (toEnd) lines_->setY(end);
    if (scroller_) {
        scroller_->minPos = platform::Point(lines_->x(), end);
        scroller_->maxPos = platform::Point(lines_->x(), start);
        scroller_->lockX = true;
        scroller_->lockY = end == start;
        scroller_->clampPosition(false);
    } else {
        // std::clamp needs end <= start, which the adjustment above ensures.
        lines_->setY(std::clamp(lines_->y(), end, start));
    }
}

void AChatLines::toggleExpanded() {
    if (!mask_) return;
    if (expanded_) {
        expanded_ = false;
        setY(editorY_);
        mask_->setHeight(editorMaskHeight_);
        if (bg_) bg_->setHeight(editorBgHeight_);
    } else {
        const auto top = expandTop ? expandTop() : std::nullopt;
        // How far the mask's top may rise, whole pixels.
        const double grow = top ? std::floor(y() + mask_->y() - *top) : 0;
        if (grow <= 0) return;
        expanded_ = true;
        editorY_ = y();
        editorMaskHeight_ = mask_->height();
        editorBgHeight_ = bg_ ? bg_->height() : 0;
        // With the list at y 100, its mask at 10 and the top at 30.5, grow is 79: the list moves
        // to 21 and the mask gains 79, so the bottom edge stays put.
        setY(y() - grow);
        mask_->setHeight(editorMaskHeight_ + grow);
        if (bg_) bg_->setHeight(editorBgHeight_ + grow);
    }
    setupScroll();
}

void AChatLines::removePlaceholder() {
    if (!placeholder_) return;
    GUITools::destroyChild(placeholder_);
    placeholder_.reset();
}

void AChatLines::destroy() {
    if (scroller_) scroller_->destroy();
    scroller_.reset();
    tools::ListenerMgr::gI().destroyGroup(group_);
    // Leaving the parent comes last, since that may drop the last reference to the list.
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace brast::gui::chat

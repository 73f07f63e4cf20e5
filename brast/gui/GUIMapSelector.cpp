#include "brast/gui/GUIMapSelector.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "i18n/I18n.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "platform/display/InteractiveObject.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Stage.hpp"
#include "tools/Assert.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/TextTools.hpp"
#include "tools/Tools.hpp"
#include "tools/gui/PagedListLayout.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

using platform::DisplayObject;
using tools::system::ScreenInfo;
using utils::Rounding;

namespace {

// Room between two thumbnails, in reference pixels of the 2048-wide layout.
constexpr double kColumnGap = 20;
constexpr double kPageGap = 60;

int frameOf(const std::string& id) {
    int n = 0;
    const auto r = std::from_chars(id.data(), id.data() + id.size(), n);
    return r.ec == std::errc() && r.ptr == id.data() + id.size() ? n : -1;
}

}  // namespace

GUIMapSelector::GUIMapSelector() {
    GUITools::populate(*this, SYMBOL);
    tools::Tools::stopTree(*this);
    if (auto tap = GUITools::child(*this, "mcTapArea")) tools::Tools::disableMouseTree(*tap);
}

GUIMapSelector::~GUIMapSelector() {
    if (scroller_) scroller_->destroy();
}

void GUIMapSelector::setPlayActive(DisplayObject& button, bool active) {
    button.setAlpha(active ? 1 : DIMMED_ALPHA);
    if (auto* io = dynamic_cast<platform::InteractiveObject*>(&button)) io->setMouseEnabled(active);
}

bool GUIMapSelector::isPlayActive(const DisplayObject& button) {
    const auto* io = dynamic_cast<const platform::InteractiveObject*>(&button);
    return button.alpha() == 1 && (!io || io->mouseEnabled());
}

void GUIMapSelector::init(std::shared_ptr<DisplayObject> playButton, std::vector<Entry> entries,
                          int startNumber, bool showIds) {
    if (isFilled()) return;
    playButton_ = std::move(playButton);
    entries_ = std::move(entries);
    // 1. The tap area, in stage coordinates.
    if (auto tap = GUITools::child(*this, "mcTapArea")) {
        if (stage()) tapArea_ = tap->getBounds(stage());
        GUITools::destroyChild(tap);
    }
    auto strip = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcStrip");
    auto mask = GUITools::child(*this, "mcScrollMask");
    if (!strip || !mask) {
        tools::Assert::raise("GUIMapSelector::init the art has no mcStrip or mcScrollMask", 1);
        return;
    }
    // 2. One thumbnail per entry, of the template's symbol.
    std::string symbol;
    if (auto templ = GUITools::child(*strip, std::string(THUMB_PREFIX) + "1")) {
        symbol = platform::getQualifiedClassName(*templ);
        GUITools::destroyChild(templ);
    }
    if (symbol.empty() || !platform::AssetLibrary::gI().hasSymbol(symbol)) {
        tools::Assert::raise("GUIMapSelector::init the strip has no template thumbnail", 1);
        return;
    }
    if (playButton_) setPlayActive(*playButton_, false);
    // 3. Name or id, picture, lock; then each is flattened by the layout.
    int lastUnlocked = -1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const auto& entry = entries_[i];
        auto thumb = std::dynamic_pointer_cast<platform::Sprite>(platform::AssetLibrary::gI().create(symbol));
        if (!thumb) continue;
        tools::TextTools::applyGameFont(*thumb);
        if (auto tf = GUITools::txt(GUITools::child(*thumb, "mcLabel"))) {
            tf->setText(showIds ? entry.id : entry.name);
            tools::TextTools::fitWidth(tf.get());
        }
        if (auto gfx = GUITools::childAs<platform::MovieClip>(*thumb, "mcMapGfx")) {
            const int frame = frameOf(entry.id);
            gfx->gotoAndStop(frame >= 1 && frame <= gfx->totalFrames() ? frame : 1);
        }
        thumb->setName(std::string(THUMB_PREFIX) + entry.id);
        if (entry.unlocked) {
            GUITools::destroyChild(GUITools::child(*thumb, "mcLock"));
            lastUnlocked = static_cast<int>(i);
        }
        GUITools::destroyChild(GUITools::child(*thumb, "mcNote"));
        thumbs_.push_back(thumb);
    }
    if (thumbs_.empty()) {
        GUITools::destroyChild(mask);
        return;
    }
    // 4. The scroller over the strip, its window as wide as a thumbnail.
    // (As high as one too: the strip then has a single row of pages, at rest at y 0.)
    mask->setWidth(thumbs_.front()->width());
    mask->setHeight(thumbs_.front()->height());
    const double s = ScreenInfo::designWidth / 2048.0;
    const int cell = lvld::AMapContainer::screenCellWidth();
    scroller_ = std::make_shared<tools::gui::LockablePagedDragScrollControler>(strip, mask, nullptr,
                                                                               std::string(TAG), false);
    scroller_->marginLeft = scroller_->marginRight = scroller_->marginTop = scroller_->marginBottom = 0;
    // A page is one thumbnail high: the outlines' overhang never reads as a second row.
    scroller_->pageHeight = std::max(1, Rounding::roundInt(thumbs_.front()->height()));
    scroller_->dragThreshold = static_cast<int>(std::ceil(20 * s));
    scroller_->snapSpeed = 20 * cell;
    // Accelerated snapping (the step, plus a fifth of the distance beyond it, at most eight steps a
    // frame), always to the next page only: a swipe turns one page.
    scroller_->flingMode = true;
    scroller_->flingFactor = 0;
    scroller_->flingMaxSpeedFactor = 8;
    std::weak_ptr<GUIMapSelector> w = std::static_pointer_cast<GUIMapSelector>(sharedFromThis());
    scroller_->onStartScrollCallBack = [w] {
        if (auto p = w.lock()) p->onScrollStart();
    };
    scroller_->onReleaseCallBack = [w](platform::MouseEvent&) {
        if (auto p = w.lock()) p->onRelease();
    };
    // 5. The start page, inside the list.
    int start = startNumber == -1 ? lastUnlocked : startNumber - 1;
    start = std::clamp(start, 0, static_cast<int>(thumbs_.size()) - 1);
    // 6. One thumbnail per page in a single row.
    tools::gui::PagedListLayout::layOut(
        *scroller_, *this, *strip, *mask, thumbs_, nullptr,
        [w](int px, int py, int, int) {
            if (auto p = w.lock()) p->onPageChanged(px, py);
        },
        true, 0, 0, Rounding::round(kColumnGap * s), 0, TAG, Rounding::round(kPageGap * s));
    scroller_->goToPage(start, 0);
    GUITools::destroyChild(mask);
}

void GUIMapSelector::onScrollStart() {
    if (playButton_) setPlayActive(*playButton_, false);
}

void GUIMapSelector::onPageChanged(int pageX, int pageY) {
    if (pageY != 0)
        tools::Assert::raise("GUIMapSelector::onPageChanged the strip has a single row of pages", 1);
    if (pageX < 0 || pageX >= static_cast<int>(thumbs_.size())) return;
    selectedIndex_ = pageX;
    selectedThumb_ = thumbs_[static_cast<std::size_t>(pageX)];
    if (entries_[static_cast<std::size_t>(pageX)].unlocked && playButton_) setPlayActive(*playButton_, true);
}

void GUIMapSelector::onRelease() {
    // Play may leave the menu, which destroys the strip and its scroller: both stay alive until this returns.
    const auto keep = sharedFromThis();
    const platform::Stage* st = stage();
    if (!st || !playButton_ || !tapArea_.contains(st->pointerX(), st->pointerY())) return;
    if (isPlayActive(*playButton_)) {
        if (onPlay) onPlay();
        return;
    }
    // A tap (not a drag) on a map that rests locked in the middle: the player is told why.
    if (scroller_ && scroller_->snapped && !scroller_->hasDragged && !scroller_->movedInDrag &&
        selectedIndex_ >= 0 && !entries_[static_cast<std::size_t>(selectedIndex_)].unlocked)
        PopupYesNo::notice(i18n::I18n::tr("_MAP_LOCKED", "Win the map before this one to play it."));
}

void GUIMapSelector::destroy() {
    if (scroller_) {
        scroller_->destroy();
        scroller_.reset();
    }
    tools::ListenerMgr::gI().destroyGroup(TAG);
    thumbs_.clear();
    entries_.clear();
    selectedIndex_ = -1;
    selectedThumb_.reset();
    playButton_.reset();
    onPlay = nullptr;
}

}  // namespace brast::gui

/*
 * Draws a display object into a bitmap once and refreshes the pixels later: when setText brings a
 * different text, when redraw is called, or on the field's change events while watching. The
 * constructor changes the glows before its first drawing and starts watching last. destroy drops
 * the clip, field and bitmap, after which setText and redraw return at once.
 */
#include "tools/CachedTextClip.hpp"

#include "platform/display/GlowFilter.hpp"
#include "platform/events/Event.hpp"
#include "tools/BitmapTools.hpp"
#include "tools/ListenerMgr.hpp"

namespace tools {

CachedTextClip::CachedTextClip(std::shared_ptr<platform::DisplayObject> clip,
                               std::shared_ptr<platform::TextField> tf, bool strengthenGlow, bool watchField)
    : clip_(std::move(clip)), tf_(std::move(tf)) {
    // The listener holds this object by a raw pointer: watch(false) in destroy() and the destructor
    // removes it before this object goes.
    onChange_ = platform::makeListener([this](platform::Event&) { redraw(); });
    if (strengthenGlow && clip_) {
        platform::FilterList filters = clip_->filters();
        for (auto& f : filters)
            if (auto* g = std::get_if<platform::GlowFilter>(&f)) {
                g->strength *= 2;
                g->blurX *= 0.7;
                g->blurY *= 0.7;
            }
        clip_->setFilters(filters);
    }
    redraw();
    if (watchField) watch(true);
}

CachedTextClip::~CachedTextClip() {
    watch(false);
}

void CachedTextClip::watch(bool on) {
    // Removing first, whatever the new state, keeps a repeated watch(true) from registering the
    // listener twice.
    if (watching_ && tf_) ListenerMgr::gI().removeListener(tf_, platform::Event::CHANGE, onChange_, TAG);
    watching_ = false;
    if (on && tf_) watching_ = ListenerMgr::gI().addListener(tf_, platform::Event::CHANGE, onChange_, TAG);
}

void CachedTextClip::setText(const std::string& text) {
    if (!tf_ || tf_->text() == text) return;
    tf_->setText(text);
    redraw();
}

void CachedTextClip::redraw() {
    if (!clip_) return;
    ++drawCount_;
    if (!bmp_) {
        bmp_ = BitmapTools::toBitmap(clip_);
        return;
    }
    // Swaps only the pixels, so bmp_ stays the same object; the old ones are disposed after the
    // bitmap has let go of them.
    auto old = bmp_->bitmapData();
    bmp_->setBitmapData(BitmapTools::drawDO(*clip_));
    if (old) old->dispose();
}

void CachedTextClip::destroy() {
    watch(false);
    if (bmp_ && bmp_->bitmapData()) bmp_->bitmapData()->dispose();
    clip_.reset();
    tf_.reset();
    bmp_.reset();
}

}  // namespace tools

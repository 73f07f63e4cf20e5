/*
 * Clips a fill to a share of its width and writes that share as a percentage. The constructor
 * measures the full size once, and update scales from that stored size, so successive calls do not
 * add up.
 */
#include "brast/gui/GUIProgressBar.hpp"

#include "brast/gui/GUITools.hpp"
#include "platform/geom/Rectangle.hpp"
#include "tools/Tools.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

using utils::Rounding;

GUIProgressBar::GUIProgressBar(const char* symbol) {
    GUITools::populate(*this, symbol);
    tools::Tools::disableMouseTree(*this);
    if (auto fill = GUITools::child(*this, "mcFill")) {
        // Measured in the fill's own coordinates, the space in which its scroll rectangle is
        // given.
        const auto b = fill->getBounds(fill.get());
        fullWidth_ = Rounding::round(b.right());
        fullHeight_ = Rounding::round(b.bottom());
        fill->setScrollRect(platform::Rectangle{0, 0, fullWidth_, fullHeight_});
    }
}

GUIProgressBar::~GUIProgressBar() = default;

std::shared_ptr<tools::CachedTextClip> GUIProgressBar::cacheText(
    const std::shared_ptr<platform::DisplayObject>& clip) {
    auto tf = GUITools::txt(clip);
    if (!tf) return nullptr;
    return std::make_shared<tools::CachedTextClip>(clip, tf);
}

// With a full width of 200, a fraction of 0.37 gives a clip 74 wide and "37%"; 1.2 gives 240 and
// "120%".
void GUIProgressBar::update(double fraction) {
    if (auto fill = GUITools::child(*this, "mcFill"))
        fill->setScrollRect(platform::Rectangle{0, 0, Rounding::round(fullWidth_ * fraction), fullHeight_});
    // The percentage is drawn as a bitmap from its first use on.
    if (!percent_) percent_ = cacheText(GUITools::child(*this, "mcPercent"));
    if (percent_) percent_->setText(std::to_string(Rounding::roundInt(fraction * 100)) + "%");
}

void GUIProgressBar::destroy() {
    if (percent_) {
        percent_->destroy();
        percent_.reset();
    }
    tools::Tools::destroyDO(std::static_pointer_cast<platform::DisplayObject>(sharedFromThis()));
}

}  // namespace brast::gui

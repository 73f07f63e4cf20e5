/*
 * Builds a notice with a translated text, plays its clip once and takes it off its parent at the
 * end; create is the way to make one, as the player needs a shared pointer to the notice.
 */
#include "brast/gui/GUIAdBannerInfo.hpp"

#include "brast/gui/GUITools.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "tools/BitmapTools.hpp"
#include "tools/Tools.hpp"

namespace brast::gui {

GUIAdBannerInfo::GUIAdBannerInfo() {
    GUITools::populate(*this, SYMBOL);
    auto info = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcInfo");
    if (auto tf = info ? GUITools::txt(GUITools::child(*info, "mcText")) : nullptr)
        tf->setText(i18n::I18n::tr("_INFO_CLOSE_ADBANNER", "Tap the cross to close the banner"));
    // Flattened only after the text is set, so that the picture contains it.
    if (info) tools::BitmapTools::flattenContainer(*info);
}

GUIAdBannerInfo::~GUIAdBannerInfo() = default;

std::shared_ptr<GUIAdBannerInfo> GUIAdBannerInfo::create() {
    auto info = std::make_shared<GUIAdBannerInfo>();
    info->player_ = templates::PlayOnceClip::create(info, info, 1);
    return info;
}

void GUIAdBannerInfo::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace brast::gui

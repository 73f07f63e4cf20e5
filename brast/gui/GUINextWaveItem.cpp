/*
 * Draws one line of the next wave's list: init() picks the icon's state from the monster kind and
 * writes the count beside it. The state switcher works on the icon container, so the two are made
 * and released together.
 */
#include "brast/gui/GUINextWaveItem.hpp"

#include "brast/gui/GUITools.hpp"
#include "platform/text/TextField.hpp"
#include "tools/state/StateSwitcher.hpp"

namespace brast::gui {

GUINextWaveItem::GUINextWaveItem() {
    setName("GUINextWaveItem");
    GUITools::populate(*this, SYMBOL);
    icons_ = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcIcons");
    text_ = GUITools::child(*this, "mcText");
    // Clicks target the line itself, not its icon or text.
    setMouseChildren(false);
}

GUINextWaveItem::~GUINextWaveItem() {
    if (switcher_) switcher_->destroy();
}

std::shared_ptr<platform::TextField> GUINextWaveItem::field() const {
    return GUITools::txt(text_);
}

std::string GUINextWaveItem::iconName() const {
    return icon_;
}

void GUINextWaveItem::init(const std::string& kind, int count, int total, bool withTotal) {
    if (icons_ && !switcher_) switcher_ = std::make_unique<tools::state::StateSwitcher>(icons_, 0);
    icon_.clear();
    if (switcher_) {
        const std::string state = "mc" + kind;
        // A kind the art has no state for shows no icon, and iconName() stays empty; the count is
        // written all the same.
        if (switcher_->contains(state) && switcher_->setState(state)) {
            icon_ = state;
        } else {
            switcher_->clearState();
        }
    }
    std::string shown = "x " + std::to_string(count);
    if (withTotal) shown += "/" + std::to_string(total);
    if (auto tf = field()) tf->setText(shown);
}

// The switcher goes before the container it works on. A later init() then sets only the text.
void GUINextWaveItem::removeIcon() {
    if (switcher_) {
        switcher_->destroy();
        switcher_.reset();
    }
    if (icons_ && icons_->parent()) icons_->parent()->removeChild(icons_.get());
    icons_.reset();
    icon_.clear();
}

void GUINextWaveItem::destroy() {
    removeIcon();
    // The parent may hold the last reference, so the caller must keep its own during this call.
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace brast::gui

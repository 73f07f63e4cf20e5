/*
 * Keeps the ticked state solely in the visibility of the "mcTick" child, which selected() reads
 * and setSelected() writes. init() sets the first state and subscribes the click, after which each
 * click runs onClick() until destroy() unsubscribes it.
 */
#include "tools/gui/ASimpleCheckBox.hpp"

#include "platform/events/MouseEvent.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"

namespace tools::gui {

ASimpleCheckBox::ASimpleCheckBox() {
    setButtonMode(true);
}

ASimpleCheckBox::~ASimpleCheckBox() = default;

void ASimpleCheckBox::prepare() {
    setButtonMode(true);
    if (auto hit = getChildByName("mcHitArea")) hit->setAlpha(0);
}

void ASimpleCheckBox::init(bool isSelected, std::function<void(bool)> callback) {
    prepare();
    setSelected(isSelected);
    callback_ = std::move(callback);
    // The listener is made once and reused, so a repeated init() changes the state and callback
    // but keeps the same click handler.
    if (!click_) {
        // Bound weakly: the box may go while a click is being delivered.
        const std::weak_ptr<platform::DisplayObject> weak = sharedFromThis();
        click_ = platform::makeListener([weak](platform::Event&) {
            if (auto self = std::static_pointer_cast<ASimpleCheckBox>(weak.lock())) self->onClick();
        });
    }
    ListenerMgr::gI().addListenerReplace(this, platform::MouseEvent::CLICK, click_, GROUP);
}

void ASimpleCheckBox::onClick() {
    // The tick changes before the callback runs, so selected() already gives the new state there.
    // Without "mcTick" the state reads as false and each click reports true.
    const bool now = !selected();
    setSelected(now);
    if (callback_) callback_(now);
}

bool ASimpleCheckBox::selected() const {
    const auto tick = getChildByName("mcTick");
    return tick && tick->visible();
}

void ASimpleCheckBox::setSelected(bool on) {
    if (auto tick = getChildByName("mcTick")) tick->setVisible(on);
}

void ASimpleCheckBox::destroy() {
    if (click_) ListenerMgr::gI().removeListener(this, platform::MouseEvent::CLICK, click_, GROUP);
    callback_ = nullptr;
    Tools::destroyDO(sharedFromThis());
}

}  // namespace tools::gui

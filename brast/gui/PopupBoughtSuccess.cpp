/*
 * Shows a purchase notice without Yes and No buttons and announces its closing on the global event
 * bus. Callers open it through show and can find an open one through gI.
 */
#include "brast/gui/PopupBoughtSuccess.hpp"

#include "platform/events/Event.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/system/ScreenInfo.hpp"

namespace brast::gui {

PopupBoughtSuccess::PopupBoughtSuccess() : APopup(SYMBOL) {
    createSound = std::string("_bought_success");
    destroyYesNo();
}

PopupBoughtSuccess::~PopupBoughtSuccess() = default;

std::shared_ptr<PopupBoughtSuccess> PopupBoughtSuccess::show(const std::optional<std::string>& text,
                                                             const std::string& title) {
    auto p = std::make_shared<PopupBoughtSuccess>();
    p->init(text.value_or(std::string()), nullptr, nullptr, title);
    return p;
}

// Searches from the last child down, so the topmost open notice wins; without a root the loop does
// not run.
std::shared_ptr<PopupBoughtSuccess> PopupBoughtSuccess::gI() {
    auto root = tools::system::ScreenInfo::root.lock();
    for (int i = root ? root->numChildren() - 1 : -1; i >= 0; --i)
        if (auto p = std::dynamic_pointer_cast<PopupBoughtSuccess>(root->getChildAt(i)); p && p->isOpen())
            return p;
    return nullptr;
}

// The state is read before the base call changes it, so a repeated destroy sends no second event.
void PopupBoughtSuccess::destroy() {
    const bool wasDestroyed = isDestroyed();
    APopup::destroy();
    if (!wasDestroyed) tools::GlobalEventBus::gI()->dispatchEvent(platform::Event(CLOSED));
}

}  // namespace brast::gui

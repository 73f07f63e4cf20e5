/*
 * Opens and closes the chest panel from taps on the chest's button. init() wires the tap, onTap()
 * builds the panel as a child or tears it down, and panel_ being set is the whole record of
 * whether it is open. destroy() takes back both and clears initialised_, so init() can be called
 * again afterwards.
 */
#include "brast/gui/GUIChest.hpp"

#include "brast/gui/BuyOutOfShopMgr.hpp"
#include "brast/gui/GUIChestItems.hpp"
#include "brast/gui/GUITools.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/Assert.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"

namespace brast::gui {

GUIChest::GUIChest() {
    GUITools::populate(*this, SYMBOL);
}

GUIChest::~GUIChest() = default;

std::shared_ptr<platform::DisplayObject> GUIChest::button() const {
    return GUITools::child(*this, "mcButton");
}

void GUIChest::init() {
    if (initialised_) return;
    initialised_ = true;
    if (auto closed = GUITools::child(*this, "closed")) tools::Tools::disableMouseTree(*closed);
    auto btn = std::dynamic_pointer_cast<platform::Sprite>(button());
    if (!btn) return;
    btn->setButtonMode(true);
    btn->setUseHandCursor(true);
    btn->setMouseChildren(false);
    // The listener is kept in onTap_, so a shared pointer in it would make the chest keep itself
    // alive. sharedFromThis() also requires the chest to be held by a shared_ptr already.
    std::weak_ptr<GUIChest> self = std::static_pointer_cast<GUIChest>(sharedFromThis());
    onTap_ = platform::makeListener([self](platform::Event&) {
        if (auto me = self.lock()) me->onTap();
    });
    tools::ListenerMgr::gI().addListener(btn, platform::MouseEvent::CLICK, onTap_, TAG);
}

void GUIChest::onTap() {
    if (panel_) {
        panel_->destroy();
        panel_.reset();
    } else {
        panel_ = std::make_shared<GUIChestItems>();
        panel_->setName("opened");
        // Above the bar, its middle over the chest.
        panel_->setX(PANEL_X);
        panel_->setY(PANEL_Y);
        addChild(panel_);
        panel_->init(true, BuyOutOfShopMgr::currentPlayer());
    }
    GUITools::playSound("_chestopen");
}

void GUIChest::destroy() {
    // Removal needs the same onTap_ object that was registered, so it comes before the reset.
    if (onTap_)
        if (auto btn = button())
            tools::ListenerMgr::gI().removeListener(btn, platform::MouseEvent::CLICK, onTap_, TAG);
    onTap_ = nullptr;
    if (panel_) {
        panel_->destroy();
        panel_.reset();
    }
    initialised_ = false;
}

}  // namespace brast::gui

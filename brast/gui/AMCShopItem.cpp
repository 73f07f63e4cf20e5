/*
 * Wires one shop item: the constructor fills it from an art symbol, init ties it to an entry and a
 * shop, and a click on its button reaches the virtual onClickBuy. init may run again with another
 * entry, even after destroy, because it clears the destroyed flag and replaces the listener. The
 * item must already be owned by a shared pointer when init runs.
 */
#include "brast/gui/AMCShopItem.hpp"

#include "brast/gui/GUITools.hpp"
#include "brast/gui/ShopMgr.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/InteractiveObject.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/text/TextField.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/TextTools.hpp"
#include "tools/Tools.hpp"

namespace brast::gui {

AMCShopItem::AMCShopItem(std::string_view symbol) {
    GUITools::populate(*this, symbol);
}

AMCShopItem::~AMCShopItem() = default;

std::shared_ptr<platform::DisplayObject> AMCShopItem::button() const {
    return GUITools::child(*this, BUTTON);
}

// A path that leads to no text field is skipped, so kinds whose art lacks a label can share the
// call.
void AMCShopItem::setText(std::string_view path, const std::string& text, bool fit) const {
    auto tf = GUITools::txt(GUITools::child(*this, path));
    if (!tf) return;
    tf->setText(text);
    if (fit) tools::TextTools::fitWidth(tf.get());
}

void AMCShopItem::init(std::shared_ptr<ShopPurchaseInfo> entry, ShopMgr* shop) {
    entry_ = std::move(entry);
    shop_ = shop;
    destroyed_ = false;
    // Only the button's background is hit.
    tools::Tools::disableMouseTree(*this);
    // Reopens the path from the item through the button to mcBg; this has to follow the shut-off
    // of the whole tree, which would undo it.
    setMouseEnabled(true);
    setMouseChildren(true);
    setButtonMode(true);
    setUseHandCursor(true);
    auto btn = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(button());
    if (!btn) return;
    btn->setMouseEnabled(true);
    btn->setMouseChildren(true);
    if (auto bg = std::dynamic_pointer_cast<platform::InteractiveObject>(GUITools::child(*btn, "mcBg")))
        bg->setMouseEnabled(true);
    auto& lm = tools::ListenerMgr::gI();
    // Needs the old listener, so it runs before onClick_ is replaced; otherwise a second init
    // would make one click buy twice.
    if (onClick_) lm.removeListener(btn, platform::MouseEvent::CLICK, onClick_, ShopMgr::TAG);
    // Weak, because the item itself keeps the listener and a shared pointer would form a cycle.
    std::weak_ptr<AMCShopItem> self = std::static_pointer_cast<AMCShopItem>(sharedFromThis());
    onClick_ = platform::makeListener([self](platform::Event&) {
        if (auto me = self.lock(); me && !me->destroyed_) me->onClickBuy();
    });
    lm.addListener(btn, platform::MouseEvent::CLICK, onClick_, ShopMgr::TAG);
}

void AMCShopItem::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (onClick_)
        if (auto btn = button())
            tools::ListenerMgr::gI().removeListener(btn, platform::MouseEvent::CLICK, onClick_, ShopMgr::TAG);
    onClick_ = nullptr;
    entry_.reset();
    shop_ = nullptr;
}

}  // namespace brast::gui

/*
 * Shows one consumable with its count and turns taps into calls to the panel. init() binds the
 * player and, if asked, the tap listener; onTap() then picks the use or the empty callback by the
 * player's current count. refresh() compares that count with the text on the clip, which serves as
 * the record of what was last drawn. destroy() undoes the listeners and drops the callbacks and
 * the player.
 */
#include "brast/gui/AChestItem.hpp"

#include "brast/game/HumanPlayer.hpp"
#include "brast/gui/BuyOutOfShopMgr.hpp"
#include "brast/gui/GUITools.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/events/Event.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/text/TextField.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"

namespace brast::gui {

namespace {
constexpr const char* TAG = "AChestItem";
}

AChestItem::AChestItem(const std::string& symbol) {
    GUITools::populate(*this, symbol);
    tools::Tools::stopTree(*this);
}

AChestItem::~AChestItem() = default;

std::shared_ptr<platform::DisplayObject> AChestItem::tapTarget() const {
    return GUITools::child(*this, "mcInner.mcButton");
}

void AChestItem::init(game::HumanPlayer* player, bool clickable, ClickCallback onUse, EmptyCallback onEmpty) {
    player_ = player;
    const std::string n = name();
    // The clip must have its name before init(): "mcGold" gives "Gold". A name of two characters
    // or fewer is kept whole.
    itemName_ = n.size() > 2 ? n.substr(2) : n;
    if (auto anim = GUITools::childAs<platform::MovieClip>(*this, "mcInner.mcUseAnim")) anim->gotoAndStop(1);
    // Frames count from 1, so index 0 shows frame 1; max() sends a negative index to frame 1 as
    // well.
    if (auto icon = GUITools::childAs<platform::MovieClip>(*this, "mcInner.mcIcon"))
        icon->gotoAndStop(std::max(1, BuyOutOfShopMgr::chestItemIndex(itemName_) + 1));
    redraws_ = 0;
    // An empty text makes shownCount() return -1, so the refresh() below draws even a count of 0.
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcInner.mcText"))) tf->setText("");
    refresh();
    // The mouse is switched off for the whole tree, then back on only along the path from the item
    // through mcInner to the button. A display-only item returns with it off.
    tools::Tools::disableMouseTree(*this);
    if (!clickable) return;
    onUse_ = std::move(onUse);
    onEmpty_ = std::move(onEmpty);
    auto target = std::dynamic_pointer_cast<platform::Sprite>(tapTarget());
    if (!target) return;
    setMouseEnabled(true);
    setMouseChildren(true);
    if (auto inner =
            std::dynamic_pointer_cast<platform::DisplayObjectContainer>(GUITools::child(*this, "mcInner"))) {
        inner->setMouseEnabled(true);
        inner->setMouseChildren(true);
    }
    target->setMouseEnabled(true);
    target->setButtonMode(true);
    target->setUseHandCursor(true);
    // The item stores this listener, so a strong pointer inside it would keep the item alive for
    // ever.
    std::weak_ptr<AChestItem> self = std::static_pointer_cast<AChestItem>(sharedFromThis());
    onTap_ = platform::makeListener([self](platform::Event&) {
        if (auto me = self.lock()) me->onTap();
    });
    tools::ListenerMgr::gI().addListener(target, platform::MouseEvent::CLICK, onTap_, TAG);
}

int AChestItem::getCount() const {
    return player_ ? static_cast<int>(player_->getCItemQty(itemName_)) : 0;
}

int AChestItem::shownCount() const {
    auto tf = GUITools::txt(GUITools::child(*this, "mcInner.mcText"));
    // -1 means that no number is shown, which differs from a shown 0.
    if (!tf || tf->text().empty()) return -1;
    try {
        return std::stoi(tf->text());
    } catch (const std::exception&) {
        return -1;
    }
}

void AChestItem::refresh() {
    const int count = getCount();
    // Without a text field shownCount() stays at -1, so a count of 0 or more is then redrawn on
    // each call.
    if (count == shownCount()) return;
    if (auto tf = GUITools::txt(GUITools::child(*this, "mcInner.mcText"))) tf->setText(std::to_string(count));
    emptyLook_ = count == 0;
    // With factor 0.2 and offset 40, a channel of 255 becomes 91 and one of 0 becomes 40: dark
    // grey, low in contrast.
    setColorTransform(emptyLook_ ? platform::ColorTransform(EMPTY_FACTOR, EMPTY_FACTOR, EMPTY_FACTOR, 1,
                                                            EMPTY_OFFSET, EMPTY_OFFSET, EMPTY_OFFSET, 0)
                                 : platform::ColorTransform());
    ++redraws_;
}

void AChestItem::onTap() {
    if (getCount() > 0) {
        // When the panel answers false, the item was not used: the count and the animation stay as
        // they are.
        if (!onUse_ || !onUse_(itemName_)) return;
        refresh();
        auto anim = GUITools::childAs<platform::MovieClip>(*this, "mcInner.mcUseAnim");
        if (!anim || anim->totalFrames() < 2) return;
        anim->play();
        std::weak_ptr<AChestItem> self = std::static_pointer_cast<AChestItem>(sharedFromThis());
        auto& lm = tools::ListenerMgr::gI();
        // A second tap during the animation replaces the frame listener, so two never run at once.
        if (onAnim_) lm.removeListener(this, platform::Event::ENTER_FRAME, onAnim_, TAG);
        onAnim_ = platform::makeListener([self](platform::Event&) {
            if (auto me = self.lock()) me->onUseAnimFrame();
        });
        lm.addListener(this, platform::Event::ENTER_FRAME, onAnim_, TAG);
    } else if (onEmpty_) {
        onEmpty_(itemName_);
    }
}

void AChestItem::onUseAnimFrame() {
    auto anim = GUITools::childAs<platform::MovieClip>(*this, "mcInner.mcUseAnim");
    // The animation loops; being on frame 1 again marks its end. Until then the listener stays.
    if (anim && anim->currentFrame() != 1) return;
    if (anim) anim->gotoAndStop(1);
    tools::ListenerMgr::gI().removeListener(this, platform::Event::ENTER_FRAME, onAnim_, TAG);
    onAnim_ = nullptr;
}

void AChestItem::destroy() {
    auto& lm = tools::ListenerMgr::gI();
    // Removal needs the same target and listener as in init(), so it comes before the pointers are
    // cleared.
    if (onTap_)
        if (auto t = tapTarget()) lm.removeListener(t, platform::MouseEvent::CLICK, onTap_, TAG);
    if (onAnim_) lm.removeListener(this, platform::Event::ENTER_FRAME, onAnim_, TAG);
    onTap_ = onAnim_ = nullptr;
    onUse_ = nullptr;
    onEmpty_ = nullptr;
    // From here on getCount() returns 0 and no longer touches the player.
    player_ = nullptr;
}

}  // namespace brast::gui

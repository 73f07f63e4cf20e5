/*
 * Ties one AttackMonsterType to the clips of a row and turns taps into changes of the popup's
 * attack. init comes first and needs the row to be held by a shared_ptr already, because it calls
 * shared_from_this. A tap compares the data with the texts on show, changes the attack, settles
 * the gold through the popup, rewrites its own figures and then calls refreshRows, since the gold
 * left decides which buttons stay enabled. Data and popup are plain pointers that the row does not
 * own; destroy clears them.
 */
#include "brast/gui/GUIMultiAttackRow.hpp"

#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupMultiAttack.hpp"
#include "brast/multiplayer/AttackData.hpp"
#include "brast/multiplayer/AttackMonsterType.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/InteractiveObject.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/text/TextField.hpp"
#include "tools/Assert.hpp"
#include "tools/ListenerMgr.hpp"

namespace brast::gui {

namespace {

const platform::ColorTransform CT_NORMAL{};
const platform::ColorTransform CT_DISABLED{0.8, 0.8, 0.8, 0.35};
// The zero multipliers wipe the field's own colour and the red offset of 255 replaces it; the
// alpha multiplier of 1 leaves transparency alone.
const platform::ColorTransform CT_RED{0, 0, 0, 1, 255, 0, 0, 0};

// A number per row keeps the group names apart, so destroying one row's listeners leaves those of
// the other rows in place.
int nextRowSerial() {
    static int serial = 0;  // names listener groups only
    return ++serial;
}

void write(const std::shared_ptr<platform::DisplayObject>& clip, const std::string& text) {
    if (auto tf = GUITools::txt(GUITools::child(*clip, "mcText"))) {
        tf->setText(text);
        tf->setMouseEnabled(false);
    }
}

// The empty answer for a missing clip or field never equals a std::to_string figure, so the taps
// that compare against it refuse.
std::string read(const std::shared_ptr<platform::DisplayObject>& clip) {
    if (!clip) return "";
    auto tf = GUITools::txt(GUITools::child(*clip, "mcText"));
    return tf ? tf->text() : "";
}

}  // namespace

GUIMultiAttackRow::GUIMultiAttackRow() {
    GUITools::populate(*this, SYMBOL);
}

void GUIMultiAttackRow::init(multiplayer::AttackMonsterType& data, PopupMultiAttack& popup) {
    data_ = &data;
    popup_ = &popup;
    group_ = "GUIMultiAttackRow#" + std::to_string(nextRowSerial());
    // 1. The kind's picture takes the placeholder's place.
    auto rep = GUITools::child(*this, "mcMonsterRep");
    // The popup may have no picture for the kind; the placeholder is removed all the same, after
    // its position has been copied to the picture if there is one.
    picture_ = popup.takePicture(data.name);
    if (picture_) {
        if (rep) {
            picture_->setX(rep->x());
            picture_->setY(rep->y());
        }
        picture_->setVisible(true);
        addChild(picture_);
    }
    if (rep) GUITools::destroyChild(rep);
    // Any of these clips may be null when the art lacks it, so every later use tests its pointer
    // first.
    price_ = GUITools::child(*this, "mcPrice");
    qty_ = GUITools::child(*this, "mcQty");
    unlock_ = GUITools::child(*this, "mcUnlock");
    plus_ = qty_ ? GUITools::child(*qty_, "btnPlus") : nullptr;
    minus_ = qty_ ? GUITools::child(*qty_, "btnMinus") : nullptr;
    unlockBtn_ = unlock_ ? GUITools::child(*unlock_, "btn") : nullptr;
    if (auto* b = unlockBtn_ ? unlockBtn_->asButton() : nullptr)
        GUITools::labelButton(*b, i18n::I18n::tr("_MULTI_MATCH_UNLOCK", "Unlock"));
    // 2.
    showPrice();
    showQty();
    // 3.
    usable_ = !data.flying || popup.flyingAllowed();
    // The listeners are members of the row, so a strong pointer captured in them would make the
    // row keep itself alive.
    std::weak_ptr<platform::EventDispatcher> weak = shared_from_this();
    auto bind = [weak](bool (GUIMultiAttackRow::*tap)()) {
        return platform::makeListener([weak, tap](platform::Event&) {
            if (auto self = std::dynamic_pointer_cast<GUIMultiAttackRow>(weak.lock())) ((*self).*tap)();
        });
    };
    onPlus_ = bind(&GUIMultiAttackRow::tapPlus);
    onMinus_ = bind(&GUIMultiAttackRow::tapMinus);
    onUnlock_ = bind(&GUIMultiAttackRow::tapUnlock);
    // 4.
    if (data.unlocked) {
        // With the clip and both pointers gone, updateEnabled writes no unlock price and tapUnlock
        // refuses.
        if (unlock_) GUITools::destroyChild(unlock_);
        unlock_.reset();
        unlockBtn_.reset();
        if (usable_) listenQty();
    } else {
        // The quantity stays hidden while the kind is locked, and its buttons get their listeners
        // only in tapUnlock, so they are bound once on either path.
        if (qty_) qty_->setVisible(false);
        if (usable_ && unlockBtn_)
            tools::ListenerMgr::gI().addListener(unlockBtn_, platform::MouseEvent::CLICK, onUnlock_, group_);
    }
    // 5.
    updateEnabled();
    // This comes after updateEnabled and shuts the whole row, whatever the gold would allow for
    // single buttons.
    if (!usable_) {
        setMouseChildren(false);
        setMouseEnabled(false);
        setAlpha(DISABLED_ALPHA);
    }
}

void GUIMultiAttackRow::listenQty() {
    auto& lm = tools::ListenerMgr::gI();
    if (plus_) lm.addListener(plus_, platform::MouseEvent::CLICK, onPlus_, group_);
    if (minus_) lm.addListener(minus_, platform::MouseEvent::CLICK, onMinus_, group_);
}

void GUIMultiAttackRow::showPrice() {
    if (price_ && data_) write(price_, std::to_string(data_->currentUnitPrice()));
}

void GUIMultiAttackRow::showQty() {
    if (!qty_ || !data_) return;
    write(qty_, std::to_string(data_->qty));
    if (auto tf = GUITools::txt(GUITools::child(*qty_, "mcText")))
        tf->setColorTransform(data_->qty > 0 ? CT_RED : CT_NORMAL);
}

std::string GUIMultiAttackRow::shownPrice() const {
    return read(price_);
}
std::string GUIMultiAttackRow::shownQty() const {
    return read(qty_);
}
std::string GUIMultiAttackRow::shownUnlock() const {
    return read(unlock_);
}

// Takes null, so callers need not test their clips. Children are switched as well as the object,
// because a container's nested buttons would otherwise still take clicks.
void GUIMultiAttackRow::enable(const std::shared_ptr<platform::DisplayObject>& o, bool on) {
    if (!o) return;
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(o.get())) c->setMouseChildren(on);
    if (auto* i = dynamic_cast<platform::InteractiveObject*>(o.get())) i->setMouseEnabled(on);
    o->setColorTransform(on ? CT_NORMAL : CT_DISABLED);
}

void GUIMultiAttackRow::updateEnabled() {
    if (!data_ || !popup_) return;
    const int g = popup_->gold();
    if (unlock_) write(unlock_, std::to_string(data_->unlockPrice));
    if (data_->unlocked) {
        enable(picture_, true);
        enable(price_, true);
        // With 50 gold and a unit price of 60 plus is greyed; at exactly 60 gold it is enabled.
        enable(plus_, g >= data_->currentUnitPrice());
    } else {
        enable(picture_, false);
        enable(price_, false);
        enable(unlock_, g >= data_->unlockPrice);
    }
    // Free units cannot be taken off: with a freeCount of 2, a shown 2 greys minus and a shown 3
    // enables it. The empty test comes first because std::stoi throws on an empty string.
    enable(minus_, shownQty() != "" && std::stoi(shownQty()) > data_->freeCount);
}

bool GUIMultiAttackRow::tapPlus() {
    if (!data_ || !popup_ || !usable_ || !data_->unlocked) return false;
    // The price is read before addOne, as the next unit may cost something else once this one is
    // counted; the player pays the price that was on show.
    const int p = data_->currentUnitPrice();
    if (popup_->gold() < p || shownPrice() != std::to_string(p)) {
        tools::Assert::raise("GUIMultiAttackRow::tapPlus refused for " + data_->name, 3);
        return false;
    }
    if (shownQty() != std::to_string(data_->qty)) {
        tools::Assert::raise("GUIMultiAttackRow::tapPlus quantity shown differs for " + data_->name, 2);
        return false;
    }
    popup_->attack().addOne(*data_);
    showQty();
    popup_->pay(p, true);
    showPrice();
    popup_->refreshRows();
    return true;
}

bool GUIMultiAttackRow::tapMinus() {
    if (!data_ || !popup_ || !usable_ || !data_->unlocked) return false;
    if (shownPrice() != std::to_string(data_->currentUnitPrice())) {
        tools::Assert::raise("GUIMultiAttackRow::tapMinus price shown differs for " + data_->name, 3);
        return false;
    }
    if (data_->qty <= data_->freeCount || shownQty() != std::to_string(data_->qty)) {
        tools::Assert::raise("GUIMultiAttackRow::tapMinus refused for " + data_->name, 2);
        return false;
    }
    popup_->attack().removeOne(*data_);
    // Read after removeOne, so the refund is the price at the lowered count. If the units cost 10
    // and then 12, taking off the second gives back 12, passed to pay as -12.
    const int r = data_->currentUnitPrice();
    showQty();
    popup_->pay(-r, true);
    showPrice();
    popup_->refreshRows();
    return true;
}

bool GUIMultiAttackRow::tapUnlock() {
    if (!data_ || !popup_ || !usable_ || data_->unlocked || !unlock_) return false;
    const int price = data_->unlockPrice;
    if (popup_->gold() < price || shownUnlock() != std::to_string(price)) {
        tools::Assert::raise("GUIMultiAttackRow::tapUnlock refused for " + data_->name, 3);
        return false;
    }
    // The listener is removed while the button still exists; the clip and both pointers go a few
    // steps below.
    if (unlockBtn_)
        tools::ListenerMgr::gI().removeListener(unlockBtn_, platform::MouseEvent::CLICK, onUnlock_, group_);
    popup_->pay(price, false);
    popup_->attack().unlock(*data_);
    GUITools::destroyChild(unlock_);
    unlock_.reset();
    unlockBtn_.reset();
    if (qty_) qty_->setVisible(true);
    showQty();
    listenQty();
    popup_->refreshRows();
    return true;
}

// Once the pointers are null, taps return false and updateEnabled returns at once.
void GUIMultiAttackRow::destroy() {
    tools::ListenerMgr::gI().destroyGroup(group_);
    data_ = nullptr;
    popup_ = nullptr;
}

}  // namespace brast::gui

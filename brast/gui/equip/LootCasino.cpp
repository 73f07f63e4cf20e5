/*
 * Plays a LootWheel on the screen: init builds it from the kind icons and starts listening, then
 * each frame advances it and copies its cursor and rotation to the artwork. Taps launch the wheel,
 * hurry it or leave for the inventory, depending on its phase. onFrame also compares the phase
 * with the last one it handled, and on a change plays sounds, opens the choice or gives the item.
 * The item is given once, and only after that can a tap leave the screen.
 */
#include "brast/gui/equip/LootCasino.hpp"

#include "brast/equip/AEquipItem.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/equip/AItemSummary.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/events/Event.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/ListenerMgr.hpp"

#include <algorithm>
#include <cmath>

namespace brast::gui::equip {

namespace {
using brast::equip::LootWheel;
using Phase = LootWheel::Phase;

void setTxt(const std::shared_ptr<platform::DisplayObject>& clip, const std::string& text) {
    if (auto tf = GUITools::txt(clip)) tf->setText(text);
}
}  // namespace

// The object's address in the group name keeps two living screens apart, so that destroying one
// does not remove the other's listeners.
LootCasino::LootCasino()
    : AGUIScreen(SYMBOL), group_("LootCasino#" + std::to_string(reinterpret_cast<std::uintptr_t>(this))) {}

LootCasino::~LootCasino() = default;

std::shared_ptr<LootCasino> LootCasino::launch(int levelItem, Host host,
                                               std::shared_ptr<platform::DisplayObjectContainer> container) {
    auto screen = std::make_shared<LootCasino>();
    screen->open(std::move(container));
    screen->init(levelItem, std::move(host));
    return screen;
}

// Meant to run once per screen, since the icons and listeners are added to what is there. The
// screen must already be held by a shared_ptr, because sharedFromThis is used below.
void LootCasino::init(int levelItem, Host host) {
    host_ = std::move(host);
    levelItem_ = levelItem;
    // Item rolls get a generator of their own, derived from the same seed that the wheel receives.
    itemRandom_ = platform::Random::derived(host_.seed, "loot_item");
    // The kind icons, left to right.
    if (auto row = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcKindRow.mcIcons"))
        for (int i = 0; i < row->numChildren(); ++i) icons_.push_back(row->getChildAt(i));
    // The order matters beyond looks: kinds is filled in this order, so an index from the wheel's
    // cursor, or one passed to choose, points at the matching icon. Sorting has to come before the
    // kinds are read.
    std::stable_sort(icons_.begin(), icons_.end(),
                     [](const auto& a, const auto& b) { return a->x() < b->x(); });
    std::vector<std::string> kinds;
    for (const auto& icon : icons_) {
        kinds.push_back(LootWheel::kindOfIcon(icon->name()));
        if (auto h = GUITools::child(*icon, "mcHighlight")) h->setAlpha(0);
    }
    // A wheel is not built from fewer than two kinds; the six listed here take over when the
    // artwork yields none or one.
    if (kinds.size() < 2) kinds = {"Head", "Chest", "Feet", "Sword", "Bow", "Staff"};
    wheel_ = std::make_unique<LootWheel>(kinds, host_.seed);
    // Icon positions are relative to mcIcons, but the cursor lies in mcKindRow, so the container's
    // own x has to be added: a container at 20 and an icon at 35 put the cursor at 55.
    cursorOffset_ =
        GUITools::child(*this, "mcKindRow.mcIcons") ? GUITools::child(*this, "mcKindRow.mcIcons")->x() : 0;
    showCursor();
    if (auto p = GUITools::child(*this, "mcChoosePopup")) p->setVisible(false);
    if (auto s = GUITools::child(*this, "mcItemSummary")) s->setVisible(false);
    setTxt(GUITools::child(*this, "mcChoosePopup.mcTxtChoose"), i18n::I18n::tr("_CHOOSE_AN_ITEM_"));
    setTxt(GUITools::child(*this, "mcMessage"), "");
    setLaunchText(i18n::I18n::tr("_TAP_TO_LAUNCH"));

    // The listeners are stored in the screen itself, so capturing a shared pointer would form a
    // cycle that keeps it alive; the weak one is locked on each event instead.
    std::weak_ptr<LootCasino> self = std::static_pointer_cast<LootCasino>(sharedFromThis());
    auto& lm = tools::ListenerMgr::gI();
    onFrame_ = platform::makeListener([self](platform::Event&) {
        if (auto me = self.lock()) me->onFrame();
    });
    onTap_ = platform::makeListener([self](platform::Event& e) {
        auto me = self.lock();
        if (!me) return;
        // A tap on a choice button is the choice, not a tap on the screen.
        for (auto* t = dynamic_cast<platform::DisplayObject*>(e.target()); t; t = t->parent()) {
            // The event's target may be a part nested inside a button, so the walk goes up until
            // it meets a direct child of mcChooseButtons, whose name is the choice. Such a tap
            // ends here even when chooseButton turns it down.
            if (t->parent() && t->parent()->name() == "mcChooseButtons") {
                me->chooseButton(t->name());
                return;
            }
        }
        me->tap();
    });
    lm.addListener(sharedFromThis(), platform::Event::ENTER_FRAME, onFrame_, group_);
    lm.addListener(sharedFromThis(), platform::MouseEvent::CLICK, onTap_, group_);
    if (auto buttons =
            GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcChoosePopup.mcChooseButtons"))
        for (int i = 0; i < buttons->numChildren(); ++i)
            if (auto b = std::dynamic_pointer_cast<platform::Sprite>(buttons->getChildAt(i)))
                b->setButtonMode(true);
}

void LootCasino::destroy() {
    tools::ListenerMgr::gI().destroyGroup(group_);
    AGUIScreen::destroy();
}

void LootCasino::setLaunchText(const std::string& text) {
    setTxt(GUITools::child(*this, "mcLaunchText"), text);
}

bool LootCasino::choosePopupShown() const {
    auto p = GUITools::child(*this, "mcChoosePopup");
    return p && p->visible();
}

// What a tap means follows from the wheel's phase. While a choice is awaited, only the buttons
// count and a tap elsewhere does nothing.
void LootCasino::tap() {
    if (left_ || !wheel_) return;
    switch (wheel_->phase()) {
        case Phase::Waiting:
            wheel_->launch();
            setLaunchText("");
            if (host_.playSound) host_.playSound("_casino_roll_loop");
            return;
        case Phase::Cursor:
        case Phase::Wheel:
            wheel_->hurry();
            return;
        case Phase::Choosing:
            return;
        case Phase::Done:
            // The wheel can be done before onFrame has given the item, and a tap in between must
            // not leave early. left_ is set ahead of the callback, so toInventory is called at
            // most once.
            if (!shownItem_) return;
            left_ = true;
            if (auto go = host_.toInventory) go();
            return;
    }
}

// Buttons and icons are matched by equal names, and the icon's index is what the wheel takes.
// Returns false outside the choosing phase, for an unknown name, or when the wheel refuses; the
// popup then stays as it was.
bool LootCasino::chooseButton(const std::string& name) {
    if (!wheel_ || wheel_->phase() != Phase::Choosing) return false;
    for (std::size_t i = 0; i < icons_.size(); ++i)
        if (icons_[i]->name() == name) {
            if (!wheel_->choose(static_cast<int>(i))) return false;
            if (auto p = GUITools::child(*this, "mcChoosePopup")) p->setVisible(false);
            showCursor();
            return true;
        }
    return false;
}

void LootCasino::showCursor() {
    auto cursor = GUITools::child(*this, "mcKindRow.mcCursor");
    if (!cursor || icons_.empty()) return;
    // The index is held within the icons present, so a cursor of 4 with a single icon gives 0.
    // Before the wheel exists, 0 is used.
    const auto i = static_cast<std::size_t>(
        std::clamp(wheel_ ? wheel_->cursor() : 0, 0, static_cast<int>(icons_.size()) - 1));
    cursor->setX(std::round(icons_[i]->x() + cursorOffset_));
}

void LootCasino::onFrame() {
    if (!wheel_) return;
    const Phase before = wheel_->phase();
    wheel_->frame();
    const Phase now = wheel_->phase();
    // Checking the phase before the step as well redraws the cursor on the frame that leaves the
    // cursor phase, so it rests on its final icon.
    if (now == Phase::Cursor || before == Phase::Cursor) showCursor();
    if (auto inner = GUITools::child(*this, "mcWheel.mcInner")) inner->setRotation(wheel_->rotation());
    // The chosen icon's highlight fades in once the kind is known.
    if ((now == Phase::Wheel || now == Phase::Done) && !icons_.empty()) {
        if (auto h = GUITools::child(*icons_[static_cast<std::size_t>(wheel_->cursor())], "mcHighlight"))
            h->setAlpha(std::min(1.0, h->alpha() + HIGHLIGHT_STEP));
    }
    // The comparison is with the last handled phase rather than with before, because a tap or a
    // choice can change the phase between two frames and before would already hold the new one.
    // Each change is handled once.
    if (now != shownPhase_) {
        if (shownPhase_ == Phase::Cursor && host_.playSound) host_.playSound("_casino_ding");
        if (now == Phase::Choosing)
            if (auto p = GUITools::child(*this, "mcChoosePopup")) p->setVisible(true);
        if (now == Phase::Done) {
            if (host_.playSound) host_.playSound("_casino_ding");
            giveItem();
        }
        shownPhase_ = now;
    }
}

// shownItem_ guards against a second gift and also lets tap leave the screen. It is set even
// without an equipment manager; then nothing is given, but the message and the continue text still
// appear.
void LootCasino::giveItem() {
    if (shownItem_) return;
    shownItem_ = true;
    if (host_.equipment)
        given_ =
            LootWheel::giveItem(*host_.equipment, wheel_->kind(), levelItem_, wheel_->quality(), itemRandom_);
    if (auto art = GUITools::childAs<platform::DisplayObjectContainer>(*this, "mcItemSummary")) {
        art->setVisible(true);
        AItemSummary summary(art);
        if (given_.item) summary.showItem(given_.item, host_.playerLevel, true);
    }
    setTxt(GUITools::child(*this, "mcMessage"),
           i18n::I18n::tr(given_.waitsForRoom ? "_LOOT_KEPT_UNTIL_ROOM" : "_LOOT_WON_ITEM"));
    setLaunchText(CONTINUE_TEXT);
}

}  // namespace brast::gui::equip

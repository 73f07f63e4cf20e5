/*
 * Runs the equipment screen: character panels, crafting panel, bag and summary. init() gathers the
 * places in allSlots_ and gives them the same mouse listeners; taps and drags then meet in
 * onSlotTapped(), which selects a place and marks the targets, or moves onto a marked one. A drag
 * is a selection followed by a tap on the place where the icon is released. Changes go through the
 * equipment manager, after which refreshAll() rebuilds the view from it. While an icon is dragged
 * its place is empty, and itemOf() still answers for it through grabOrigin_ and grabbed_.
 */
#include "brast/gui/equip/GUIInventory.hpp"

#include <algorithm>
#include <cmath>

#include "brast/equip/AEquipChar.hpp"
#include "brast/equip/AEquipItem.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "i18n/I18n.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "tools/gui/LockableDragScrollControler.hpp"
#include "tools/gui/LockablePagedDragScrollControler.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui::equip {

using brast::equip::AEquipChar;
using brast::equip::AEquipItem;
using brast::equip::EquipSlots;
using i18n::I18n;
using Role = AIconItemEmpty::Role;

namespace {
// Used for the further bag places when the class name of the first one is not a symbol in the
// library.
constexpr const char* kBagPlaceSymbol = "com.quorl.brast.parseid.gui.InventoryBag_Slot";
// Five columns by two rows make pages of ten places.
constexpr int kBagColumns = 5;
constexpr int kBagRows = 2;
}  // namespace

GUIInventory::GUIInventory() : AGUIScreen(SYMBOL) {}

GUIInventory::~GUIInventory() = default;

std::shared_ptr<GUIInventory> GUIInventory::launch(
    brast::equip::EquipMgr& equipment, Host host,
    std::shared_ptr<platform::DisplayObjectContainer> container) {
    // The screen must be owned by a shared pointer before init() runs, because init() takes weak
    // pointers to it. open() comes first, as init() looks up children of the screen.
    auto screen = std::make_shared<GUIInventory>();
    screen->open(std::move(container));
    screen->init(equipment, std::move(host));
    return screen;
}

int GUIInventory::playerLevel() const {
    // The host's answer goes before the manager's; with neither, level 1 is taken.
    if (host_.playerLevel) return host_.playerLevel();
    return equipment_ ? equipment_->playerLevel() : 1;
}

void GUIInventory::save() {
    if (host_.saveItems) host_.saveItems();
}

void GUIInventory::init(brast::equip::EquipMgr& equipment, Host host) {
    equipment_ = &equipment;
    host_ = std::move(host);
    // Listeners hold the screen weakly and check isDestroyed(), so they neither keep it alive nor
    // act on it after destroy().
    std::weak_ptr<GUIInventory> w = std::static_pointer_cast<GUIInventory>(sharedFromThis());
    const auto listenClick = [&](const std::shared_ptr<platform::DisplayObject>& target,
                                 std::function<void(GUIInventory&)> act) {
        if (!target) return;
        auto l = platform::makeListener([w, act = std::move(act)](platform::Event&) {
            if (auto p = w.lock(); p && !p->isDestroyed()) act(*p);
        });
        // The tag puts the listener into the group that destroy() removes, and listeners_ owns it
        // until then.
        tools::ListenerMgr::gI().addListenerReplace(target, platform::MouseEvent::CLICK, l, TAG);
        listeners_.push_back(std::move(l));
    };
    // The character panels and the crafting panel of the strip.
    const std::pair<const char*, AEquipChar*> panels[] = {{"mcCharFootman", &equipment.footman()},
                                                          {"mcCharArcher", &equipment.archer()},
                                                          {"mcCharMage", &equipment.mage()}};
    for (const auto& [child, character] : panels) {
        auto art = GUITools::childAs<platform::DisplayObjectContainer>(
            *this, std::string("topBar.mcStrip.") + child);
        auto panel = std::make_unique<ACharInventory>(art, *character, SLOTS_TAG);
        for (const auto& [kind, slot] : panel->slotsByKind()) allSlots_.push_back(slot);
        // The panels are keyed by the character's own name, which charSlotsOfKind() and
        // charPanel() look up later.
        charPanels_[character->name()] = std::move(panel);
    }
    craft_ = std::make_unique<GUIInventoryCraft>(
        GUITools::childAs<platform::DisplayObjectContainer>(*this, "topBar.mcStrip.mcCraft"),
        static_cast<std::uint64_t>(platform::Runtime::getTimer()) + 1, host_.bannerHeight);
    // The crafting places join allSlots_ so that they are tapped and receive drops in the same way
    // as the others.
    for (const auto& in : craft_->inputs()) allSlots_.push_back(in);
    if (craft_->output()) allSlots_.push_back(craft_->output());
    listenClick(craft_->help(), [](GUIInventory&) {
        PopupYesNo::notice(
            I18n::tr(GUIInventoryCraft::HELP_KEY, "Combine items of one quality into one of the next."));
    });
    summary_ =
        std::make_unique<AItemSummary>(GUITools::childAs<platform::DisplayObjectContainer>(*this, "summary"));
    // The bag: the first place is in the art, the others are made like it.
    auto thumbs = GUITools::childAs<platform::DisplayObjectContainer>(*this, "bagView.mcThumbs");
    if (auto first = thumbs ? GUITools::childAs<AIconItemEmpty>(*thumbs, "mcEmpty0") : nullptr) {
        bagSlots_.push_back(first);
        std::string cls = platform::getQualifiedClassName(*first);
        // The copies are made from the class of the place in the art, so they look like it
        // whenever the library knows that class.
        if (!platform::AssetLibrary::gI().hasSymbol(cls)) cls = kBagPlaceSymbol;
        for (int i = 1; i < brast::equip::EquipMgr::BAG_CAPACITY; ++i) {
            auto place = std::dynamic_pointer_cast<AIconItemEmpty>(platform::AssetLibrary::gI().create(cls));
            // If a place cannot be made the bag simply shows fewer; refreshAll() stops at the
            // shorter of the two lists.
            if (!place) break;
            place->setName("mcEmpty" + std::to_string(i));
            thumbs->addChild(place);
            bagSlots_.push_back(place);
        }
    }
    for (std::size_t i = 0; i < bagSlots_.size(); ++i) {
        bagSlots_[i]->role = Role::Bag;
        bagSlots_[i]->container = equipment.bag().name();
        // This index is the one refreshAll() uses in the manager's list of places, and the
        // position move() writes into an item.
        bagSlots_[i]->posInBag = static_cast<int>(i);
        allSlots_.push_back(bagSlots_[i]);
    }
    for (const auto& s : allSlots_) listenSlot(s);
    // Buttons.
    auto destroyBtn = GUITools::childAs<platform::SimpleButton>(*this, "btnDestroy");
    auto closeBtn = GUITools::childAs<platform::SimpleButton>(*this, "btnClose");
    if (destroyBtn) GUITools::labelButton(*destroyBtn, I18n::tr("_EQUIP_DESTROY", "Destroy"));
    if (closeBtn) GUITools::labelButton(*closeBtn, I18n::tr("_CLOSE", "Close"));
    listenClick(destroyBtn, [](GUIInventory& s) { s.askDestroy(); });
    listenClick(closeBtn, [](GUIInventory& s) {
        // The screen is held and the host's function copied out first, so both outlive destroy()
        // even if the host lets go of the screen.
        auto keep = s.sharedFromThis();
        auto close = s.host_.close;
        s.destroy();
        if (close) close();
    });
    frameListener_ = platform::makeListener([w](platform::Event&) {
        if (auto p = w.lock(); p && !p->isDestroyed()) p->onFrame();
    });
    tools::ListenerMgr::gI().addListenerReplace(this, platform::Event::ENTER_FRAME, frameListener_, TAG);
    // The order matters: layOut() measures the first bag place before refreshAll() puts icons into
    // it, and creates the scrollers that the opening slides need.
    layOut();
    refreshAll();
    startOpeningSlides();
}

// The top bar slides in from its far end at 300 reference pixels a frame, the bag at 140; the first
// slide's end may show the first-use help.
void GUIInventory::startOpeningSlides() {
    // Scale against a reference width of 2048: a design width of 1024 gives 0.5, and an unset
    // width counts as 2048, giving 1.
    const double s =
        (tools::system::ScreenInfo::designWidth > 0 ? tools::system::ScreenInfo::designWidth : 2048) / 2048.0;
    const int cell = lvld::AMapContainer::screenCellWidth();
    std::weak_ptr<GUIInventory> w = std::static_pointer_cast<GUIInventory>(sharedFromThis());
    if (topScroller_) {
        topOpening_ = true;
        topOpenedListener_ = platform::makeListener([w](platform::Event&) {
            if (auto p = w.lock(); p && !p->isDestroyed()) p->onTopBarOpened();
        });
        // The listener is attached before the slide starts, so its end cannot be missed.
        topScroller_->addEventListener(tools::gui::DragScrollControler::ON_STARTSCROLL_END,
                                       topOpenedListener_);
        topScroller_->initScrollSpeed = 300.0 * cell / lvld::AMapContainer::REF_CELL_WIDTH;
        topScroller_->startInitScroll(true);
    }
    if (bagScroller_) {
        bagOpening_ = true;
        bagOpenedListener_ = platform::makeListener([w](platform::Event&) {
            if (auto p = w.lock(); p && !p->isDestroyed()) p->bagOpening_ = false;
        });
        bagScroller_->addEventListener(tools::gui::DragScrollControler::ON_STARTSCROLL_END,
                                       bagOpenedListener_);
        // With a scale of 0.5 the bag slides at 70 a frame.
        bagScroller_->initScrollSpeed = std::ceil(140 * s);
        bagScroller_->startInitScroll(true);
    }
}

void GUIInventory::onTopBarOpened() {
    topOpening_ = false;
    auto& shown = host_.firstHelpCount;
    // A count of 0 shows the help at any level, a count of 1 only below level 4, and from 2 on it
    // no longer comes. Without a counter from the host it is not shown.
    if (!shown || !(*shown == 0 || (*shown == 1 && playerLevel() < 4))) return;
    // The count is raised through the host's pointer, so it outlasts this screen.
    ++*shown;
    firstHelp_ = PopupYesNo::notice(I18n::tr(FIRST_HELP_KEY, FIRST_HELP_KEY));
}

// Sizes are scaled from the reference width and rounded up. A scroller exists only when its art
// does, so its users test for null.
void GUIInventory::layOut() {
    const double s =
        (tools::system::ScreenInfo::designWidth > 0 ? tools::system::ScreenInfo::designWidth : 2048) / 2048.0;
    // The strip scrolls sideways inside its view area.
    auto strip = GUITools::childAs<platform::DisplayObjectContainer>(*this, "topBar.mcStrip");
    auto topView = GUITools::child(*this, "topBar.mcViewArea");
    if (strip && topView) {
        topScroller_ = std::make_shared<tools::gui::LockableDragScrollControler>(
            strip, topView, nullptr, std::string(TAG), false, true);
        topScroller_->friction = 0.96;
        topScroller_->marginLeft = topScroller_->marginRight = -4;
        topScroller_->marginTop = topScroller_->marginBottom = 0;
        topScroller_->dragThreshold = static_cast<int>(std::ceil(20 * s));
        topScroller_->offsetWithCurrentX = topScroller_->offsetWithCurrentY = true;
        // The view area of the strip only gives the scroller its bounds and is not drawn; that of
        // the bag serves as a mask below.
        topView->setVisible(false);
        topScroller_->activate(false);
        topScroller_->lockY = true;
    }
    // The bag's places in columns and rows, one page of them beside the next.
    auto thumbs = GUITools::childAs<platform::DisplayObjectContainer>(*this, "bagView.mcThumbs");
    auto bagView = GUITools::child(*this, "bagView.mcViewArea");
    if (thumbs && bagView && !bagSlots_.empty()) {
        const double gap = std::ceil(8 * s);
        const double pageGap = std::ceil(200 * s);
        // Size and origin are read from the first place before the loop moves anything, and the
        // whole grid is laid out from them.
        const double cell = bagSlots_.front()->width();
        const double x0 = bagSlots_.front()->x(), y0 = bagSlots_.front()->y();
        // At scale 1 with places 100 wide, a page is 5 * 108 + 200 = 740 wide. Place 13 is then on
        // page 1 as number 3, in column 3 of row 0, at x0 + 740 + 324 and y0.
        const double pageWidth = kBagColumns * (cell + gap) + pageGap;
        for (std::size_t i = 0; i < bagSlots_.size(); ++i) {
            const int page = static_cast<int>(i) / (kBagColumns * kBagRows);
            const int inPage = static_cast<int>(i) % (kBagColumns * kBagRows);
            bagSlots_[i]->setX(std::round(x0 + page * pageWidth + (inPage % kBagColumns) * (cell + gap)));
            bagSlots_[i]->setY(std::round(y0 + (inPage / kBagColumns) * (cell + gap)));
        }
        bagScroller_ = std::make_shared<tools::gui::LockablePagedDragScrollControler>(
            thumbs, bagView, nullptr, std::string(TAG), false);
        bagScroller_->marginLeft = bagScroller_->marginRight = bagScroller_->marginTop =
            bagScroller_->marginBottom = 0;
        bagScroller_->dragThreshold = static_cast<int>(std::ceil(20 * s));
        // At least 1, so a page never has zero size.
        bagScroller_->pageWidth = std::max(1, static_cast<int>(std::round(pageWidth)));
        bagScroller_->pageHeight = std::max(1, static_cast<int>(std::round(kBagRows * (cell + gap))));
        bagScroller_->offsetWithCurrentX = bagScroller_->offsetWithCurrentY = true;
        thumbs->setMask(bagView);
        bagScroller_->activate(false);
        bagScroller_->lockY = true;
    }
}

void GUIInventory::listenSlot(const std::shared_ptr<AIconItemEmpty>& slot) {
    std::weak_ptr<GUIInventory> w = std::static_pointer_cast<GUIInventory>(sharedFromThis());
    // The listeners keep a plain pointer to the place; the place itself is owned by allSlots_.
    AIconItemEmpty* raw = slot.get();
    auto down = platform::makeListener([w, raw](platform::Event& e) {
        auto p = w.lock();
        auto* me = dynamic_cast<platform::MouseEvent*>(&e);
        if (p && !p->isDestroyed() && me) p->onSlotDown(raw, me->stageX, me->stageY);
    });
    auto up = platform::makeListener([w, raw](platform::Event&) {
        if (auto p = w.lock(); p && !p->isDestroyed()) p->onSlotUp(raw);
    });
    auto click = platform::makeListener([w, raw](platform::Event&) {
        if (auto p = w.lock(); p && !p->isDestroyed()) p->onSlotClick(raw);
    });
    auto& lm = tools::ListenerMgr::gI();
    lm.addListenerReplace(slot, platform::MouseEvent::MOUSE_DOWN, down, SLOTS_TAG);
    lm.addListenerReplace(slot, platform::MouseEvent::MOUSE_UP, up, SLOTS_TAG);
    lm.addListenerReplace(slot, platform::MouseEvent::CLICK, click, SLOTS_TAG);
    slot->setButtonMode(true);
    listeners_.insert(listeners_.end(), {down, up, click});
}

void GUIInventory::onSlotDown(AIconItemEmpty* slot, double stageX, double stageY) {
    // A new press starts a new gesture, so a click still to be ignored from the last drag is
    // forgotten.
    ignoreClick_ = false;
    // Only a place that holds an item in the bag or on a character can be dragged.
    if (!slot->hasItem() || (slot->role != Role::Bag && slot->role != Role::Character) || questionOpen_)
        return;
    // The press is only noted here. onFrame() decides whether it becomes a scroll or a drag, and a
    // release before that leaves it a click.
    pressed_ = slot;
    pressTime_ = platform::Runtime::getTimer();
    pressPoint_ = {stageX, stageY};
}

void GUIInventory::onFrame() {
    auto* st = stage();
    if (!st) return;
    const platform::Point pointer{st->mouseX(), st->mouseY()};
    if (pressed_) {
        // From a press at (100, 50), a pointer at (102, 51) still counts as held, while one at
        // (103, 50) ends the wait and leaves the gesture to scrolling.
        if (std::abs(pointer.x - pressPoint_.x) > 2 || std::abs(pointer.y - pressPoint_.y) > 2) {
            // The gesture belongs to the scroller.
            pressed_ = nullptr;
        } else if (platform::Runtime::getTimer() - pressTime_ > AIconItemEmpty::HOLD_MS) {
            // pressed_ is cleared before startGrabbing(), because that calls onFrame() again and
            // would otherwise start a second grab.
            AIconItemEmpty* origin = pressed_;
            pressed_ = nullptr;
            // An older selection goes first. With it in place, the tap in startGrabbing() would
            // deselect the origin, or move the selected item onto it if it was a marked target.
            if (selected_) onSlotTapped(nullptr);
            startGrabbing(origin);
        }
    }
    if (grabbed_) {
        const platform::Point local = globalToLocal(pointer);
        grabbed_->setX(std::round(local.x - grabOffset_.x));
        grabbed_->setY(std::round(local.y - grabOffset_.y));
        // Leaving the stage ends the drag, without waiting for a release that may happen outside
        // it.
        if (pointer.x < 0 || pointer.y < 0 || pointer.x > st->stageWidth() || pointer.y > st->stageHeight())
            drop();
    }
}

void GUIInventory::startGrabbing(AIconItemEmpty* origin) {
    if (grabbed_) drop();
    auto icon = origin ? origin->icon() : nullptr;
    if (!icon) return;
    // Selecting comes before the icon is taken out, while the place can still name its item. This
    // also marks the places where it may be dropped.
    onSlotTapped(origin);
    // From here on itemOf(origin) answers with the dragged icon's item, which move() relies on
    // once the place is empty.
    grabOrigin_ = origin;
    grabbed_ = icon;
    movedByDrop_ = false;
    grabOffset_ = {0, 0};
    origin->show(nullptr);
    addChild(icon);
    icon->setScaleX(GRAB_SCALE);
    icon->setScaleY(GRAB_SCALE);
    // The dragged icon lies under the pointer, so it must not catch the mouse; the release has to
    // reach the place beneath it.
    tools::Tools::disableMouseTree(*icon);
    // The strip and the bag stand still during the drag; drop() unlocks them.
    if (topScroller_) topScroller_->locked = true;
    if (bagScroller_) bagScroller_->locked = true;
    std::weak_ptr<GUIInventory> w = std::static_pointer_cast<GUIInventory>(sharedFromThis());
    stageUpListener_ = platform::makeListener([w](platform::Event&) {
        if (auto p = w.lock(); p && !p->isDestroyed()) p->drop();
    });
    if (auto* st = stage())
        tools::ListenerMgr::gI().addListenerReplace(st, platform::MouseEvent::MOUSE_UP, stageUpListener_,
                                                    TAG);
    // Puts the icon under the pointer at once, not only on the next frame.
    onFrame();
}

// Ends a drag however it came about: release, leaving the stage, a new grab or destroy(). On a
// release over a place, onSlotUp() runs before the stage's listener gets here, so a move is
// already done and movedByDrop_ tells of it.
void GUIInventory::drop() {
    if (!grabbed_) return;
    auto icon = grabbed_;
    // Cleared first, so a second call during the same drag returns at once.
    grabbed_ = nullptr;
    if (auto* st = stage())
        tools::ListenerMgr::gI().removeListener(st, platform::MouseEvent::MOUSE_UP, stageUpListener_, TAG);
    if (topScroller_) topScroller_->locked = false;
    if (bagScroller_) bagScroller_->locked = false;
    if (auto* p = icon->parent()) p->removeChild(icon.get());
    grabOrigin_ = nullptr;
    // The click that can follow the release must not count as a tap on the place below.
    ignoreClick_ = true;
    if (!movedByDrop_) {
        // No move took it: it goes back where it lay, and nothing stays selected.
        refreshAll();
        onSlotTapped(nullptr);
    }
}

void GUIInventory::onSlotUp(AIconItemEmpty* slot) {
    pressed_ = nullptr;
    if (!grabbed_) return;
    // Released where it was picked up: this is no move, and drop() puts the icon back.
    if (slot == grabOrigin_) return;
    if (slot->hasTargetMark()) {
        onSlotTapped(slot);
        // onSlotTapped() has already cleared the selection and refreshed the view, so drop() need
        // not do so, even if the move was refused.
        movedByDrop_ = true;
    }
}

void GUIInventory::onSlotClick(AIconItemEmpty* slot) {
    pressed_ = nullptr;
    // The flag is used up by one click.
    if (ignoreClick_) {
        ignoreClick_ = false;
        return;
    }
    if (slot->role == Role::CraftOutput) {
        // The output is a button for the craft and is not selected by a click.
        askCraft();
        return;
    }
    onSlotTapped(slot);
}

bool GUIInventory::scrolling() const {
    return (topScroller_ && topScroller_->hasDragged) || (bagScroller_ && bagScroller_->hasDragged);
}

// Ask through this method and not through the icon alone: during a drag the origin has no icon but
// still counts as holding its item.
std::shared_ptr<AEquipItem> GUIInventory::itemOf(const AIconItemEmpty* slot) const {
    if (!slot) return nullptr;
    if (slot == grabOrigin_ && grabbed_) return grabbed_->item();
    auto icon = slot->icon();
    return icon ? icon->item() : nullptr;
}

std::vector<AIconItemEmpty*> GUIInventory::targets() const {
    return targets_;
}

// Target marks are taken only from the places in targets_, so whoever marks a place must also list
// it there. The summary falls back to its empty state.
void GUIInventory::clearSelection() {
    for (AIconItemEmpty* t : targets_) t->setTargetMark(false);
    targets_.clear();
    if (selected_) selected_->setSelectionMark(false);
    selected_ = nullptr;
    if (summary_) summary_->showItem(nullptr, playerLevel());
}

std::vector<AIconItemEmpty*> GUIInventory::bagSlotsForKind(const std::string& kind, bool includeEmpty,
                                                           bool checkLevel) const {
    std::vector<AIconItemEmpty*> out;
    for (const auto& s : bagSlots_) {
        auto item = itemOf(s.get());
        // An empty place counts only with includeEmpty. A filled one needs the right kind and,
        // with checkLevel, a level the player has reached: for a player of level 5 an item of
        // level 6 is left out.
        if (!item ? includeEmpty : item->slot() == kind && (!checkLevel || item->itemLvl() <= playerLevel()))
            out.push_back(s.get());
    }
    return out;
}

std::vector<AIconItemEmpty*> GUIInventory::charSlotsOfKind(const std::string& kind,
                                                           const AIconItemEmpty* except,
                                                           bool includeEmpty) const {
    std::vector<AIconItemEmpty*> out;
    // These have to equal the characters' names under which init() stored the panels; a name
    // without a panel is passed over.
    for (const char* name : {"Footman", "Archer", "Mage"}) {
        ACharInventory* panel = charPanel(name);
        AIconItemEmpty* slot = panel ? panel->slot(kind) : nullptr;
        if (slot && slot != except && (includeEmpty || itemOf(slot))) out.push_back(slot);
    }
    return out;
}

void GUIInventory::onSlotTapped(AIconItemEmpty* slot) {
    // A tap that ends a scroll is ignored, but a drop must get through, hence the check for a
    // dragged icon.
    if (scrolling() && !grabbed_) return;
    if (!slot) {
        clearSelection();
        return;
    }
    // A move onto a marked target.
    if (slot->hasTargetMark()) {
        // The mark is what makes a tap a move, so a marked place is never selected by it. The
        // selected place is the source.
        AIconItemEmpty* source = selected_;
        move(source, slot);
        clearSelection();
        refreshAll();
        return;
    }
    // Marks of the earlier selection go before new ones are worked out, so the old targets do not
    // mix with the new.
    for (AIconItemEmpty* t : targets_) t->setTargetMark(false);
    targets_.clear();
    auto item = itemOf(slot);
    // Crafting places can be selected to see their item, but offer no targets. A second tap leaves
    // them selected.
    if (slot->role == Role::CraftInput || slot->role == Role::CraftOutput) {
        if (selected_) selected_->setSelectionMark(false);
        selected_ = slot;
        slot->setSelectionMark(true);
        summary_->showItem(item, playerLevel());
        return;
    }
    // A second tap on the same place deselects it.
    if (slot == selected_) {
        clearSelection();
        return;
    }
    std::vector<AIconItemEmpty*> found;
    if (slot->role == Role::Bag && item) {
        // A bag item may go to every other bag place: an empty one takes it, a filled one swaps.
        for (const auto& s : bagSlots_)
            if (s.get() != slot) found.push_back(s.get());
        // Brings the place in front of its neighbours. The bag's order is kept in bagSlots_, so
        // changing the child index does not disturb it.
        if (auto* p = slot->parent()) p->setChildIndex(slot, p->numChildren() - 1);
    } else if (slot->role == Role::Character && item) {
        // A worn item may go to an empty bag place, or swap with one of its kind that the player
        // can wear, since that one would be worn in return.
        auto b = bagSlotsForKind(item->slot(), true, true);
        found.insert(found.end(), b.begin(), b.end());
    } else if (slot->role == Role::Character) {
        // An empty character slot marks the bag items that could fill it. The tap then runs the
        // move backwards: the source holds nothing and the target's item comes to it.
        auto b = bagSlotsForKind(slot->slotKind, false, true);
        found.insert(found.end(), b.begin(), b.end());
    } else {
        clearSelection();
        return;
    }
    const std::string kind = slot->role == Role::Character ? slot->slotKind
                             : item                        ? item->slot()
                                                           : std::string();
    // An item above the player's level gets no character slots as targets. From an empty slot only
    // filled slots are offered, as two empty ones have nothing to exchange.
    if (!kind.empty() && (!item || item->itemLvl() <= playerLevel())) {
        auto c = charSlotsOfKind(kind, slot, item != nullptr);
        found.insert(found.end(), c.begin(), c.end());
    }
    if (item)
        for (AIconItemEmpty* in : craft_->craftTargets(item.get())) found.push_back(in);
    for (AIconItemEmpty* t : found) {
        t->setTargetMark(true);
        targets_.push_back(t);
    }
    if (selected_) selected_->setSelectionMark(false);
    selected_ = slot;
    slot->setSelectionMark(true);
    summary_->showItem(item, playerLevel());
}

// Swaps the contents of two places, either of which may be empty. True means the move was made; a
// refused or failed one gives false and is not saved.
bool GUIInventory::move(AIconItemEmpty* source, AIconItemEmpty* target) {
    if (!source || !target || !equipment_) return false;
    auto a = itemOf(source);
    if (target->role == Role::CraftInput) {
        if (!a) return false;
        // Putting an item into a crafting input only names it as a source. The method returns
        // before any container changes, so there is nothing to save.
        craft_->setSource(target->craftIndex, a);
        return true;
    }
    auto b = itemOf(target);
    if (target->container.empty() || source->container.empty()) return false;
    // The view checks again what it showed: a worn item never comes above the player's level or into
    // a slot of another kind.
    const auto fits = [&](const std::shared_ptr<AEquipItem>& item, const AIconItemEmpty* place) {
        if (!item || place->role != Role::Character) return true;
        return item->slot() == place->slotKind && item->itemLvl() <= playerLevel();
    };
    // Both directions are checked, because in a swap the target's item lands in the source place.
    if (!fits(a, target) || !fits(b, source)) {
        refuse("_EQUIP_CANNOT_WEAR", "This item does not fit there.");
        return false;
    }
    struct Was {
        std::shared_ptr<AEquipItem> item;
        std::string container;
        std::int64_t pos;
    };
    // Container and position are noted before the releases below, so that a failed move can be
    // undone.
    std::vector<Was> was;
    for (const auto& i : {a, b})
        if (i) was.push_back({i, i->container(), i->posInBag});
    auto& mgr = *equipment_;
    const auto placeAt = [&](const std::shared_ptr<AEquipItem>& item, const AIconItemEmpty* place) {
        if (!item) return true;
        if (place->role == Role::Bag) {
            mgr.release(*item);
            item->setContainer(mgr.bag().name());
            item->posInBag = place->posInBag;
            return true;
        }
        return mgr.wear(*item, place->container);
    };
    // Both items leave their places before either is set down, so neither is in the other's way
    // during a swap.
    if (a) mgr.release(*a);
    if (b) mgr.release(*b);
    // If the first placing fails the second is not tried; the undo below covers both items in
    // either case.
    const bool ok = placeAt(a, target) && placeAt(b, source);
    if (!ok) {
        for (auto& wv : was) {
            mgr.release(*wv.item);
            // A worn item goes back through wear(), a bag item by writing its container and
            // position.
            if (mgr.character(wv.container)) {
                mgr.wear(*wv.item, wv.container);
            } else {
                wv.item->setContainer(wv.container);
                wv.item->posInBag = wv.pos;
            }
        }
    }
    mgr.bag().settle();
    // Worn items may have changed on either side, so every character's figures are worked out
    // again, after an undo as well.
    for (const auto& [name, panel] : charPanels_) panel->character().recompute();
    if (ok) save();
    return ok;
}

void GUIInventory::refuse(const std::string& key, const std::string& fallback) {
    // The text is kept as well as shown, so the last refusal can be read after the notice.
    lastRefusal_ = I18n::tr(key, fallback);
    PopupYesNo::notice(lastRefusal_);
}

// Makes the view follow the manager's state. The crafting panel is refreshed after the bag, and
// the craft marks come last because newly made icons carry none.
void GUIInventory::refreshAll() {
    if (!equipment_) return;
    for (const auto& [name, panel] : charPanels_) panel->refresh();
    const auto places = equipment_->bag().places();
    for (std::size_t i = 0; i < bagSlots_.size() && i < places.size(); ++i) {
        AEquipItem* item = places[i];
        auto shown = bagSlots_[i]->icon();
        // A place that already shows this item keeps its icon, so only changed places are rebuilt.
        // The place emptied by a drag has no icon and gets a new one here.
        if (item && shown && shown->item().get() == item) continue;
        // The bag lists plain pointers; the icon needs shared ownership, which is taken from the
        // item itself.
        bagSlots_[i]->show(
            item ? AIconItem::make(std::static_pointer_cast<AEquipItem>(item->shared_from_this())) : nullptr);
    }
    craft_->refresh(playerLevel());
    // The item's own icons carry the craft mark while an input uses the item.
    for (const auto& s : allSlots_)
        if (s->role == Role::Bag || s->role == Role::Character)
            if (auto icon = s->icon()) icon->setCraftMark(craft_->model().uses(*icon->item()));
}

void GUIInventory::askDestroy() {
    // One question at a time. Crafting places are left out because they only refer to items lying
    // elsewhere.
    if (questionOpen_ || !selected_ || selected_->role == Role::CraftInput ||
        selected_->role == Role::CraftOutput)
        return;
    auto item = itemOf(selected_);
    if (!item) return;
    questionOpen_ = true;
    std::weak_ptr<GUIInventory> w = std::static_pointer_cast<GUIInventory>(sharedFromThis());
    auto popup = PopupYesNo::create();
    popup->init(I18n::replaceFirst(I18n::tr(DESTROY_CONFIRM_KEY, "Destroy $X?"), "$X", item->displayName()),
                [w, item](std::optional<bool> yes) {
                    auto p = w.lock();
                    if (!p || p->isDestroyed()) return;
                    p->questionOpen_ = false;
                    p->clearSelection();
                    // An answer of no and a popup closed without an answer both end here.
                    if (yes != true || !p->equipment_) return;
                    // The crafting inputs let go first, so none of them keeps an item that no
                    // longer exists in the equipment.
                    p->craft_->forget(*item);
                    // A worn item leaves its character, whose figures follow at once.
                    const std::string wornBy = item->container();
                    p->equipment_->destroyItem(*item, false);
                    if (auto* c = p->equipment_->character(wornBy)) c->recompute();
                    p->save();
                    p->refreshAll();
                });
}

void GUIInventory::askCraft() {
    clearSelection();
    if (questionOpen_ || !craft_->model().complete()) return;
    questionOpen_ = true;
    std::weak_ptr<GUIInventory> w = std::static_pointer_cast<GUIInventory>(sharedFromThis());
    auto popup = PopupYesNo::create();
    popup->init(I18n::tr(GUIInventoryCraft::CONFIRM_KEY, "Combine these items into one?"),
                [w](std::optional<bool> yes) {
                    auto p = w.lock();
                    if (!p || p->isDestroyed()) return;
                    p->questionOpen_ = false;
                    // Checked again on the answer, since the inputs were last looked at when the
                    // question opened.
                    if (yes != true || !p->equipment_ || !p->craft_->model().complete()) return;
                    const auto result = p->craft_->model().craft(*p->equipment_, p->craft_->random(), [p] {
                        // Unlike save(), this passes the host's result on, because craft() undoes
                        // everything on false. A host without a save function counts as success.
                        return !p->host_.saveItems || p->host_.saveItems();
                    });
                    if (result == EquipCraft::Result::NoRoom)
                        p->refuse(EquipCraft::BAG_FULL_KEY, "Your bag is full!");
                    else if (result == EquipCraft::Result::SaveFailed)
                        p->refuse("_EQUIP_SAVE_FAILED", "The items could not be saved: nothing was changed.");
                    // Done after every outcome: worn inputs may be gone, or taken off and put back
                    // by the undo, and craft() does not work out the figures itself.
                    for (const auto& [name, panel] : p->charPanels_) panel->character().recompute();
                    p->refreshAll();
                });
}

// Null for an unknown name, and for every name once destroy() has cleared the panels.
ACharInventory* GUIInventory::charPanel(const std::string& name) const {
    auto it = charPanels_.find(name);
    return it == charPanels_.end() ? nullptr : it->second.get();
}

void GUIInventory::destroy() {
    if (isDestroyed()) return;
    // A running drag is ended first, while the scrollers, panels and stage listener it has to
    // reset still exist.
    drop();
    save();
    auto& lm = tools::ListenerMgr::gI();
    // Both listener groups go before the parts they act on are taken down.
    lm.destroyGroup(TAG);
    lm.destroyGroup(SLOTS_TAG);
    if (auto help = firstHelp_.lock()) help->close();
    if (topScroller_) topScroller_->destroy();
    if (bagScroller_) bagScroller_->destroy();
    topScroller_.reset();
    bagScroller_.reset();
    for (auto& [name, panel] : charPanels_) panel->destroy();
    charPanels_.clear();
    // Still possible after the panels are gone: selected_ and targets_ are plain pointers, and
    // allSlots_ keeps their places alive.
    clearSelection();
    listeners_.clear();
    AGUIScreen::destroy();
}

}  // namespace brast::gui::equip

/*
 * Fills the clips of a five-tab shop from the catalogue, switches between the tabs and rolls the
 * equipment offers from the chosen stats. The constructor only builds the art; init then binds the
 * player, texts, clicks, item clips and scrollers, and ends by selecting the first tab. Clips are
 * looked up by name at each use instead of being stored, so a name such as "mcItem3" ties the art
 * to a catalogue index. Click listeners, scrollers and the running slide are kept as state, and
 * destroy releases them.
 */
#include "brast/gui/ShopMgr.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "brast/game/HumanPlayer.hpp"
#include "brast/gui/AMCShopItem.hpp"
#include "brast/gui/AMCShopItemChestItem.hpp"
#include "brast/gui/AMCShopItemEquip.hpp"
#include "brast/gui/AMCShopItemFreeAxes.hpp"
#include "brast/gui/AMCShopItemSKillPts.hpp"
#include "brast/gui/AMCShopItemXPBonus.hpp"
#include "brast/gui/GUIChestItems.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/ShopPurchaseInfo.hpp"
#include "db/ASlotRow.hpp"
#include "i18n/I18n.hpp"
#include "launcher/AdsMgr.hpp"
#include "platform/display/InteractiveObject.hpp"
#include "platform/events/Event.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/text/TextField.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/TextTools.hpp"
#include "tools/Tools.hpp"
#include "tools/gui/LockableDragScrollControler.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

using i18n::I18n;
using platform::DisplayObject;
using platform::DisplayObjectContainer;

namespace {

// Works byte by byte for building translation keys: "dmgPct" gives "DMGPCT". The cast to unsigned
// char is required because std::toupper is undefined for negative char values.
std::string upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A holder without a text field is skipped, so callers can pass the result of a failed lookup
// directly. With fit false the text is set and no width fitting follows.
void setTxt(const std::shared_ptr<DisplayObject>& holder, const std::string& text, bool fit = true) {
    auto tf = GUITools::txt(holder);
    if (!tf) return;
    tf->setText(text);
    if (fit) tools::TextTools::fitWidth(tf.get());
}

// A new clip of the same kind as `model` (the kinds whose lists grow past their art).
std::shared_ptr<AMCShopItem> cloneOf(const AMCShopItem& model) {
    // The first matching cast decides the class. A kind that is not listed gives null, and
    // fillTabItems then stops adding clips.
    if (dynamic_cast<const AMCShopItemEquip*>(&model)) return std::make_shared<AMCShopItemEquip>();
    if (dynamic_cast<const AMCShopItemChestItem*>(&model)) return std::make_shared<AMCShopItemChestItem>();
    if (dynamic_cast<const AMCShopItemXPBonus*>(&model)) return std::make_shared<AMCShopItemXPBonus>();
    if (dynamic_cast<const AMCShopItemSKillPts*>(&model)) return std::make_shared<AMCShopItemSKillPts>();
    return nullptr;
}

// Each name serves three times: after "mcStat_" in the button's name, in capitals in the label's
// translation key, and as it stands in the list handed to the catalogue. Their order here is also
// the order of the chosen stats.
const char* const STATS[] = {"dmgPct", "atkSpeedPct", "rangePct", "critPoints", "critDmgPct"};

}  // namespace

// The position in this array is the tab number used in the "mcTab" names and in tabsOpened_, so
// reordering the names means renaming clips as well.
const std::array<std::string, 5>& ShopMgr::TAB_NAMES() {
    static const std::array<std::string, 5> names = {"axes", "equip", "skills", "xp", "chestitems"};
    return names;
}

// "xp" gives 3. The -1 for an unknown name is turned into tab 0 by init, and selectTab refuses it.
int ShopMgr::tabIndex(const std::string& name) {
    const auto& n = TAB_NAMES();
    auto it = std::find(n.begin(), n.end(), name);
    return it == n.end() ? -1 : static_cast<int>(it - n.begin());
}

// The clock seeds the offers' random source; the added 1 keeps the seed from being zero when the
// clock reads 0.
ShopMgr::ShopMgr() : random_(static_cast<std::uint64_t>(platform::Runtime::nowMs()) + 1) {
    GUITools::populate(*this, SYMBOL);
}

ShopMgr::~ShopMgr() = default;

std::shared_ptr<DisplayObject> ShopMgr::tabButton(int tab) const {
    return GUITools::child(*this, "mcTab" + std::to_string(tab));
}

std::shared_ptr<DisplayObjectContainer> ShopMgr::tabItems(int tab) const {
    return GUITools::childAs<DisplayObjectContainer>(*this, "mcTab" + std::to_string(tab) + "Items");
}

// None comes back for a missing list, a missing clip and a clip of another class alike.
std::shared_ptr<AMCShopItem> ShopMgr::item(int tab, int i) const {
    auto list = tabItems(tab);
    return list ? GUITools::childAs<AMCShopItem>(*list, "mcItem" + std::to_string(i)) : nullptr;
}

std::shared_ptr<AMCShopItemFreeAxes> ShopMgr::freeAxesItem() const {
    // The dotted path goes down into tab 0's list and picks its second clip. init takes a missing
    // clip as the sign to show "mcNoAds".
    return GUITools::childAs<AMCShopItemFreeAxes>(*this, "mcTab0Items.mcItem1");
}

std::shared_ptr<GUIChestItems> ShopMgr::chestItems() const {
    return GUITools::childAs<GUIChestItems>(*this, "mcChestItems");
}

std::shared_ptr<DisplayObjectContainer> ShopMgr::statPanel() const {
    return GUITools::childAs<DisplayObjectContainer>(*this, "mcEquipFixed");
}

std::shared_ptr<DisplayObject> ShopMgr::statButton(const std::string& stat) const {
    auto panel = statPanel();
    return panel ? GUITools::child(*panel, "mcStat_" + stat) : nullptr;
}

std::shared_ptr<DisplayObject> ShopMgr::changeItemsButton() const {
    return GUITools::child(*this, "mcEquipFixed.btnChangeItems");
}

// Each listener is stored beside its target because removal needs the same listener object again.
// The actions capture this, so destroy has to run while the object still lives.
void ShopMgr::listenClick(const std::shared_ptr<DisplayObject>& target, std::function<void()> act) {
    if (!target) return;
    // Only sprites have a button mode; any other display object still gets the click listener.
    if (auto s = std::dynamic_pointer_cast<platform::Sprite>(target)) {
        s->setButtonMode(true);
        s->setUseHandCursor(true);
    }
    auto l = platform::makeListener([act = std::move(act)](platform::Event&) { act(); });
    tools::ListenerMgr::gI().addListener(target, platform::MouseEvent::CLICK, l, TAG);
    clicks_.emplace_back(target, l);
}

// A second call returns at once, even with another player or tab. The order inside matters: stat
// defaults come before the first roll, and item clips and scrollers before the first tab
// selection.
void ShopMgr::init(game::HumanPlayer* player, const std::optional<std::string>& atTab, FreeAxesClock* clock) {
    if (initialised_) return;
    initialised_ = true;
    player_ = player;
    setTxt(GUITools::child(*this, "mcTab3Items.mcXPBonusMsg"), I18n::tr("_SHOP_BONUSXP_MSGNEW"), false);
    if (auto msg = GUITools::child(*this, "mcTab3Items.mcXPBonusMsg")) tools::Tools::disableMouseTree(*msg);

    // The stat chooser: only the damage stat at first.
    for (const char* stat : STATS) {
        auto b = statButton(stat);
        if (!b) continue;
        auto label = GUITools::child(*b, "mcLabel");
        // For "critPoints" the key becomes "_EQUIP_STAT_CRITPOINTS_SHORT".
        const std::string key = "_EQUIP_STAT_" + upper(stat) + "_SHORT";
        setTxt(label, I18n::tr(key));
        if (label) tools::Tools::disableMouseTree(*label);
        const std::string name = stat;
        // A click flips the stat, and since regenerate is left at its default, it rolls new offers
        // at once.
        listenClick(b, [this, name] { setStatSelected(name, !statSelected(name)); });
        // No roll here: the buttons later in the loop still have the art's alpha, which would
        // count as a choice. One roll follows once all defaults are set.
        setStatSelected(stat, name == "dmgPct", false);
    }
    setTxt(GUITools::child(*this, "mcEquipFixed.mcChooseStatsTxt"), I18n::tr("_SHOP_CHOOSE_STATS"));
    if (auto btn = changeItemsButton()) {
        setTxt(GUITools::child(*btn, "mcLabel"), I18n::tr("_SHOP_CHANGE_ITEMS"));
        if (auto label = GUITools::child(*btn, "mcLabel")) tools::Tools::disableMouseTree(*label);
        listenClick(btn, [this] { regenerateEquipOffers(); });
    }

    for (int tab = 0; tab < static_cast<int>(TAB_NAMES().size()); ++tab) {
        auto b = tabButton(tab);
        if (!b) continue;
        auto label = GUITools::child(*b, "mcLabel");
        const std::string key = "_SHOP_TAB_" + upper(TAB_NAMES()[static_cast<std::size_t>(tab)]) + "_TITLE";
        setTxt(label, I18n::tr(key));
        if (label) tools::Tools::disableMouseTree(*label);
        listenClick(b, [this, tab] { selectTab(tab); });
        // Called directly because current_ is still -1 and selectTab would have nothing to
        // deselect. It hides every tab's list until one is chosen.
        setTabSelected(tab, false);
        // The equipment entries depend on the stat choice, so regenerateEquipOffers fills that tab
        // further down.
        if (tab != BuyOutOfShopMgr::TAB_EQUIP) fillTabItems(tab);
    }

    // The lines of the chest-items tab describe each pair of offers.
    for (int i = 0;; ++i) {
        auto line = GUITools::child(*this, "mcTab4Items.mcTxt" + std::to_string(i));
        if (!line) break;
        auto chest =
            std::dynamic_pointer_cast<AMCShopItemChestItem>(item(BuyOutOfShopMgr::TAB_CHEST_ITEMS, 2 * i));
        const std::string kind =
            chest ? chest->chestItemName() : db::ASlotRow::CONSUMABLES[static_cast<std::size_t>(i % 5)];
        auto tf = GUITools::txt(line);
        if (tf) {
            const std::string key = "_SHOP_CHESTITEMS_" + upper(kind) + "_TEXT";
            tf->setText(I18n::tr(key));
            tools::TextTools::fitHeight(tf.get());
        }
        tools::Tools::disableMouseTree(*line);
    }
    if (auto chest = chestItems()) chest->init(false, player_);

    // Needs player_ for the level and the stat buttons' alpha for the choice, both set above. It
    // also puts the first entries into the equipment list.
    regenerateEquipOffers();
    equipScroller_ = makeScroller(BuyOutOfShopMgr::TAB_EQUIP, "mcSize1");
    chestScroller_ = makeScroller(BuyOutOfShopMgr::TAB_CHEST_ITEMS, "mcSize2");

    // The free-axes block. It stays wherever an advertising manager runs: a computer's offers no
    // video, and its wait then ends by Back, so the road stays the same everywhere.
    auto block = tabItems(BuyOutOfShopMgr::TAB_AXES);
    auto* ads = launcher::AdsMgr::gI();
    if (block && (ads || tools::GameConfig::debugLevel > 0)) {
        auto title = GUITools::child(*block, "mcTitle");
        setTxt(title, I18n::tr("_SHOP_TAB_FREEAXES_TITLE"));
        setTxt(GUITools::child(*block, "mcTxt1"),
               I18n::replaceFirst(I18n::tr("_SHOP_TAB_FREEAXE_VIDEO"), "$X",
                                  std::to_string(AMCShopItemFreeAxes::FREE_AXES_VIDEO)),
               false);
        for (const char* deaf : {"mcTitle", "mcTxt1"})
            if (auto o = GUITools::child(*block, deaf)) tools::Tools::disableMouseTree(*o);
        if (auto video = freeAxesItem())
            video->setup(AMCShopItemFreeAxes::FREE_AXES_VIDEO, AMCShopItemFreeAxes::TYPE_ADVIDEO,
                         AMCShopItemFreeAxes::VIDEO_WAIT_SEC, clock, this);
    } else if (block) {
        // With neither an advertising manager nor a debug level, the offer is taken out of the
        // art, so freeAxesItem finds nothing afterwards.
        for (const char* part : {"mcTitle", "mcTxt1", "mcItem1"})
            GUITools::destroyChild(GUITools::child(*block, part));
        if (auto none = GUITools::child(*block, "mcNoAds")) none->setVisible(true);
    }
    // Runs after both branches, so the notice also shows when advertising runs but the art holds
    // no free-axes clip.
    if (auto none = GUITools::child(*this, "mcTab0Items.mcNoAds")) {
        setTxt(none, I18n::tr("_SHOP_TAB_FREEAXES_NONE"), false);
        none->setVisible(!freeAxesItem());
    }

    const int start = atTab ? std::max(0, tabIndex(*atTab)) : 0;
    // Has to come last: the first opening of a tab starts its scroller's opening scroll, and the
    // scrollers are made above.
    selectTab(start);
}

std::shared_ptr<tools::gui::LockableDragScrollControler> ShopMgr::makeScroller(int tab,
                                                                               const std::string& maskName) {
    auto list = tabItems(tab);
    auto mask = GUITools::child(*this, maskName);
    // A scroller needs the content to be on the stage already. If init runs earlier, both
    // scrollers stay null, and the rest of the class treats that as lists that do not scroll.
    if (!list || !mask || !stage()) return nullptr;
    auto scroller = std::make_shared<tools::gui::LockableDragScrollControler>(list, mask, nullptr,
                                                                              std::string(TAG), false, true);
    list->setMask(mask);
    tools::Tools::disableMouseTree(*mask);
    scroller->pressTarget = list;
    scroller->lockX = true;
    scroller->friction = 0.96;
    scroller->setMarginX(0);
    // Limits from the list's own place: it rests there and scrolls up by what the mask hides.
    scroller->marginTop = 0;
    scroller->marginBottom = 10;
    scroller->offsetWithCurrentX = scroller->offsetWithCurrentY = true;
    // The drag distance scales with the design width: 20 at 2048, 10 at 1024, and 14 at 1366,
    // where 13.3 is rounded up. Rounding up keeps it at 1 or more.
    scroller->dragThreshold =
        static_cast<int>(std::ceil(20.0 * tools::system::ScreenInfo::designWidth / 2048.0));
    scroller->activate(false);
    // Locked until setTabSelected shows the tab, so that presses elsewhere do not drag a hidden
    // list.
    scroller->locked = true;
    return scroller;
}

// Tabs without a scroller answer false. The conditional yields a temporary pointer, whose life the
// const reference extends to the end of the method.
bool ShopMgr::listDragged(int tab) const {
    const auto& s = tab == BuyOutOfShopMgr::TAB_EQUIP
                        ? equipScroller_
                        : (tab == BuyOutOfShopMgr::TAB_CHEST_ITEMS ? chestScroller_ : nullptr);
    return s && s->hasDragged;
}

// Adds the clips the art lacks, then gives every entry its clip. On later equipment rolls the
// clips already exist and only their entries change. Clips beyond the last entry are left as they
// are.
void ShopMgr::fillTabItems(int tab) {
    auto list = tabItems(tab);
    const auto* entries = catalogue_.getTabData(tab);
    if (!list || !entries) return;
    const int n = static_cast<int>(entries->size());
    int placed = 0;
    while (GUITools::child(*list, "mcItem" + std::to_string(placed))) ++placed;
    // At least one placed clip is needed, since the last one decides the class of the new ones.
    if (placed > 0 && placed < n) {
        auto first = GUITools::child(*list, "mcItem0");
        auto second = GUITools::child(*list, "mcItem1");
        auto third = GUITools::child(*list, "mcItem2");
        auto model = GUITools::childAs<AMCShopItem>(*list, "mcItem" + std::to_string(placed - 1));
        // The second clip gives the column step and the third the row step. With clips at (10,
        // 20), (210, 20) and (10, 120) the steps are 200 and 100, so clip 5, in column 1 of row 2,
        // lands at (210, 220).
        const double x0 = utils::Rounding::round(first->x()), y0 = utils::Rounding::round(first->y());
        const double dx = second ? utils::Rounding::round(second->x() - first->x()) : 0;
        const double dy = third ? utils::Rounding::round(third->y() - first->y()) : 0;
        for (int i = placed; model && i < n; ++i) {
            auto clip = cloneOf(*model);
            if (!clip) break;
            // The name is what item() and the loop below find the clip by.
            clip->setName("mcItem" + std::to_string(i));
            clip->setX(x0 + dx * (i % 2));
            clip->setY(y0 + dy * (i / 2));
            list->addChild(clip);
        }
    }
    for (int i = 0; i < n; ++i)
        if (auto clip = GUITools::childAs<AMCShopItem>(*list, "mcItem" + std::to_string(i)))
            clip->init((*entries)[static_cast<std::size_t>(i)], this);
}

std::vector<std::string> ShopMgr::collectChosenStats() const {
    std::vector<std::string> chosen;
    for (const char* stat : STATS)
        if (statSelected(stat)) chosen.emplace_back(stat);
    return chosen;
}

// The button's alpha is the only record of the choice: 1.0 is chosen and 0.5 is not. Fading a stat
// button for another purpose would change the offers.
bool ShopMgr::statSelected(const std::string& stat) const {
    auto b = statButton(stat);
    return b && b->alpha() >= 1.0;
}

void ShopMgr::setStatSelected(const std::string& stat, bool selected, bool regenerate) {
    auto b = statButton(stat);
    if (!b) return;
    b->setAlpha(selected ? 1.0 : 0.5);
    if (auto mark = GUITools::child(*b, "mcSelected")) mark->setVisible(selected);
    if (regenerate) regenerateEquipOffers();
}

// Without a player the offers are made for level 1. chosenStats_ keeps the choice that this roll
// used.
void ShopMgr::regenerateEquipOffers() {
    chosenStats_ = collectChosenStats();
    catalogue_.generateEquipOffers(player_ ? player_->level() : 1, chosenStats_, random_);
    fillTabItems(BuyOutOfShopMgr::TAB_EQUIP);
}

void ShopMgr::setTabSelected(int tab, bool selected) {
    auto b = tabButton(tab);
    if (!b) return;
    if (auto mark = GUITools::child(*b, "mcSelected")) mark->setVisible(selected);
    if (auto look = GUITools::child(*b, "mcUnselected")) look->setVisible(!selected);
    if (auto label = GUITools::child(*b, "mcLabel"))
        label->setColorTransform(selected ? platform::ColorTransform()
                                          : platform::ColorTransform(DIMMED, DIMMED, DIMMED, 1));
    if (auto list = tabItems(tab)) list->setVisible(selected);
    if (tab == BuyOutOfShopMgr::TAB_EQUIP) {
        if (auto panel = statPanel()) panel->setVisible(selected);
        // The scroller is still null while init runs its first pass over the tabs.
        if (equipScroller_) equipScroller_->locked = !selected;
    } else if (tab == BuyOutOfShopMgr::TAB_CHEST_ITEMS) {
        if (auto chest = chestItems()) chest->setVisible(selected);
        if (chestScroller_) chestScroller_->locked = !selected;
    }
    if (selected) {
        // The tabs restack with the selected one on top, its list above the others.
        if (auto list = tabItems(tab)) addChild(list);
        // Adding a child that is already there moves it to the top, so the button goes after its
        // list to lie above it.
        addChild(b);
    }
}

// Ignores numbers out of range, the tab already shown and tabs whose button the art lacks;
// current_ then stays unchanged.
void ShopMgr::selectTab(int tab) {
    if (tab < 0 || tab >= static_cast<int>(TAB_NAMES().size()) || tab == current_ || !tabButton(tab)) return;
    if (current_ >= 0) setTabSelected(current_, false);
    current_ = tab;
    setTabSelected(tab, true);
    // The slide and the opening scroll play once per tab; returning to a tab shows it at rest.
    auto& opened = tabsOpened_[static_cast<std::size_t>(tab)];
    if (!opened) {
        if (tab == BuyOutOfShopMgr::TAB_EQUIP) startEquipPanelSlide();
        if (tab == BuyOutOfShopMgr::TAB_EQUIP && equipScroller_) equipScroller_->startInitScroll(true);
        if (tab == BuyOutOfShopMgr::TAB_CHEST_ITEMS && chestScroller_) chestScroller_->startInitScroll(true);
    }
    opened = true;
}

// Records each child's resting height and then drops the child below it. At a design width of 1024
// the shift is 850 x 0.5 = 425 pixels.
void ShopMgr::startEquipPanelSlide() {
    auto panel = statPanel();
    if (!panel) return;
    const double ws = tools::system::ScreenInfo::designWidth / 2048.0;
    slideRest_.clear();
    for (int i = 0; i < panel->numChildren(); ++i) {
        auto c = panel->getChildAt(i);
        slideRest_.emplace_back(c, c->y());
        c->setY(c->y() + utils::Rounding::round(850 * ws));
    }
    auto& lm = tools::ListenerMgr::gI();
    if (onSlide_) lm.removeListener(this, platform::Event::ENTER_FRAME, onSlide_, TAG);
    onSlide_ = platform::makeListener([this](platform::Event&) { onSlideFrame(); });
    lm.addListener(this, platform::Event::ENTER_FRAME, onSlide_, TAG);
}

// Moves the children up one after another. At width 1024 the step is 40 and the near distance 250:
// the first child starts 425 away, is 225 away after five frames, and the second sets off in that
// fifth frame.
void ShopMgr::onSlideFrame() {
    const double ws = tools::system::ScreenInfo::designWidth / 2048.0;
    // The lower bound of 1 keeps the slide moving, and so ending, at very small widths.
    const double step = std::max(1.0, std::trunc(80 * ws));
    const double near = 500 * ws;
    bool allDone = true, mayMove = true;
    for (auto& [child, rest] : slideRest_) {
        const double y = child->y();
        if (y > rest) {
            allDone = false;
            if (mayMove) child->setY(std::max(rest, utils::Rounding::round(y - step)));
        }
        // The next one starts once this one is done or near its place.
        mayMove = mayMove && child->y() - rest <= near;
    }
    // A child that arrives in this frame still counted as moving, so the end comes one frame
    // later.
    if (allDone) stopSlide();
}

// Also serves to cut a slide short: the children jump to their recorded heights. onSlide_ has to
// become null because panelSliding reads it.
void ShopMgr::stopSlide() {
    if (onSlide_) tools::ListenerMgr::gI().removeListener(this, platform::Event::ENTER_FRAME, onSlide_, TAG);
    onSlide_ = nullptr;
    for (auto& [child, rest] : slideRest_) child->setY(rest);
    slideRest_.clear();
}

// Stops the slide before anything is released, then lets go of clicks, item clips, the chest panel
// and scrollers, and last of whatever else is registered under TAG.
void ShopMgr::destroy() {
    stopSlide();
    auto& lm = tools::ListenerMgr::gI();
    for (auto& [target, l] : clicks_) lm.removeListener(target, platform::MouseEvent::CLICK, l, TAG);
    clicks_.clear();
    for (int tab = 0; tab < static_cast<int>(TAB_NAMES().size()); ++tab)
        if (auto list = tabItems(tab))
            for (int i = 0; i < list->numChildren(); ++i)
                if (auto clip = std::dynamic_pointer_cast<AMCShopItem>(list->getChildAt(i))) clip->destroy();
    if (auto chest = chestItems()) chest->destroy();
    // Goes through the addresses of the members so that reset empties the members themselves;
    // listDragged and setTabSelected test them for null.
    for (auto* s : {&equipScroller_, &chestScroller_})
        if (*s) {
            (*s)->destroy();
            s->reset();
        }
    lm.destroyGroup(TAG);
    player_ = nullptr;
}

}  // namespace brast::gui

/*
 * Runs the main menu of a save slot and sends the player on to the other screens. launch() makes
 * the menu, opens it in its container and lets init() fill in labels, level badge, clicks, layout
 * and the strip of maps. The ways out share one pattern: the menu destroys itself first and then
 * calls the flow, if there is one. Playing a map passes through the mode popup before that, and
 * multiplayer through a level check. Callbacks hold the menu weakly and test isDestroyed(), so an
 * answer that comes late is dropped.
 */
#include "brast/gui/GUIMainMenu.hpp"

#include <algorithm>

#include "brast/game/AppFlowMgr.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/gui/GUIChooseSlot.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupChooseMode.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "db/SaveContext.hpp"
#include "db/SlotPlayer.hpp"
#include "i18n/I18n.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/events/ErrorLog.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tools/Assert.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/TextTools.hpp"
#include "tools/Tools.hpp"
#include "utils/Rounding.hpp"

namespace brast::gui {

using brast::game::AppFlowMgr;
using brast::game::MapsCatalog;
using i18n::I18n;
using platform::DisplayObject;
using utils::Rounding;

namespace {

// Null is accepted, so the layout steps can name parts that the art lacks.
void moveY(const std::shared_ptr<DisplayObject>& o, double dy) {
    if (o) o->setY(o->y() + dy);
}

void label(const std::shared_ptr<DisplayObject>& o, const std::string& text) {
    if (auto b = std::dynamic_pointer_cast<platform::SimpleButton>(o)) GUITools::labelButton(*b, text);
}

}  // namespace

GUIMainMenu::GUIMainMenu() : AGUIScreen(SYMBOL) {
    if (auto arrow = GUITools::child(*this, "mcSkillsArrow")) tools::Tools::disableMouseTree(*arrow);
    // Above debug level 3 the button stays. Otherwise the later lookup of btnDevTests finds
    // nothing, which label() and listenClick() both accept.
    if (tools::GameConfig::debugLevel <= 3) GUITools::destroyChild(GUITools::child(*this, "btnDevTests"));
}

GUIMainMenu::~GUIMainMenu() = default;

// open() comes before init(), so that the layout is worked out with the menu already in its
// container. flow_ is set ahead of both, as currentPlayer() reads it.
std::shared_ptr<GUIMainMenu> GUIMainMenu::launch(int slot,
                                                 std::shared_ptr<platform::DisplayObjectContainer> container,
                                                 AppFlowMgr* flow, int bannerHeight) {
    auto menu = std::make_shared<GUIMainMenu>();
    menu->flow_ = flow;
    menu->open(std::move(container));
    menu->init(slot, bannerHeight);
    return menu;
}

// The flow's player goes first and the save context is the fallback; the result can still be null,
// which the callers allow for.
db::SlotPlayer* GUIMainMenu::currentPlayer() const {
    if (flow_ && flow_->currentPlayer()) return flow_->currentPlayer();
    return db::SaveContext::currentPlayer();
}

std::shared_ptr<GUIMapSelector> GUIMainMenu::mapSelector() const {
    return GUITools::childAs<GUIMapSelector>(*this, "mapSelector");
}

std::shared_ptr<GUIPlayerLevel> GUIMainMenu::playerLevel() const {
    return GUITools::childAs<GUIPlayerLevel>(*this, "mcPlayerLevel");
}

// mapReached is an index into MAPS, not a map number. With 3 reached, entries 0 to 3 are open,
// entry 4 opens if the map at index 3 has been won, and entry 5 stays locked. Without a player
// only the first map is open.
std::vector<GUIMapSelector::Entry> GUIMainMenu::campaignEntries(const db::SlotPlayer* player) {
    const std::int64_t reached = player ? player->mapReached : 0;
    std::vector<GUIMapSelector::Entry> entries;
    const auto& maps = MapsCatalog::MAPS();
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const auto index = static_cast<std::int64_t>(i);
        bool unlocked = index <= reached;
        if (!unlocked && i > 0 && index == reached + 1 && player) {
            // The map after the one reached opens too when the one reached has been won already.
            const auto won = player->mapsDone.find(std::string("Map_") + maps[i - 1].number);
            // The type is tested before get<double>(), which would throw on a value that is not a
            // number. A count of 0 is no win.
            unlocked = won != player->mapsDone.end() && won->is_number() && won->get<double>() > 0;
        }
        entries.push_back({maps[i].number, maps[i].shownName, unlocked});
    }
    return entries;
}

// Gaps are skipped up to DEV_MAP_SCAN_END; beyond it the first missing number ends the scan. If
// that end were 100 and maps 0, 3, 101, 102 and 104 existed, the list would be 0, 3, 101 and 102,
// stopping at 103. An empty mapExists gives an empty list.
std::vector<GUIMapSelector::Entry> GUIMainMenu::developerEntries(const std::function<bool(int)>& mapExists) {
    std::vector<GUIMapSelector::Entry> entries;
    for (int n = 0;; ++n) {
        const bool exists = mapExists && mapExists(n);
        if (n > MapsCatalog::DEV_MAP_SCAN_END && !exists) break;
        if (exists) entries.push_back({std::to_string(n), std::to_string(n), true});
    }
    return entries;
}

void GUIMainMenu::listenClick(const std::shared_ptr<DisplayObject>& target,
                              std::function<void(GUIMainMenu&)> act) {
    if (!target) return;
    // The menu owns its listeners through listeners_, so a shared pointer captured in one would
    // keep the menu alive for good.
    std::weak_ptr<GUIMainMenu> w = std::static_pointer_cast<GUIMainMenu>(sharedFromThis());
    auto l = platform::makeListener([w, act = std::move(act)](platform::Event&) {
        if (auto p = w.lock(); p && !p->isDestroyed()) act(*p);
    });
    // All clicks go under TAG, which lets destroy() remove them in one call.
    tools::ListenerMgr::gI().addListenerReplace(target, platform::MouseEvent::CLICK, l, TAG);
    listeners_.push_back(std::move(l));
}

// Needs a menu held by a shared_ptr, since the click listeners and the strip's callback are made
// from sharedFromThis().
void GUIMainMenu::init(int slot, int bannerHeight) {
    slot_ = slot;
    // 2. Labels.
    auto play = GUITools::child(*this, "mcPlay.btn");
    auto back = GUITools::child(*this, "mcBack.btn");
    auto multi = GUITools::child(*this, "mcMultiplayer.btn");
    auto shop = GUITools::child(*this, "btnShop");
    auto skills = GUITools::child(*this, "btnSkills");
    auto inventory = GUITools::child(*this, "btnInventory");
    auto dev = GUITools::child(*this, "btnDevTests");
    label(play, I18n::tr("_PLAY", "Play"));
    label(back, I18n::tr("_BACK", "Back"));
    label(multi, I18n::tr("_MENU_BTN_MULTIPLAYER", "Multiplayer"));
    label(shop, I18n::tr("_MENU_BTN_SHOP", "Shop"));
    label(skills, I18n::tr("_MENU_BTN_SKILLS", "Skills"));
    label(inventory, I18n::tr("_MENU_BTN_INVENTORY", "Inventory"));
    label(dev, "tests serveur");
    // 3. The badge.
    const db::SlotPlayer* player = currentPlayer();
    if (auto badge = playerLevel()) {
        try {
            // Without a player the badge shows level 1 and no XP.
            badge->setLevelAndXp(player ? static_cast<int>(player->level) : 1, player ? player->xpTotal : 0);
        } catch (const tools::AssertionError& e) {
            // The badge shows the level and XP all the same; the menu goes on being built.
            platform::ErrorLog::report("GUIMainMenu::init", e.what());
        }
    }
    // 4. Clicks.
    listenClick(play, [](GUIMainMenu& m) { m.onPlay(); });
    listenClick(inventory, [](GUIMainMenu& m) { m.leave([](AppFlowMgr& f) { f.gotoInventory(); }); });
    listenClick(skills, [](GUIMainMenu& m) { m.leave([](AppFlowMgr& f) { f.gotoSkills(); }); });
    listenClick(shop, [](GUIMainMenu& m) { m.leave([](AppFlowMgr& f) { f.gotoShop(std::nullopt); }); });
    listenClick(back, [](GUIMainMenu& m) { m.leave([](AppFlowMgr& f) { f.launchChooseSlot(); }); });
    listenClick(dev, [](GUIMainMenu& m) { m.leave([](AppFlowMgr& f) { f.gotoServerTests(); }); });
    listenClick(multi, [](GUIMainMenu& m) { m.onMultiplayer(); });
    // 5. Room for the advertising banner.
    if (const int h = bannerHeight; h > 0) {
        // A banner 100 high moves the multiplayer and back buttons down by 100, the level badge by
        // 50, and the play button and the strip by 10.
        moveY(GUITools::child(*this, "mcMultiplayer"), h);
        moveY(GUITools::child(*this, "mcBack"), h);
        moveY(GUITools::child(*this, "mcPlayerLevel"), Rounding::round(h * 0.5));
        moveY(GUITools::child(*this, "mcPlay"), Rounding::round(h * 0.1));
        moveY(GUITools::child(*this, "mapSelector"), Rounding::round(h * 0.1));
    }
    // 6. Screens wider than the layout: the lower part moves up by the height the screen lacks.
    if (const double up = GUITools::wideScreenLift(WIDE_RATIO); up > 0)
        for (const char* name : {"btnInventory", "btnSkills", "btnShop", "mcDecoBottom", "mcSkillsArrow"})
            moveY(GUITools::child(*this, name), -up);
    // 7. The arrow toward Skills while points are left.
    if (auto arrow = GUITools::child(*this, "mcSkillsArrow")) {
        // No player counts as no points left, so the arrow is removed in that case too.
        if (player && player->skills().pointsLeft > 0) {
            if (auto tf = GUITools::txt(GUITools::child(*arrow, "mcContent.mcLabel"))) {
                tf->setText(I18n::tr("_MENU_ARROW_SKILLS", "Skill points to spend!"));
                tools::TextTools::fitWidth(tf.get());
            }
        } else {
            GUITools::destroyChild(arrow);
        }
    }
    // 8. The strip of maps.
    if (auto strip = mapSelector(); strip && !strip->isFilled()) {
        std::weak_ptr<GUIMainMenu> w = std::static_pointer_cast<GUIMainMenu>(sharedFromThis());
        // Set before the strip is filled, so the callback is in place as soon as there are maps to
        // choose.
        strip->onPlay = [w] {
            if (auto p = w.lock(); p && !p->isDestroyed()) p->onPlay();
        };
        // A developer slot lists each map number whose class is in the asset library, all
        // unlocked; other slots get the campaign with its locks.
        if (GUIChooseSlot::isDevSlot(slot_)) {
            strip->init(play, developerEntries([](int n) {
                            return platform::AssetLibrary::gI().hasSymbol(
                                MapsCatalog::getMapClassName(std::to_string(n)));
                        }),
                        DEV_START_NUMBER, true);
        } else {
            strip->init(play, campaignEntries(player), -1, false);
        }
    }
}

// A popup that still exists but has been destroyed counts as none, so the player can open a new
// one.
PopupChooseMode* GUIMainMenu::modePopup() const {
    auto popup = modePopup_.lock();
    return popup && !popup->isDestroyed() ? popup.get() : nullptr;
}

// Reached from the play button and from the strip's own callback, so the conditions are tested
// here and not left to the button.
void GUIMainMenu::onPlay() {
    if (modePopup() || isDestroyed()) return;
    auto play = GUITools::child(*this, "mcPlay.btn");
    auto strip = mapSelector();
    // A play button at an alpha other than 1 counts as switched off, even when the call comes from
    // the strip.
    if (!play || play->alpha() != 1 || !strip || !strip->selectedThumb()) return;
    // A thumb's name is THUMB_PREFIX followed by the map's number, so cutting the prefix off
    // leaves the number.
    const std::string mapId =
        strip->selectedThumb()->name().substr(std::string(GUIMapSelector::THUMB_PREFIX).size());
    std::weak_ptr<GUIMainMenu> w = std::static_pointer_cast<GUIMainMenu>(sharedFromThis());
    auto popup = PopupChooseMode::create();
    // Stored before the popup is set up, so that another press finds it through modePopup() and
    // opens no second one.
    modePopup_ = popup;
    popup->init(
        std::nullopt,
        [w](std::optional<bool> normal) {
            // normal is tested for holding an answer, not for being true: a choice of false goes
            // on to onModeChosen(), and no choice leaves the menu as it was.
            auto p = w.lock();
            if (p && !p->isDestroyed() && normal) p->onModeChosen(*normal);
        },
        nullptr, I18n::tr("_CHOOSE_DIFFICULTY", "Choose the difficulty"));
    popup->setMap(mapId, GUIChooseSlot::isDevSlot(slot_));
}

void GUIMainMenu::onModeChosen(bool normal) {
    auto strip = mapSelector();
    if (!strip || !strip->selectedThumb()) return;
    // The number is copied out before destroy(), which takes down the strip that the thumb belongs
    // to.
    const std::string mapId =
        strip->selectedThumb()->name().substr(std::string(GUIMapSelector::THUMB_PREFIX).size());
    // destroy() may release the last other reference, and flow_ is still read after it.
    auto keep = sharedFromThis();
    destroy();
    // startMap() takes the opposite flag: a choice of normal passes false.
    if (flow_) MapsCatalog::startMap(*flow_, mapId, -1, std::nullopt, !normal);
}

void GUIMainMenu::onMultiplayer() {
    const db::SlotPlayer* player = currentPlayer();
    // Without a player the level counts as 1.
    const std::int64_t level = player ? player->level : 1;
    const auto toLobby = [](AppFlowMgr& f) { f.gotoMultiMenu(false); };
    // Three bands: below MULTI_MIN_LEVEL only a notice appears, from there up to just under
    // MULTI_ADVISED_LEVEL the player is asked first, and from MULTI_ADVISED_LEVEL on the lobby
    // opens directly.
    if (level < MULTI_MIN_LEVEL) {
        PopupYesNo::notice(
            I18n::replaceFirst(I18n::tr("_MULTI_WARNING_TOOLOWLEVEL", "Multiplayer opens at level $X."), "$X",
                               std::to_string(MULTI_MIN_LEVEL)));
    } else if (level < MULTI_ADVISED_LEVEL) {
        std::weak_ptr<GUIMainMenu> w = std::static_pointer_cast<GUIMainMenu>(sharedFromThis());
        auto popup = PopupYesNo::create();
        popup->init(I18n::replaceFirst(I18n::tr("_MULTI_WARNING_LOWLEVEL",
                                                "Players below level $X are easily beaten online. Go on?"),
                                       "$X", std::to_string(MULTI_ADVISED_LEVEL)),
                    [w, toLobby](std::optional<bool> yes) {
                        // Only an explicit yes goes on; a no or an empty answer keeps the player
                        // in the menu.
                        if (auto p = w.lock(); p && !p->isDestroyed() && yes == true) p->leave(toLobby);
                    });
    } else {
        leave(toLobby);
    }
}

// The menu is gone before road runs, so the next screen opens without it. keep holds the object
// until flow_ has been read; without a flow the menu just closes.
void GUIMainMenu::leave(const std::function<void(AppFlowMgr&)>& road) {
    auto keep = sharedFromThis();
    destroy();
    if (auto* flow = flow_) road(*flow);
}

void GUIMainMenu::destroy() {
    if (isDestroyed()) return;
    // The strip is found by name among the children, so it has to go before the base class takes
    // the screen apart.
    if (auto strip = mapSelector()) strip->destroy();
    tools::ListenerMgr::gI().destroyGroup(TAG);
    listeners_.clear();
    AGUIScreen::destroy();
}

}  // namespace brast::gui

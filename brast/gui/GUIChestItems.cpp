/*
 * Runs the consumables panel: whether a tapped item's effect can happen now, and what it costs.
 * init() gives each item two callbacks, applyItem() to use one unit and offerOne() to sell one,
 * and a bus listener refreshes an item when its count changes. A purchase runs from offerOne()
 * through the shop callback to onBought() and its question; the map stays paused and questionOpen_
 * stays true for that whole stretch, so each way out has to resume the map.
 */
#include "brast/gui/GUIChestItems.hpp"

#include "brast/game/AGameContent.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/IngameHud.hpp"
#include "brast/game/LvlD.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/game/PlayersMgr.hpp"
#include "brast/gui/AChestItem.hpp"
#include "brast/gui/BuyOutOfShopMgr.hpp"
#include "brast/gui/GUIActionBar.hpp"
#include "brast/gui/GUIIngame.hpp"
#include "brast/gui/GUIToast.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupBoughtSuccess.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "brast/lvld/sprites/spells/SpellMegaBomb.hpp"
#include "db/ASlotRow.hpp"
#include "i18n/I18n.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "tools/events/ChestItemEvent.hpp"

namespace brast::gui {

using i18n::I18n;

GUIChestItems::GUIChestItems() {
    GUITools::populate(*this, SYMBOL);
}

GUIChestItems::~GUIChestItems() {
    *alive_ = false;
}

std::shared_ptr<AChestItem> GUIChestItems::item(const std::string& name) const {
    return GUITools::childAs<AChestItem>(*this, "mc" + name);
}

void GUIChestItems::init(bool clickable, game::HumanPlayer* player) {
    player_ = player;
    clickable_ = clickable;
    // Only the items take taps, not the decor.
    setMouseChildren(true);
    for (int i = 0; i < numChildren(); ++i)
        if (auto c = getChildAt(i); c && !std::dynamic_pointer_cast<AChestItem>(c))
            tools::Tools::disableMouseTree(*c);
    std::weak_ptr<GUIChestItems> self = std::static_pointer_cast<GUIChestItems>(sharedFromThis());
    // Both callbacks hold the panel weakly, since the items are its children and a stored strong
    // pointer would keep their own parent alive. Once the panel is gone, the use callback returns
    // false.
    for (const auto& name : db::ASlotRow::CONSUMABLES)
        if (auto it = item(name))
            it->init(
                player, clickable,
                [self](const std::string& n) {
                    auto me = self.lock();
                    return me && me->applyItem(n);
                },
                [self](const std::string& n) {
                    if (auto me = self.lock()) me->offerOne(n);
                });
    auto& lm = tools::ListenerMgr::gI();
    auto bus = tools::GlobalEventBus::gI();
    // A second init() first takes the old listener off the bus, so that one update does not
    // refresh an item twice.
    if (onUpdate_) lm.removeListener(bus, tools::events::ChestItemEvent::UPDATE_VALUE, onUpdate_, TAG);
    onUpdate_ = platform::makeListener([self](platform::Event& e) {
        auto me = self.lock();
        auto* ev = dynamic_cast<tools::events::ChestItemEvent*>(&e);
        if (!me || !ev) return;
        if (auto it = me->item(ev->itemKind)) it->refresh();
    });
    lm.addListener(bus, tools::events::ChestItemEvent::UPDATE_VALUE, onUpdate_, TAG);
}

void GUIChestItems::destroy() {
    if (onUpdate_)
        tools::ListenerMgr::gI().removeListener(tools::GlobalEventBus::gI(),
                                                tools::events::ChestItemEvent::UPDATE_VALUE, onUpdate_, TAG);
    onUpdate_ = nullptr;
    for (const auto& name : db::ASlotRow::CONSUMABLES)
        if (auto it = item(name)) it->destroy();
    player_ = nullptr;
    *alive_ = false;
    // Last step, because the parent may hold the last reference to the panel and removal could
    // then end it.
    if (auto* p = parent()) p->removeChild(this);
}

bool GUIChestItems::applyItem(const std::string& name) {
    if (!player_ || player_->getCItemQty(name) <= 0) return false;
    const bool applied = doEffect(name);
    // The unit is spent only after the effect has taken place: with 2 bombs held and no monster
    // alive, doEffectBomb() returns false and 2 remain.
    if (applied) player_->useCItem(name);
    return applied;
}

bool GUIChestItems::doEffect(const std::string& name) {
    if (name == "Lives") return doEffectLives();
    if (name == "Gold") return doEffectGold();
    if (name == "Path") return doEffectPath();
    if (name == "ResetSpells") return doEffectResetSpells();
    if (name == "Bomb") return doEffectBomb();
    // An unknown name counts as an effect that did not apply, so applyItem() spends nothing.
    return false;
}

void GUIChestItems::showToast(const std::string& key) const {
    if (auto* hud = GUIIngame::gI(); hud && hud->toast()) hud->toast()->showMessage(I18n::tr(key));
}

bool GUIChestItems::doEffectLives() {
    auto* game = game::AGameContent::getCurrent();
    if (!game || !game->lvlMg()) return false;
    // With 5 lives left this stores 8, and the display is then fed from the stored value rather
    // than from the sum.
    game->lvlMg()->setLivesLeft(game->lvlMg()->livesLeft() + LIVES_GIVEN);
    if (game->getGui()) game->getGui()->updateLivesLeft(game->lvlMg()->livesLeft());
    GUITools::playSound("_chest_lives");
    return true;
}

bool GUIChestItems::doEffectGold() {
    if (!player_) return false;
    player_->changeResources(GOLD_GIVEN, 0, false, "none");
    GUITools::playSound("_chest_gold");
    return true;
}

bool GUIChestItems::doEffectPath() {
    auto* bar = GUIActionBar::current();
    if (!bar || !bar->usePathItem(true)) return false;
    GUITools::playSound("_chest_path");
    return true;
}

bool GUIChestItems::doEffectResetSpells() {
    auto* bar = GUIActionBar::current();
    if (!bar || !bar->useResetSpellsItem(true)) return false;
    GUITools::playSound("_chest_reset");
    return true;
}

bool GUIChestItems::doEffectBomb() {
    using lvld::sprites::spells::SpellMegaBomb;
    if (!lvld::Wave::isWaveRunning() || lvld::sprites::monsters::AMonster::livingMonsters().empty()) {
        showToast("_CHESTITEMS_BOMB_ONLY_WITHMONSTERS");
        return false;
    }
    if (SpellMegaBomb::gI()) {
        showToast("_CHESTITEMS_BOMB_ONLY_ONEATATIME");
        return false;
    }
    auto* players = game::PlayersMgr::gI();
    const auto owner = players ? players->currentPlayer() : nullptr;
    auto bomb = lvld::sprites::ASprite::make<SpellMegaBomb>(0, 0, 0, 0, nullptr, owner);
    bomb->init();
    return true;
}

void GUIChestItems::pauseMap(bool pause) {
    auto* game = game::AGameContent::getCurrent();
    // Without a current map, or while it is being torn down, this does nothing, so a late popup
    // answer can still call it.
    if (game && game->lvlD() && !game->destroying()) game->lvlD()->switchPause(pause);
}

void GUIChestItems::offerOne(const std::string& name) {
    const int kind = BuyOutOfShopMgr::chestItemIndex(name);
    // An open question blocks a second offer, so quick taps on empty items cannot stack popups
    // over one pause.
    if (kind < 0 || questionOpen_) return;
    // Flag and pause are set before the shop is called, so a callback that comes back at once
    // finds them in place and can undo them.
    questionOpen_ = true;
    pauseMap(true);
    std::weak_ptr<GUIChestItems> self = std::static_pointer_cast<GUIChestItems>(sharedFromThis());
    // The second argument is twice the item's index, so index 3 asks for 6. If the panel is gone
    // when the answer comes, the map is resumed here, or it would stay paused with nobody left to
    // resume it.
    BuyOutOfShopMgr::buyOutOfShop(BuyOutOfShopMgr::TAB_CHEST_ITEMS, 2 * kind, [self, name](int units) {
        if (auto me = self.lock())
            me->onBought(name, units);
        else
            pauseMap(false);
    });
}

void GUIChestItems::onBought(const std::string& name, int units) {
    if (units <= 0) {
        questionOpen_ = false;
        pauseMap(false);
        return;
    }
    // The units are the player's and saved already; the panel follows through the update event.
    if (auto success = PopupBoughtSuccess::gI()) success->dismiss();
    std::weak_ptr<GUIChestItems> self = std::static_pointer_cast<GUIChestItems>(sharedFromThis());
    auto popup = PopupYesNo::create();
    popup->init(I18n::tr(PopupBoughtSuccess::TITLE_KEY) + "\n\n\n" + I18n::tr(USE_NOW_KEY),
                [self, name](std::optional<bool> yes) {
                    // The map resumes first, even if the panel has gone. questionOpen_ is cleared
                    // before onTap(), because a tap that led back to offerOne() would be turned
                    // away while it is set. Closing without an answer counts as no, and the unit
                    // stays with the player.
                    pauseMap(false);
                    auto me = self.lock();
                    if (!me) return;
                    me->questionOpen_ = false;
                    if (yes.value_or(false))
                        if (auto it = me->item(name)) it->onTap();
                });
}

}  // namespace brast::gui

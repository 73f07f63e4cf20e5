/*
 * Fills the platform's class registry with the GUI classes, so that objects can be made from a
 * class name. An entry joins a class name to its parent's name and to a factory that returns a new
 * object as an EventDispatcher pointer. Classes with special needs, such as the spell buttons and
 * the chest consumables, get their entries in loops that bind the constructor's argument. The last
 * step starts the listening for monster sightings. An entry must be in place before the registry
 * is asked for that class.
 */
#include "brast/gui/RegisterClasses.hpp"

#include "brast/lvld/sprites/ACellSprite.hpp"

#include <memory>

#include "brast/game/IngameHud.hpp"
#include "brast/gui/AChestItem.hpp"
#include "brast/gui/AGUIScreen.hpp"
#include "brast/gui/AGUIStatusBar.hpp"
#include "brast/gui/AGUITowerSpellButton.hpp"
#include "brast/gui/AMCShopItemChestItem.hpp"
#include "brast/gui/AMCShopItemEquip.hpp"
#include "brast/gui/AMCShopItemFreeAxes.hpp"
#include "brast/gui/AMCShopItemSKillPts.hpp"
#include "brast/gui/AMCShopItemSKillReset.hpp"
#include "brast/gui/AMCShopItemXPBonus.hpp"
#include "brast/gui/AOverIgBtn.hpp"
#include "brast/gui/GUIActionBar.hpp"
#include "brast/gui/GUIChest.hpp"
#include "brast/gui/GUIChestItems.hpp"
#include "brast/gui/GUIMapSelector.hpp"
#include "brast/gui/GUIMultiAttackRow.hpp"
#include "brast/gui/GUINextWaveBubble.hpp"
#include "brast/gui/GUIPathCell.hpp"
#include "brast/gui/GUIPlayerLevel.hpp"
#include "brast/gui/GUIProgressBar.hpp"
#include "brast/gui/GUIProgressBarDual.hpp"
#include "brast/gui/GUIResource.hpp"
#include "brast/gui/GUIResources.hpp"
#include "brast/gui/GUISpellButton.hpp"
#include "brast/gui/GUIToast.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/GUITowerButton.hpp"
#include "brast/gui/GUITowerMenu.hpp"
#include "brast/gui/OverIgBtn_NewEnemy.hpp"
#include "brast/gui/PopupWait.hpp"
#include "brast/gui/ShopMgr.hpp"
#include "brast/gui/XPBonus.hpp"
#include "brast/gui/XPBonusNone.hpp"
#include "brast/gui/equip/AIconItemEmpty.hpp"
#include "brast/gui/equip/AStatLines.hpp"
#include "db/ASlotRow.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "platform/runtime/StaticStates.hpp"

namespace brast::gui {

void registerClasses() {
    // Held by reference: entries added to a copy would be lost when the function returns.
    auto& reg = platform::ClassRegistry::instance();
    // The factory runs on request, not here, and makes a separate object on each call. The cast
    // gives the factories one return type while the pointer still shares ownership of the whole
    // object.
    reg.registerClass(GUIProgressBar::CLASS_NAME, "platform::Sprite", [] {
        return std::static_pointer_cast<platform::EventDispatcher>(std::make_shared<GUIProgressBar>());
    });
    // The parent is named by the other bar's own constant, so the registry knows the dual bar as a
    // kind of GUIProgressBar and a renamed class cannot break the link.
    reg.registerClass(GUIProgressBarDual::CLASS_NAME, GUIProgressBar::CLASS_NAME, [] {
        return std::static_pointer_cast<platform::EventDispatcher>(std::make_shared<GUIProgressBarDual>());
    });
    reg.registerClass(GUIMultiAttackRow::CLASS_NAME, "platform::Sprite", [] {
        return std::static_pointer_cast<platform::EventDispatcher>(std::make_shared<GUIMultiAttackRow>());
    });
    // The build and spell buttons of the action bar: one code class for the build buttons, one per
    // spell's art for the spell buttons.
    reg.registerClass(GUITowerButton::CLASS_NAME, "platform::Sprite", [] {
        return std::static_pointer_cast<platform::EventDispatcher>(std::make_shared<GUITowerButton>());
    });
    // No factory here: the constructor used below needs a spell, which the plain class name does
    // not tell. The entry serves as the parent of the spells' own entries.
    reg.registerClass(GUISpellButton::CLASS_NAME, "platform::Sprite", nullptr);
    using Spell = GUISpellButton::Spell;
    // A spell's entry is named after its art symbol and makes a button already bound to that
    // spell. A spell left out of this list gets no entry, so a new one has to be added here as
    // well.
    for (const Spell spell : {Spell::Firebolt, Spell::Freeze, Spell::Berserk})
        reg.registerClass(std::string("com.quorl.brast.gui::") + GUISpellButton::symbolOf(spell),
                          GUISpellButton::CLASS_NAME, [spell] {
                              // The spell is captured by value, since the factory is called long
                              // after the loop variable is gone.
                              return std::static_pointer_cast<platform::EventDispatcher>(
                                  std::make_shared<GUISpellButton>(spell));
                          });
    reg.registerClass(GUIPlayerLevel::CLASS_NAME, "platform::Sprite", [] {
        return std::static_pointer_cast<platform::EventDispatcher>(std::make_shared<GUIPlayerLevel>());
    });
    // The places and stat lines of the inventory's art.
    reg.registerClass(equip::AIconItemEmpty::CLASS_NAME, "platform::Sprite", [] {
        return std::static_pointer_cast<platform::EventDispatcher>(std::make_shared<equip::AIconItemEmpty>());
    });
    reg.registerClass(equip::AStatLines::CLASS_NAME, "platform::Sprite", [] {
        return std::static_pointer_cast<platform::EventDispatcher>(std::make_shared<equip::AStatLines>());
    });
    reg.registerClass(GUIMapSelector::CLASS_NAME, "platform::Sprite", [] {
        return std::static_pointer_cast<platform::EventDispatcher>(std::make_shared<GUIMapSelector>());
    });
    // The HUD's parts placed in its art.
    reg.registerClass(GUIResource::CLASS_NAME, "platform::Sprite", [] {
        return std::static_pointer_cast<platform::EventDispatcher>(std::make_shared<GUIResource>());
    });
    reg.registerClass(GUIResources::CLASS_NAME, "platform::Sprite", [] {
        return std::static_pointer_cast<platform::EventDispatcher>(std::make_shared<GUIResources>());
    });
    reg.registerClass(GUIToast::CLASS_NAME, "platform::Sprite", [] {
        return std::static_pointer_cast<platform::EventDispatcher>(std::make_shared<GUIToast>());
    });
    // This constructor takes a layout symbol, so objects made through the class name get the
    // action bar's.
    reg.registerClass(AGUIStatusBar::CLASS_NAME, "platform::Sprite", [] {
        return std::static_pointer_cast<platform::EventDispatcher>(
            std::make_shared<AGUIStatusBar>(AGUIStatusBar::ACTION_BAR_SYMBOL));
    });
    // The bottom bar of the HUD.
    reg.registerClass(GUIActionBar::CLASS_NAME, AGUIStatusBar::CLASS_NAME, [] {
        return std::static_pointer_cast<platform::EventDispatcher>(std::make_shared<GUIActionBar>());
    });
    // The shop's content and item clips, the XP bonus pictures, the chest and its consumables.
    auto code = [&reg](const std::string& name, auto make) {
        reg.registerClass(name, "platform::Sprite",
                          [make] { return std::static_pointer_cast<platform::EventDispatcher>(make()); });
    };
    // Only the making function is passed on; no shop object exists until the registry is asked for
    // one.
    code(ShopMgr::CLASS_NAME, [] { return std::make_shared<ShopMgr>(); });
    code(AMCShopItemXPBonus::CLASS_NAME, [] { return std::make_shared<AMCShopItemXPBonus>(); });
    code(AMCShopItemSKillPts::CLASS_NAME, [] { return std::make_shared<AMCShopItemSKillPts>(); });
    code(AMCShopItemSKillReset::CLASS_NAME, [] { return std::make_shared<AMCShopItemSKillReset>(); });
    code(AMCShopItemChestItem::CLASS_NAME, [] { return std::make_shared<AMCShopItemChestItem>(); });
    code(AMCShopItemEquip::CLASS_NAME, [] { return std::make_shared<AMCShopItemEquip>(); });
    code(AMCShopItemFreeAxes::CLASS_NAME, [] { return std::make_shared<AMCShopItemFreeAxes>(); });
    code(XPBonus::CLASS_NAME, [] { return std::make_shared<XPBonus>(); });
    code(XPBonusNone::CLASS_NAME, [] { return std::make_shared<XPBonusNone>(); });
    code(GUIChest::CLASS_NAME, [] { return std::make_shared<GUIChest>(); });
    code(GUIChestItems::CLASS_NAME, [] { return std::make_shared<GUIChestItems>(); });
    // One class serves the whole list of consumables, with one entry per kind. For a kind K the
    // entry is CLASS_PREFIX followed by K, and its factory makes an AChestItem from the symbol
    // ChestItemK, so a kind added to CONSUMABLES gets its entry without a change here.
    for (const auto& kind : db::ASlotRow::CONSUMABLES)
        code(AChestItem::CLASS_PREFIX + kind,
             [kind] { return std::make_shared<AChestItem>("ChestItem" + kind); });
    // The notices over the map: first sightings of monster kinds, and their teardown with the map.
    OverIgBtn_NewEnemy::listenForSightings();
}

}  // namespace brast::gui

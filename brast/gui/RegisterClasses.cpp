#include "brast/gui/RegisterClasses.hpp"

#include <memory>

#include "brast/gui/AGUIScreen.hpp"
#include "brast/gui/AGUIStatusBar.hpp"
#include "brast/gui/AGUITowerSpellButton.hpp"
#include "brast/gui/AOverIgBtn.hpp"
#include "brast/gui/GUIActionBar.hpp"
#include "brast/gui/GUIAdBannerInfo.hpp"
#include "brast/gui/GUIMapSelector.hpp"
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
#include "brast/gui/PopupChooseMode.hpp"
#include "brast/gui/PopupConfirmQuit.hpp"
#include "brast/gui/PopupWait.hpp"
#include "brast/game/IngameHud.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "platform/runtime/StaticStates.hpp"

namespace brast::gui {

void registerClasses() {
    auto& reg = platform::ClassRegistry::instance();
    reg.registerClass(GUIProgressBar::CLASS_NAME, "platform::Sprite", [] {
        return std::static_pointer_cast<platform::EventDispatcher>(std::make_shared<GUIProgressBar>());
    });
    reg.registerClass(GUIProgressBarDual::CLASS_NAME, GUIProgressBar::CLASS_NAME, [] {
        return std::static_pointer_cast<platform::EventDispatcher>(std::make_shared<GUIProgressBarDual>());
    });
    // The build and spell buttons of the action bar: one code class for the build buttons, one per
    // spell's art for the spell buttons.
    reg.registerClass(GUITowerButton::CLASS_NAME, "platform::Sprite", [] {
        return std::static_pointer_cast<platform::EventDispatcher>(std::make_shared<GUITowerButton>());
    });
    reg.registerClass(GUISpellButton::CLASS_NAME, "platform::Sprite", nullptr);
    using Spell = GUISpellButton::Spell;
    for (const Spell spell : {Spell::Firebolt, Spell::Freeze, Spell::Berserk})
        reg.registerClass(std::string("com.quorl.brast.gui::") + GUISpellButton::symbolOf(spell),
                          GUISpellButton::CLASS_NAME, [spell] {
                              return std::static_pointer_cast<platform::EventDispatcher>(
                                  std::make_shared<GUISpellButton>(spell));
                          });
    platform::StaticStates::add("brast::gui::actionButtons", [] { AGUITowerSpellButton::resetForTests(); });
    reg.registerClass(GUIPlayerLevel::CLASS_NAME, "platform::Sprite", [] {
        return std::static_pointer_cast<platform::EventDispatcher>(std::make_shared<GUIPlayerLevel>());
    });
    reg.registerClass(GUIMapSelector::CLASS_NAME, "platform::Sprite", [] {
        return std::static_pointer_cast<platform::EventDispatcher>(std::make_shared<GUIMapSelector>());
    });
    platform::StaticStates::add("brast::gui::menus", [] { PopupChooseMode::resetForTests(); });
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
    reg.registerClass(AGUIStatusBar::CLASS_NAME, "platform::Sprite", [] {
        return std::static_pointer_cast<platform::EventDispatcher>(
            std::make_shared<AGUIStatusBar>(AGUIStatusBar::ACTION_BAR_SYMBOL));
    });
    // The bottom bar of the HUD.
    reg.registerClass(GUIActionBar::CLASS_NAME, AGUIStatusBar::CLASS_NAME, [] {
        return std::static_pointer_cast<platform::EventDispatcher>(std::make_shared<GUIActionBar>());
    });
    platform::StaticStates::add("brast::gui::screens", [] {
        PopupWait::resetForTests();
        PopupConfirmQuit::resetForTests();
        AGUIScreen::resetForTests();
        GUIAdBannerInfo::resetForTests();
        GUITools::setBannerHeightSource(nullptr);
        GUITowerMenu::resetForTests();
    });
    // The notices over the map: first sightings of monster kinds, and their teardown with the map.
    OverIgBtn_NewEnemy::listenForSightings();
    game::IngameHud::overlayTeardown = [] {
        AOverIgBtn::destroyAllInstances();
        GUINextWaveBubble::destroyAllInstances();
    };
    platform::StaticStates::add("brast::gui::notices", [] {
        AOverIgBtn::destroyAllInstances();
        GUINextWaveBubble::destroyAllInstances();
        GUIPathCell::destroyAllAvailable();
    });
}

}  // namespace brast::gui

#include "app/GameScreens.hpp"

#include <algorithm>

#include "app/MapStarter.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "brast/game/AppFlowMgr.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/gui/AGUIScreen.hpp"
#include "brast/gui/AGUITowerSpellButton.hpp"
#include "brast/gui/FreeAxesClock.hpp"
#include "brast/gui/GUIChooseSlot.hpp"
#include "brast/gui/GUIIngame.hpp"
#include "brast/gui/GUILoadingScreen.hpp"
#include "brast/gui/GUIMainMenu.hpp"
#include "brast/gui/GUIShop.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupError.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "brast/gui/equip/GUIInventory.hpp"
#include "brast/gui/equip/LootCasino.hpp"
#include "brast/skills/SkillsData.hpp"
#include "brast/skills/gui/GUISkillTrees.hpp"
#include "db/GlobalSQLData.hpp"

namespace app {

using brast::game::AppFlowMgr;

void GameScreens::wire(std::function<void()> quit) {
    AppFlowMgr::setLoadingScreenClass(&brast::gui::GUILoadingScreen::make);
    AppFlowMgr::setScreenFactory(AppFlowMgr::CHOOSE_SLOT, [](AppFlowMgr& flow) {
        return std::static_pointer_cast<platform::DisplayObject>(
            brast::gui::GUIChooseSlot::launch(flow.rootContainer()));
    });
    AppFlowMgr::setScreenFactory(AppFlowMgr::MAIN_MENU, [](AppFlowMgr& flow) {
        return std::static_pointer_cast<platform::DisplayObject>(
            brast::gui::GUIMainMenu::launch(flow.currentSlot(), flow.rootContainer()));
    });
    // The shop, on the tab the flow was asked for; its advert waits outlive each shop screen.
    auto freeAxes = std::make_shared<brast::gui::FreeAxesClock>();
    AppFlowMgr::setScreenFactory(AppFlowMgr::SHOP, [freeAxes](AppFlowMgr& flow) {
        auto shop = std::make_shared<brast::gui::GUIShop>();
        shop->open(flow.rootContainer());
        shop->init(flow.humanPlayer().get(), flow.shopTab(), freeAxes.get(),
                   [&flow] { flow.gotoMainMenu(false); });
        return std::static_pointer_cast<platform::DisplayObject>(shop);
    });
    AppFlowMgr::setScreenFactory(
        AppFlowMgr::INVENTORY, [](AppFlowMgr& flow) -> std::shared_ptr<platform::DisplayObject> {
            const auto& player = flow.humanPlayer();
            auto* equipment = player ? player->equipment() : nullptr;
            if (!equipment) return nullptr;
            // The characters' figures are computed afresh for the screen.
            equipment->computeAll();
            brast::gui::equip::GUIInventory::Host host;
            std::weak_ptr<brast::game::HumanPlayer> who = player;
            host.playerLevel = [who] {
                auto p = who.lock();
                return p ? static_cast<int>(p->level()) : 1;
            };
            host.saveItems = [] {
                auto* data = db::GlobalSQLData::gI();
                return data && data->save(false, false, true, false);
            };
            host.close = [&flow] { flow.gotoMainMenu(true); };
            return brast::gui::equip::GUIInventory::launch(*equipment, std::move(host), flow.rootContainer());
        });
    // The loot wheel after a won map (or the developer's casino test): the item goes to the slot's bag.
    AppFlowMgr::setScreenFactory(
        AppFlowMgr::LOOT_CASINO, [](AppFlowMgr& flow) -> std::shared_ptr<platform::DisplayObject> {
            const auto& player = flow.humanPlayer();
            auto* equipment = player ? player->equipment() : nullptr;
            if (!equipment) return nullptr;
            brast::gui::equip::LootCasino::Host host;
            host.equipment = equipment;
            host.playerLevel = static_cast<int>(player->level());
            host.seed = flow.lootSeed();
            host.toInventory = [&flow] { flow.gotoInventory(); };
            host.playSound = [](const std::string& sound) { brast::gui::GUITools::playSound(sound); };
            return brast::gui::equip::LootCasino::launch(std::max(1, flow.lootLevel()), std::move(host),
                                                         flow.rootContainer());
        });
    AppFlowMgr::setScreenFactory(
        AppFlowMgr::SKILLS, [](AppFlowMgr& flow) -> std::shared_ptr<platform::DisplayObject> {
            const auto& player = flow.humanPlayer();
            auto* skills = player ? dynamic_cast<brast::skills::SkillsData*>(player->skills()) : nullptr;
            if (!skills) return nullptr;
            brast::skills::gui::GUISkillTrees::Roads roads;
            roads.back = [&flow] { flow.gotoMainMenu(false); };
            roads.shop = [&flow] { flow.gotoShop(std::string("skills")); };
            std::weak_ptr<brast::game::HumanPlayer> who = player;
            roads.reset = [who, &flow] {
                if (auto p = who.lock()) p->resetSkills(true);
                flow.gotoSkills();
            };
            return brast::skills::gui::GUISkillTrees::launch(*skills, static_cast<int>(player->level()),
                                                             std::move(roads), flow.rootContainer());
        });
    AppFlowMgr::setScreenDestroyer([](platform::DisplayObject& shown) {
        auto* screen = dynamic_cast<brast::gui::AGUIScreen*>(&shown);
        if (screen && !screen->isDestroyed()) screen->destroy();
        return screen != nullptr;
    });
    AppFlowMgr::setNoticeHook([](const std::string& text, std::function<void()> done) {
        auto popup = brast::gui::PopupError::create();
        popup->init(text, [done](std::optional<bool>) {
            if (done) done();
        });
    });
    AppFlowMgr::setQuestionHook([](const std::string& text, std::function<void(bool)> answer) {
        auto popup = brast::gui::PopupYesNo::create();
        popup->init(text, [answer](std::optional<bool> yes) {
            if (answer) answer(yes.value_or(false));
        });
    });
    AppFlowMgr::setQuitAction(std::move(quit));
    MapStarter::install();
    MapStarter::links().makeHud = [] { return std::make_shared<brast::gui::GUIIngame>(); };
    // The lift of a dragged build or spell ghost above the pointer, for this device.
    brast::gui::AGUITowerSpellButton::computeGhostOffset();
}

GameScreens::GameScreens(AppFlowMgr& flow) : flow_(flow) {
    brast::gui::GUIFlow::set(this);
}

GameScreens::~GameScreens() {
    if (brast::gui::GUIFlow::gI() == this) brast::gui::GUIFlow::set(nullptr);
}

void GameScreens::chooseSlot(int slot) {
    flow_.chooseSlot(slot);
}
void GameScreens::launchChooseSlot() {
    flow_.launchChooseSlot();
}
void GameScreens::confirmQuit() {
    flow_.confirmQuit();
}

}  // namespace app

#include "app/GameScreens.hpp"

#include <algorithm>

#include "app/MapStarter.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "brast/game/AppFlowMgr.hpp"
#include "brast/game/DevOptions.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/gui/AGUIScreen.hpp"
#include "brast/gui/AGUITowerSpellButton.hpp"
#include "brast/gui/ChooseLoadGameDev.hpp"
#include "brast/gui/FreeAxesClock.hpp"
#include "brast/gui/GUIChooseSlot.hpp"
#include "brast/gui/GUIIngame.hpp"
#include "brast/gui/GUILoadingScreen.hpp"
#include "brast/gui/GUIMainMenu.hpp"
#include "brast/gui/GUIMatchScreens.hpp"
#include "brast/gui/GUIMultiHistory.hpp"
#include "brast/gui/GUIMultiMenu.hpp"
#include "brast/gui/GUIMultiRanking.hpp"
#include "brast/gui/GUIServerTests.hpp"
#include "brast/gui/GUIShop.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupError.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "brast/gui/equip/GUIInventory.hpp"
#include "brast/gui/equip/LootCasino.hpp"
#include "brast/multiplayer/OnlineSession.hpp"
#include "brast/skills/SkillsData.hpp"
#include "brast/skills/gui/GUISkillTrees.hpp"
#include "db/GlobalSQLData.hpp"
#include "net/GameServerSettings.hpp"
#include "tools/GameConfig.hpp"
#include "tools/system/DeviceIdProvider.hpp"
#include "tools/system/ScreenInfo.hpp"

namespace app {

using brast::game::AppFlowMgr;

namespace {

// The online session of the run, made when a multiplayer screen first needs it (the server's address
// is read then).
// A match's map is started by the flow, and a match's error takes the flow back to the main menu.
struct Online {
    explicit Online(AppFlowMgr& f) : flow(f) {}
    AppFlowMgr& flow;
    std::unique_ptr<brast::multiplayer::OnlineSession> session;
    brast::multiplayer::OnlineSession& get() {
        if (!session) {
            auto* f = &flow;
            session = std::make_unique<brast::multiplayer::OnlineSession>(
                net::GameServerSettings::makeClient(), tools::system::ScreenInfo::appVersion, nullptr,
                std::make_shared<brast::gui::GUIMatchScreens>([f] { f->gotoMainMenu(false); }));
        }
        return *session;
    }
};

// The found match goes to its map through the match manager (the map's battle host owns the match),
// which has the flow start it.
void startMatchMap(Online& online, const brast::multiplayer::MatchClient::Found& found) {
    auto& multi = online.get().multi();
    auto* flow = &online.flow;
    multi.startMap = [flow](AppFlowMgr::MapStart start) { flow->startMap(std::move(start)); };
    multi.startMatch(found);
}

}  // namespace

void GameScreens::wire(AppFlowMgr& target, std::function<void()> quit,
                       std::shared_ptr<const brast::gui::GUIChooseSlot::Links> slotScreen,
                       std::shared_ptr<brast::gui::PopupWait::Shared> waits) {
    target.setLoadingScreenClass(&brast::gui::GUILoadingScreen::make);
    // Every screen the flow makes: the menu screens of the run that carry a version clip are counted
    // (the first two of a debug build show the version).
    auto versions = std::make_shared<int>(0);
    const auto setScreenFactory = [versions, &target](const std::string& name,
                                                      AppFlowMgr::ScreenFactory make) {
        target.setScreenFactory(name, [versions, make = std::move(make)](AppFlowMgr& flow) {
            auto shown = make(flow);
            if (auto* screen = dynamic_cast<brast::gui::AGUIScreen*>(shown.get()))
                screen->labelVersion(*versions);
            return shown;
        });
    };
    // The slot choice hands its choices to the flow and its restore to the server copy, once the
    // launcher has them.
    // Each menu screen keeps the flow's banner room free.
    setScreenFactory(AppFlowMgr::CHOOSE_SLOT, [slotScreen](AppFlowMgr& flow) {
        return std::static_pointer_cast<platform::DisplayObject>(brast::gui::GUIChooseSlot::launch(
            flow.rootContainer(), slotScreen ? *slotScreen : brast::gui::GUIChooseSlot::Links{},
            flow.bannerHeight()));
    });
    setScreenFactory(AppFlowMgr::MAIN_MENU, [](AppFlowMgr& flow) {
        return std::static_pointer_cast<platform::DisplayObject>(brast::gui::GUIMainMenu::launch(
            flow.currentSlot(), flow.rootContainer(), &flow, flow.bannerHeight()));
    });
    // The shop, on the tab the flow was asked for; its advert waits outlive each shop screen.
    auto freeAxes = std::make_shared<brast::gui::FreeAxesClock>(std::move(waits));
    setScreenFactory(AppFlowMgr::SHOP, [freeAxes](AppFlowMgr& flow) {
        auto shop = std::make_shared<brast::gui::GUIShop>();
        shop->open(flow.rootContainer());
        shop->init(
            flow.humanPlayer().get(), flow.shopTab(), freeAxes.get(), [&flow] { flow.gotoMainMenu(false); },
            flow.bannerHeight());
        return std::static_pointer_cast<platform::DisplayObject>(shop);
    });
    // How often the inventory's first-use help was shown in this run of the program.
    auto firstHelp = std::make_shared<int>(0);
    setScreenFactory(
        AppFlowMgr::INVENTORY, [firstHelp](AppFlowMgr& flow) -> std::shared_ptr<platform::DisplayObject> {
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
            host.firstHelpCount = firstHelp;
            host.bannerHeight = flow.bannerHeight();
            return brast::gui::equip::GUIInventory::launch(*equipment, std::move(host), flow.rootContainer());
        });
    // The loot wheel after a won map (or the developer's casino test): the item goes to the slot's bag.
    setScreenFactory(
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
    setScreenFactory(AppFlowMgr::SKILLS, [](AppFlowMgr& flow) -> std::shared_ptr<platform::DisplayObject> {
        const auto& player = flow.humanPlayer();
        auto* skills = player ? dynamic_cast<brast::skills::SkillsData*>(player->skills()) : nullptr;
        if (!skills) return nullptr;
        brast::skills::gui::GUISkillTrees::Roads roads;
        roads.back = [&flow] { flow.gotoMainMenu(false); };
        roads.shop = [&flow] { flow.gotoShop(std::string("skills")); };
        roads.learnEveryRank = flow.devOptions() && flow.devOptions()->SKILL_CLICK_ALL;
        std::weak_ptr<brast::game::HumanPlayer> who = player;
        roads.reset = [who, &flow] {
            if (auto p = who.lock()) p->resetSkills(true);
            flow.gotoSkills();
        };
        return brast::skills::gui::GUISkillTrees::launch(*skills, static_cast<int>(player->level()),
                                                         std::move(roads), flow.rootContainer(),
                                                         flow.bannerHeight());
    });
    // Online play: the lobby, its lists and the developers' server tests share the run's session.
    auto online = std::make_shared<Online>(target);
    setScreenFactory(AppFlowMgr::MULTI_MENU, [online](AppFlowMgr& flow) {
        auto& session = online->get();
        brast::gui::GUIMultiMenu::Host host;
        host.back = [&flow] { flow.gotoMainMenu(false); };
        host.ranking = [&flow] { flow.gotoMultiRanking(); };
        host.history = [&flow] { flow.gotoMultiHistory(); };
        host.startMatch = [online](const brast::multiplayer::MatchClient::Found& found) {
            startMatchMap(*online, found);
        };
        host.player = flow.humanPlayer().get();
        if (auto* ids = tools::system::DeviceIdProvider::gI()) host.deviceId = ids->getDeviceId();
        return std::static_pointer_cast<platform::DisplayObject>(
            brast::gui::GUIMultiMenu::launch(session, std::move(host), flow.rootContainer()));
    });
    setScreenFactory(AppFlowMgr::MULTI_RANKING, [online](AppFlowMgr& flow) {
        auto screen = std::make_shared<brast::gui::GUIMultiRanking>(online->get().gateway(),
                                                                    [&flow] { flow.gotoMultiMenu(false); });
        screen->open(flow.rootContainer());
        screen->init();
        return std::static_pointer_cast<platform::DisplayObject>(screen);
    });
    setScreenFactory(AppFlowMgr::MULTI_HISTORY, [online](AppFlowMgr& flow) {
        auto& session = online->get();
        auto screen = std::make_shared<brast::gui::GUIMultiHistory>(
            session.gateway(), session.player() ? session.player()->id : 0,
            [&flow] { flow.gotoMultiMenu(false); });
        screen->open(flow.rootContainer());
        screen->init();
        return std::static_pointer_cast<platform::DisplayObject>(screen);
    });
    setScreenFactory(AppFlowMgr::SERVER_TESTS,
                     [online](AppFlowMgr& flow) -> std::shared_ptr<platform::DisplayObject> {
                         // A developer screen: outside developer configurations the flow shows
                         // its stand-in only.
                         if (tools::GameConfig::debugLevel <= 3) return nullptr;
                         auto screen = std::make_shared<brast::gui::GUIServerTests>(
                             online->get(),
                             [] {
                                 return std::static_pointer_cast<net::AGatewayClient>(
                                     net::GameServerSettings::makeClient());
                             },
                             [&flow] { flow.gotoMainMenu(false); });
                         screen->open(flow.rootContainer());
                         screen->init();
                         return std::static_pointer_cast<platform::DisplayObject>(screen);
                     });
    target.setScreenDestroyer([](platform::DisplayObject& shown) {
        auto* screen = dynamic_cast<brast::gui::AGUIScreen*>(&shown);
        if (screen && !screen->isDestroyed()) screen->destroy();
        return screen != nullptr;
    });
    target.setNoticeHook([](const std::string& text, std::function<void()> done) {
        auto popup = brast::gui::PopupError::create();
        popup->init(text, [done](std::optional<bool>) {
            if (done) done();
        });
    });
    target.setQuestionHook([](const std::string& text, std::function<void(bool)> answer) {
        auto popup = brast::gui::PopupYesNo::create();
        popup->init(text, [answer](std::optional<bool> yes) {
            if (answer) answer(yes.value_or(false));
        });
    });
    target.setQuitAction(std::move(quit));
    MapStarter::install(target);
    MapStarter::links().makeHud = [] {
        // The lift of a dragged build or spell ghost above the pointer, for this device, in the map's
        // battle that the HUD is made in.
        brast::gui::AGUITowerSpellButton::computeGhostOffset();
        return std::make_shared<brast::gui::GUIIngame>();
    };
}

GameScreens::GameScreens(AppFlowMgr& flow, std::function<void()> quit,
                         std::shared_ptr<const brast::gui::GUIChooseSlot::Links> slotScreen,
                         std::shared_ptr<brast::gui::PopupWait::Shared> waits)
    : flow_(flow) {
    wire(flow, std::move(quit), std::move(slotScreen), std::move(waits));
}

GameScreens::~GameScreens() = default;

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

#include "app/MapStarter.hpp"

#include <chrono>
#include <exception>
#include <string>

#include "app/FileWavePackageLoader.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "brast/game/ADevOptions.hpp"
#include "brast/game/CampaignHost.hpp"
#include "brast/game/CampaignLinks.hpp"
#include "brast/game/GameContent.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/game/PlayersMgr.hpp"
#include "brast/gui/GUIMapEndPopups.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/Battle.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/TowerMenuLink.hpp"
#include "brast/rules/SpritesData.hpp"
#include "brast/rules/TowerPriceTable.hpp"
#include "launcher/FileLoader.hpp"
#include "platform/events/ErrorLog.hpp"
#include "platform/runtime/Random.hpp"
#include "platform/runtime/StaticStates.hpp"
#include "sound/MusicMgr.hpp"
#include "sound/QuorlSound.hpp"
#include "sound/SoundMgrGetTimer.hpp"

namespace app {

using brast::game::AppFlowMgr;
using brast::game::MapsCatalog;

namespace {

// What a map start holds beyond the map: the tower prices of its player, and a players manager of its
// own when no slot is in play.
struct StartState {
    std::unique_ptr<brast::rules::TowerPriceTable> prices;
    std::unique_ptr<brast::game::PlayersMgr> guest;
};

StartState& state() {
    static StartState s;
    return s;
}

std::shared_ptr<brast::lvld::APlayer> currentPlayer() {
    auto* players = brast::game::PlayersMgr::gI();
    return players ? players->currentPlayer() : nullptr;
}

bool hasSound(const std::string& id) {
    return sound::SoundMgrGetTimer::gI() && sound::SoundMgrGetTimer::gI()->getSound(id);
}

// A building's price after it was built or sold (the tower menu puts its own in place while it lives).
void refreshPrice(const std::string& buildingClass, int level) {
    auto* prices = brast::rules::TowerPriceTable::getCurrent();
    auto player = currentPlayer();
    if (prices && player && prices->hasPrice(buildingClass, level))
        prices->getPrice(buildingClass, level).refresh(*player);
}

std::uint64_t newSeed() {
    if (MapStarter::fixedSeed) return *MapStarter::fixedSeed;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

brast::game::GameLinks& MapStarter::links() {
    static brast::game::GameLinks gameLinks;
    return gameLinks;
}

void MapStarter::install() {
    platform::StaticStates::add("app::MapStarter", [] {
        release();
        fixedSeed.reset();
    });
    AppFlowMgr::setMapStarter(&MapStarter::start);
    AppFlowMgr::setMapLeftHook(&MapStarter::release);
    auto& links = MapStarter::links();
    links = brast::game::GameLinks();
    brast::game::CampaignLinks::install(links);
    links.popups = std::make_shared<brast::gui::GUIMapEndPopups>();
    links.rootContainer = []() -> std::shared_ptr<platform::DisplayObjectContainer> {
        auto* flow = AppFlowMgr::getCurrent();
        return flow ? flow->rootContainer() : nullptr;
    };
    links.playSound = [](const std::string& id) { brast::gui::GUITools::playSound(id); };
    links.fadeOutMusic = [] {
        if (sound::MusicMgr::instance()) sound::MusicMgr::gI().fadeOutAll();
    };
    // The music steps back under a banner and comes back after it.
    links.duckMusic = [](double volume, double step, int ms, const std::string& group) {
        auto* music = sound::MusicMgr::instance();
        if (auto playing = music ? music->currentMusic() : nullptr)
            playing->duck(ms, group, {}, volume, step);
    };
    MapsCatalog::playMusic = [](const std::string& id) {
        if (hasSound(id)) sound::MusicMgr::gI().playMusic(id);
    };
    MapsCatalog::stopMusic = [] {
        if (sound::MusicMgr::instance()) sound::MusicMgr::gI().stopMusic();
    };
    links.unloadMonsterPackages = [] {
        launcher::FileLoader::unloadAllSWFNamesStartingBy(FileWavePackageLoader::MONSTER_PREFIX);
    };
    // A won map moves the campaign on; the slot keeps it at once.
    links.updateMapReached = [campaign = links.updateMapReached] {
        if (campaign) campaign();
        if (auto* flow = AppFlowMgr::getCurrent()) flow->saveSlot();
    };
    brast::game::CampaignLinks::refreshPrices = [] {
        auto* prices = brast::rules::TowerPriceTable::getCurrent();
        if (auto player = currentPlayer(); prices && player) prices->refreshPrices(*player);
    };
    brast::lvld::Wave::packageLoader = std::make_shared<FileWavePackageLoader>();
}

std::shared_ptr<platform::DisplayObject> MapStarter::start(AppFlowMgr& flow,
                                                           const AppFlowMgr::MapStart& map) {
    (void)flow;
    const std::string number = MapsCatalog::numberOf(map.map);
    if (!MapsCatalog::isPlayable(number)) {
        platform::ErrorLog::report("MapStarter",
                                   "map " + map.map + " is not playable: its art is not authored");
        return nullptr;
    }
    const std::string mapId = MapsCatalog::getMapClassName(number);
    const std::string background = map.background.rfind(MapsCatalog::MAP_BG_CLASS_PREFIX, 0) == 0
                                       ? map.background
                                       : MapsCatalog::getMapBgClassName(number);
    auto& s = state();
    try {
        if (!brast::rules::SpritesData::initialised()) brast::rules::SpritesData::init();
        if (!brast::game::PlayersMgr::gI()) {
            s.guest.reset();
            s.guest = std::make_unique<brast::game::PlayersMgr>();
        }
        // The battle of the map, with the game's host and links; the map's price table and the tower
        // menu's price refresh are made in it.
        auto battle = brast::lvld::Battle::make(std::make_shared<brast::game::CampaignHost>());
        std::optional<brast::lvld::Battle::Scope> inBattle(std::in_place, *battle);
        brast::game::GameLinks::get() = links();
        s.prices.reset();
        if (!brast::rules::TowerPriceTable::getCurrent())
            s.prices = std::make_unique<brast::rules::TowerPriceTable>();
        if (!brast::lvld::sprites::TowerMenuLink::get().refreshPrice)
            brast::lvld::sprites::TowerMenuLink::get().refreshPrice = &refreshPrice;
        if (auto player = currentPlayer())
            brast::rules::TowerPriceTable::getCurrent()->refreshPrices(*player);
        // From here the map keeps its battle running while it is played.
        inBattle.reset();
        auto game = std::make_shared<brast::game::GameContent>(mapId, background, map.level, map.savedGame,
                                                               map.hardcore, std::move(battle));
        const auto seed = newSeed();
        game->random = std::make_shared<platform::Random>(seed);
        // The level the map is played at: the campaign's, else the one written in its art; a resumed
        // text decides the difficulty.
        game->setLevel(MapsCatalog::resolveMapLevel(mapId, game->readMapLevel(), game->hardcore()));
        // The equipment characters are counted for the map's level (a developer's fake inventory is
        // drawn from a stream of its own, so the battle's stream is the same with or without it).
        if (auto player = currentPlayer(); player && player->equipment()) {
            auto fakeStream = platform::Random::derived(seed, "fake_inventory");
            player->equipment()->computeAll(game->level(), brast::game::ADevOptions::FAKE_INVENTORY,
                                            &fakeStream);
        }
        return game;
    } catch (const std::exception& e) {
        platform::ErrorLog::report("MapStarter", "map " + map.map + " could not be started: " + e.what());
        return nullptr;
    }
}

void MapStarter::release() {
    auto& s = state();
    s.prices.reset();
    s.guest.reset();
}

}  // namespace app

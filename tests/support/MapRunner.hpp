#pragma once
// A whole map played headless for the tests and benchmarks: the sample map Map_<n> started through the
// map being played (GameContent) as the application flow starts it, with the level manager, the level
// clock and the recording stand-ins of the HUD, the end popups and the tutorial. A scripted defence is
// placed through the calls the HUD makes (build from a placement ghost, upgrade, sell, next wave), the
// clock runs at the chosen speed on a fake clock, and the run reports the outcome, lives, gold, kills,
// waves played and the battle's digest at the end.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "brast/equip/AEquipItem.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "brast/game/BattleDigest.hpp"
#include "brast/game/GameContent.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/LvlD.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/game/PlayersMgr.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/TowerMenuLink.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "brast/parseid/SymbolCatalogue.hpp"
#include "brast/rules/Cost.hpp"
#include "brast/rules/SpritesData.hpp"
#include "brast/rules/TowerPriceTable.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/Stage.hpp"
#include "platform/runtime/FakeClock.hpp"
#include "platform/runtime/Random.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/GameClasses.hpp"
#include "tests/support/RecordingMapEndPopups.hpp"
#include "tests/support/RecordingSavedGame.hpp"
#include "tests/support/TestBattleHost.hpp"
#include "tests/support/TowerBattle.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/events/LvlDEvent.hpp"
#include "tools/system/ScreenInfo.hpp"

namespace map_runner {

struct Options {
    int mapNumber = 1;
    bool hardcore = false;
    std::uint64_t seed = 7;
    int layoutWidth = 1024;
    int ticksPerFrame = 1;
    std::optional<std::string> savedGame;
    // The map's ground and decor (MapContainer_content<n>) become its background.
    bool background = false;
    // Makes the slot's player of the runner's players manager; none: a plain player record.
    std::function<std::shared_ptr<brast::lvld::APlayer>()> slotPlayer;
    // The host of the map's battle (a match's); none: the recording test host.
    std::shared_ptr<brast::lvld::BattleHost> battleHost;
    // The map is played by the device's human player (campaign record, experience), not a bare record.
    bool human = false;
    // The map is played at the campaign's level of it, as the map selector starts it (else at the level
    // written in its art).
    bool campaignLevel = false;

    static Options map(int n, int speed = 1, std::uint64_t randomSeed = 7) {
        Options o;
        o.mapNumber = n;
        o.ticksPerFrame = speed;
        o.seed = randomSeed;
        return o;
    }
};

struct Outcome {
    bool won = false;
    bool lost = false;
    int lives = 0;
    int gold = 0;
    int kills = 0;
    int wavesPlayed = 0;
    std::int32_t ticks = 0;
    std::string digest;
};

// The art of every monster kind the maps may name, of the towers and shots, of the ballistae and of the
// HUD parts.
inline std::vector<std::string> battlePackages() {
    auto packages = tower_battle::towerPackages();
    const auto& catalogue = brast::parseid::SymbolCatalogue::gI();
    for (const auto& kind : brast::parseid::SymbolCatalogue::waveMarkerKinds()) {
        const auto p = catalogue.monsterPackage(kind);
        if (!p.empty() && std::find(packages.begin(), packages.end(), p) == packages.end())
            packages.push_back(p);
    }
    packages.push_back("main_gui");
    packages.push_back("base_shooter");
    return packages;
}

class MapRunner {
  public:
    using Defence = std::function<void(MapRunner&, int nextWaveIndex)>;

    // The runner's battle runs from here on (the map it starts plays in it); a second runner's battle
    // runs on top while it lives, and each runner's frames run in its own.
    explicit MapRunner(Options o = {}) : options(o) {
        inBattle.emplace(*battle);
        auto& lib = platform::AssetLibrary::gI();
        lib.unloadAll();
        test_support::registerGameClasses();
        lib.load(assets_test::generatedDir() / "maps_lvld.gpk");
        auto packages = battlePackages();
        if (o.background) packages.push_back("map_" + std::to_string(o.mapNumber) + "_gfx");
        lib.loadAll(assets_test::widthDir(o.layoutWidth), packages);
        tools::system::ScreenInfo::designWidth = o.layoutWidth;
        brast::lvld::AMapContainer::setCellSizeForLayout();
        brast::lvld::Wave::resetRunningWaves();
        brast::game::GameLinks::reset();
        links().saves = saves;
        links().popups = endPopups;
        links().rootContainer = [s = stage] {
            return std::static_pointer_cast<platform::DisplayObjectContainer>(s);
        };
        brast::rules::SpritesData::init();
        // Each runner's map is played with the players of its own battle.
        players = std::make_unique<brast::game::PlayersMgr>(
            o.slotPlayer ? o.slotPlayer()
            : o.human
                ? std::static_pointer_cast<brast::lvld::APlayer>(std::make_shared<brast::game::HumanPlayer>())
                : std::make_shared<brast::lvld::APlayer>("", -1));
        links().players = players.get();
        prices = std::make_unique<brast::rules::TowerPriceTable>();
        brast::lvld::sprites::TowerMenuLink::get().refreshPrice = [this](const std::string& c, int level) {
            prices->getPrice(c, level).refresh(*player());
        };
        listenersBefore = tools::ListenerMgr::gI().countAll();
    }
    ~MapRunner() {
        const brast::lvld::Battle::Scope own(*battle);
        if (brast::game::AGameContent::getCurrent() == game.get() && game) game->destroy();
        game.reset();
        brast::lvld::sprites::TowerMenuLink::clear();
        prices.reset();
        if (host->mapPlayer) host->mapPlayer->destroy();
        players.reset();
        brast::lvld::sprites::monsters::AMonster::monsters().clear();
        brast::lvld::Wave::resetRunningWaves();
        brast::lvld::Wave::hooks() = {};
        brast::game::GameLinks::reset();
        // The map's teardown took every subscription of its battle off: the registry is not cleared here,
        // since it also holds those of another map being played beside this one.
        platform::AssetLibrary::gI().unloadAll();
    }
    MapRunner(const MapRunner&) = delete;
    MapRunner& operator=(const MapRunner&) = delete;

    // The links of this runner's battle (whichever battle runs now).
    brast::game::GameLinks& links() const { return battle->part<brast::game::GameLinks>(); }
    static std::string mapId(int n) {
        return std::string(brast::game::AGameContent::MAP_ID_PREFIX) + std::to_string(n);
    }

    // The map as the application flow starts it: made, its level read, put on the stage; ready a frame
    // later.
    void start() {
        game = std::make_shared<brast::game::GameContent>(
            mapId(options.mapNumber),
            "com.quorl.brast.parseid.MapContainer_content" + std::to_string(options.mapNumber), 1,
            options.savedGame, options.hardcore, battle);
        game->random = std::make_shared<platform::Random>(options.seed);
        const int authored = game->readMapLevel();
        game->setLevel(options.campaignLevel
                           ? std::max(1, brast::game::MapsCatalog::resolveMapLevel(
                                             mapId(options.mapNumber), authored, options.hardcore))
                           : std::max(1, authored));
        stage->addChild(game);
        frame();
        game->lvlD()->ticksPerFrame = options.ticksPerFrame;
    }

    // Leaves the map being played as the flow does and starts another in this runner's battle with the
    // same player (skills, equipment, experience): the popups and buildings of the last map are forgotten.
    void startAnother(int mapNumber) {
        leaveMap();
        options.mapNumber = mapNumber;
        start();
    }
    void leaveMap() {
        const brast::lvld::Battle::Scope own(*battle);
        if (game && brast::game::AGameContent::getCurrent() == game.get()) game->destroy();
        game.reset();
        brast::lvld::sprites::monsters::AMonster::monsters().clear();
        brast::lvld::Wave::resetRunningWaves();
        popups().popups.clear();
        popups().calls.clear();
        built.clear();
    }

    brast::game::LvlMg& lvlMg() const { return *game->lvlMg(); }
    brast::game::LvlD& clock() const { return *game->lvlD(); }
    std::shared_ptr<brast::lvld::APlayer> player() const {
        return host->mapPlayer ? host->mapPlayer : players->currentPlayer();
    }
    test_support::RecordingMapEndPopups& popups() const { return *endPopups; }

    // One frame of this runner's stage, in its map's battle (another map may be played beside it).
    void frame() {
        const brast::lvld::Battle::Scope own(*battle);
        fakeClock->advance(1000.0 / 30);
        runtime.runFrame();
    }
    void frames(int n) {
        for (int k = 0; k < n; ++k) frame();
    }

    // ---- what the HUD does
    // A build button's drop: a ghost of the kind's first class on the cell, made real there when the
    // cell allows it and the price shown can be paid, then paid with reason "def".
    std::shared_ptr<brast::lvld::sprites::ABuilding> build(const std::string& shortClass,
                                                           const std::string& content, int column, int row) {
        const std::string cls = brast::rules::SpritesData::className(shortClass);
        auto& price = prices->getPrice(cls, 0);
        price.refresh(*player());
        if (!player()->canPayCost(price.cost())) return nullptr;
        auto ghost = brast::lvld::sprites::SpriteFactory::make(cls, content, column, row, player(), true);
        if (!ghost) return nullptr;
        ghost->init();
        if (!ghost->canBuildHere()) {
            ghost->destroy(brast::lvld::sprites::DestroyReason::Cleared);
            return nullptr;
        }
        const brast::rules::Cost paid = price.cost().clone();
        auto real = std::dynamic_pointer_cast<brast::lvld::sprites::ABuilding>(ghost->clone(false));
        real->init();
        ghost->releaseContent();
        ghost->destroy(brast::lvld::sprites::DestroyReason::Cleared);
        price.refresh(*player());
        player()->changeResourcesCost(paid, "def");
        built.push_back(real);
        return real;
    }
    std::shared_ptr<brast::lvld::sprites::ABuilding> tower(const char* kind, int column, int row) {
        const std::string k = kind;
        const std::string content = k == "Archer" ? "Archer1" : k == "Mage" ? "Mage1" : "Fantassin1";
        return build("Tower" + k + "1",
                     std::string(brast::lvld::sprites::monsters::AMonster::SYMBOL_PREFIX) + content, column,
                     row);
    }
    // The tower menu's upgrade: the next class's price at the next level, taken before and paid after.
    std::shared_ptr<brast::lvld::sprites::ABuilding> upgrade(brast::lvld::sprites::ABuilding& b,
                                                             int choice = 0) {
        const std::string next = b.getNextClass(b.getNextIndexChoosed(choice));
        if (next.empty() || !prices->hasPrice(next, b.level + 1)) return nullptr;
        const brast::rules::Cost price = prices->upgradePrice(next, b.level + 1).clone();
        if (!player()->canPayCost(price)) return nullptr;
        auto up = b.upgrade(choice);
        if (!up) return nullptr;
        player()->changeResourcesCost(price, "def");
        built.push_back(up);
        return up;
    }
    // The tower menu's sale: the building goes, the prices of its row are refreshed, the value refunded.
    brast::rules::Cost sell(brast::lvld::sprites::ABuilding& b) {
        const brast::rules::Cost value = b.getSellValue();
        const std::string c = b.className();
        const int level = b.level;
        b.destroy(brast::lvld::sprites::DestroyReason::Sold);
        prices->refreshRow(c, level, *player());
        player()->changeResourcesCost(value, "def", false, true);
        return value;
    }
    void launchNextWave() { lvlMg().launchNextWave(); }

    bool ended() const {
        for (const auto& p : popups().popups)
            if (p.kind == "PopupWonMap" || p.kind == "PopupLostMap") return true;
        return false;
    }

    // Plays the map to its end: on the first tick with no wave running the defence places and upgrades,
    // then calls the next wave. Calls are made on ticks, so a battle is the same at every speed. The
    // outcome is read on the frame the map ends, before its teardown.
    // `meanwhile`, when given, is called every `period` ticks while a wave runs, with the index of the
    // wave running (the gold a wave brings is spent before it ends, as a player does).
    Outcome play(const Defence& defence = {}, int maxFrames = 200000, const Defence& meanwhile = {},
                 int period = 30) {
        auto onTick = platform::makeListener([this, &defence, &meanwhile, period](platform::Event&) {
            auto& m = lvlMg();
            if (ended() || m.waveLoading()) return;
            if (brast::lvld::Wave::isWaveRunning() || m.currentWave() >= m.nbWaves() - 1) {
                if (meanwhile && m.currentWave() >= 0 && clock().tickCount() % period == 0)
                    meanwhile(*this, m.currentWave());
                return;
            }
            if (defence) defence(*this, m.currentWave() + 1);
            launchNextWave();
        });
        const std::string group = battle->group("MapRunner");
        tools::ListenerMgr::gI().addListener(game->lvlD(), tools::events::LvlDEvent::DO_ACTION, onTick,
                                             group);
        for (int f = 0; f < maxFrames && !ended(); ++f) frame();
        tools::ListenerMgr::gI().destroyGroup(group);
        return outcome();
    }

    Outcome outcome() const {
        Outcome out;
        for (const auto& p : popups().popups) {
            if (p.kind == "PopupWonMap") out.won = true;
            if (p.kind == "PopupLostMap") out.lost = true;
        }
        out.lives = lvlMg().livesLeft();
        out.gold = player()->wood();
        for (const auto& [kind, n] : lvlMg().monstersKilled()) out.kills += n;
        out.wavesPlayed = lvlMg().currentWave() + 1;
        out.ticks = game->lvlD()->tickCount();
        out.digest = brast::game::BattleDigest::digest({player()});
        return out;
    }

    // The weak links of every building the defence placed.
    std::vector<std::weak_ptr<brast::lvld::sprites::ABuilding>> builtLinks() const {
        return {built.begin(), built.end()};
    }

    // A seasoned player: every tower kind's equipment adds this share of damage (in percent), half as much
    // attack speed and a fifth as much range. Set before start (towers read it when placed).
    // Each character wears one weapon whose points come nearest to those values.
    void equipPlayer(double damagePct) {
        auto* e = player()->equipment();
        for (auto* c : {&e->footman(), &e->mage(), &e->archer()}) {
            auto weapon = brast::equip::AEquipItem::make(c->weaponSlot());
            weapon->assignNewId();
            weapon->level = 30;
            weapon->setContainer(c->name());
            for (const char* stat : {"dmgPct", "atkSpeedPct", "rangePct"}) {
                const double target = std::string(stat) == "dmgPct"        ? damagePct
                                      : std::string(stat) == "atkSpeedPct" ? damagePct / 6
                                                                           : damagePct / 15;
                // Near the points the transforms and the Footman's adjustment call for.
                const bool footman = c == &e->footman();
                double estimate = target;
                if (std::string(stat) == "dmgPct" && footman) estimate = target / 1.2;
                if (std::string(stat) == "atkSpeedPct") estimate = std::pow(target, 1 / 0.78);
                if (std::string(stat) == "rangePct")
                    estimate = footman ? 2 * std::pow(std::pow(target, 1 / 0.7), 1 / 0.9)
                                       : std::pow(target, 1 / 0.7);
                std::int32_t best = 0;
                double bestError = target;
                const auto from = std::max<std::int32_t>(1, static_cast<std::int32_t>(estimate * 0.9) - 3);
                const auto to = static_cast<std::int32_t>(estimate * 1.1) + 3;
                for (std::int32_t points = from; points <= to; ++points) {
                    weapon->setStatPoints(stat, points);
                    e->addItem(weapon, false, false);
                    const double error = std::abs(c->stats().stat(stat)->computedValue() - target);
                    if (error < bestError) bestError = error, best = points;
                    weapon->destroy();
                    weapon->setContainer(c->name());
                }
                weapon->setStatPoints(stat, best);
            }
            e->addItem(weapon, false, false);
        }
    }
    bool standsAt(int column, int row) const {
        for (const auto& w : built)
            if (auto b = w.lock(); b && !b->destroyReason && b->cellI() == column && b->cellJ() == row)
                return true;
        return false;
    }
    std::vector<std::shared_ptr<brast::lvld::sprites::ABuilding>> standing() const {
        std::vector<std::shared_ptr<brast::lvld::sprites::ABuilding>> out;
        for (const auto& w : built)
            if (auto b = w.lock(); b && !b->destroyReason) out.push_back(b);
        return out;
    }

    Options options;
    // What the map's battle asks of the game, answered and recorded here, and the battle itself.
    std::shared_ptr<test_support::TestBattleHost> host = std::make_shared<test_support::TestBattleHost>();
    std::shared_ptr<brast::lvld::Battle> battle = brast::lvld::Battle::make(
        options.battleHost ? options.battleHost : std::static_pointer_cast<brast::lvld::BattleHost>(host));
    // The map's saved-game road, noting what it stored and restored.
    std::shared_ptr<test_support::RecordingMapEndPopups> endPopups =
        std::make_shared<test_support::RecordingMapEndPopups>();
    std::shared_ptr<test_support::RecordingSavedGame> saves =
        std::make_shared<test_support::RecordingSavedGame>();
    std::optional<brast::lvld::Battle::Scope> inBattle;
    std::shared_ptr<platform::FakeClock> fakeClock = std::make_shared<platform::FakeClock>();
    platform::Runtime runtime{options_for(fakeClock, options.layoutWidth)};
    std::shared_ptr<platform::Stage> stage = runtime.stagePtr();
    std::unique_ptr<brast::game::PlayersMgr> players;
    std::unique_ptr<brast::rules::TowerPriceTable> prices;
    std::shared_ptr<brast::game::GameContent> game;
    std::size_t listenersBefore = 0;

  private:
    static platform::Runtime::Options options_for(const std::shared_ptr<platform::FakeClock>& c, int width) {
        platform::Runtime::Options o;
        o.stageWidth = width;
        o.stageHeight = width * 3 / 4;
        o.clock = c;
        return o;
    }
    std::vector<std::weak_ptr<brast::lvld::sprites::ABuilding>> built;
};

// The defence of the switchback map (Map_22): Footmen beside the legs of the road, Archers and Mages a
// cell further, the east entry first; before each wave it builds every place it can pay for, in order, then
// upgrades.
// The cells the monsters' search walks from start `s` to goal `g` of the map (their cost map with walls at
// their usual weight); empty when no way leads there.
inline auto searchedPath(brast::lvld::MapContainer& map, int s, int g) {
    const auto& start = map.getMonsterStart(s);
    const auto goal = map.getGoal(g);
    const auto& costs = map.getCostMap(brast::lvld::MapCell::wallPathWeight);
    return map.cellFinder->findPath(costs, start.pos.x, start.pos.y, goal.x, goal.y, 1000, true).path;
}

inline void switchbackDefence(MapRunner& r, int /*nextWaveIndex*/) {
    static const auto places = [] {
        // Where the walkers from the east join the road first, then the legs from the west.
        std::vector<std::tuple<const char*, int, int>> p = {{"Footman", 17, 9}, {"Archer", 17, 12}};
        for (int c = 4; c <= 16; c += 2) {
            p.emplace_back("Footman", c, 3);
            p.emplace_back("Archer", c + 1, 1);
            p.emplace_back("Mage", c, 6);
            p.emplace_back("Footman", c, 9);
            p.emplace_back("Archer", c, 12);
        }
        return p;
    }();
    for (const auto& [kind, column, row] : places)
        if (!r.standsAt(column, row)) r.tower(kind, column, row);
    for (const auto& b : r.standing()) r.upgrade(*b);
}

}  // namespace map_runner

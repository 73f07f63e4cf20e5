/*
 * Moves the player between the slot choice, the menus and a map, keeping at most one slot's player
 * alive at a time. A move usually runs as a chain of callbacks: an optional copy of the saves to
 * the server, the loading screen, clearScreen, swapAssets, then showScreen or showGame once the
 * packages are there. The state passed along that chain is the slot and its player, the shown
 * screen, the shown map and the wiring of hooks and factories. A slot must be dropped before
 * another is chosen, and a map must be cleared while its player still exists, because clearing
 * saves through that player.
 */
#include "brast/game/AppFlowMgr.hpp"
#include "brast/game/ADevOptions.hpp"

#include <random>

#include <cctype>
#include <map>
#include <stdexcept>

#include "brast/game/AGameContent.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/game/PlaceholderScreen.hpp"
#include "brast/game/PlayersMgr.hpp"
#include "db/ASaveSlotSQL.hpp"
#include "db/GlobalSQLData.hpp"
#include "db/GlobalSQLDataLocal.hpp"
#include "db/SaveContext.hpp"
#include "db/SaveSlotEvent.hpp"
#include "db/SlotPlayer.hpp"
#include "db/SqlDatabase.hpp"
#include "i18n/I18n.hpp"
#include "launcher/EmbeddedData.hpp"
#include "launcher/FileLoader.hpp"
#include "launcher/FileLoaderAir.hpp"
#include "net/CloudSaveMgr.hpp"
#include "net/GameServerSettings.hpp"
#include "net/InternetMonitor.hpp"
#include "net/PollingRequest.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "sound/MusicMgr.hpp"
#include "sound/SoundMgrGetTimer.hpp"
#include "tools/ALoadingScreen.hpp"
#include "tools/Assert.hpp"
#include "tools/GameConfig.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "tools/system/AppFolders.hpp"
#include "tools/system/DeviceInfo.hpp"

namespace brast::game {

namespace {

// Listener group of the two slot load listeners. It is separate from SCREEN_GROUP, so clearing a
// screen does not remove a load answer that is still awaited.
constexpr const char* kGroup = "AppFlowMgr";
constexpr const char* kMenuMusic = "_theme_menu1";

// An empty member is a valid state: its users test it first and fall back to a placeholder, a
// default popup, an immediate step or nothing at all.
struct Wiring {
    std::map<std::string, AppFlowMgr::ScreenFactory> screens;
    AppFlowMgr::MapStarter mapStarter;
    std::function<void()> mapLeft;
    std::function<bool(platform::DisplayObject&)> destroyer;
    AppFlowMgr::NoticeHook notice;
    AppFlowMgr::QuestionHook question;
    std::function<void()> quit;
    std::function<std::shared_ptr<tools::ALoadingScreen>()> loadingScreen;
    int width = 1024;
    int height = 768;
};

// Built on the first call and then shared by every caller in the process, which lets the free
// functions here reach the hooks without a flow manager at hand.
Wiring& wiring() {
    static Wiring w;
    return w;
}

// Does nothing when there is no sound manager or the theme is not among its sounds, so the menus
// open silently instead of failing.
void playMenuMusic() {
    if (!sound::SoundMgrGetTimer::gI() || !sound::SoundMgrGetTimer::gI()->getSound(kMenuMusic)) return;
    sound::MusicMgr::gI().playMusic(kMenuMusic);
}

// Takes down whatever is shown, trying the most specific way first: a map, then the wired
// destroyer, then a placeholder, then a plain display object. Null is accepted, so callers need
// not test their member. It does not reset the caller's pointer; that stays the caller's job.
void destroyShown(const std::shared_ptr<platform::DisplayObject>& shown) {
    if (!shown) return;
    if (auto game = std::dynamic_pointer_cast<AGameContent>(shown)) {
        // The map being played takes itself down (battle, clock, HUD, its picture after the end).
        if (AGameContent::getCurrent() == game.get()) game->destroy();
        // Runs for a map that is not the current one too. The parent is asked for again here
        // because destroy() may already have taken the map out of the tree.
        if (auto* p = game->parent()) p->removeChild(game.get());
        return;
    }
    // The destroyer's true means it has dealt with the object, and nothing more is done to it. On
    // false, or without a destroyer, the generic ways below apply.
    if (wiring().destroyer && wiring().destroyer(*shown)) return;
    if (auto placeholder = std::dynamic_pointer_cast<PlaceholderScreen>(shown)) {
        placeholder->destroy();
    } else {
        tools::Tools::destroyDO(shown);
    }
}

}  // namespace

const std::vector<std::string>& AppFlowMgr::gameSet() {
    static const std::vector<std::string> set = {
        "char_archer", "char_sniper",   "char_poison",  "char_fantassin", "char_barbare", "char_paladin",
        "char_mage",   "char_mage_red", "char_thunder", "towers",         "base_shooter"};
    return set;
}

// launchChooseSlot tests each of these names to decide whether the menus can be drawn at once, so
// a package added here also becomes a condition there.
const std::vector<std::string>& AppFlowMgr::menuSet() {
    static const std::vector<std::string> set = {"menus", "menus_addons", "menusanims"};
    return set;
}

// For "Map_12_bg", i stops at 4 and j at 6, so the two characters "12" give "map_12_gfx". The
// digits stay text, so leading zeros are kept.
std::optional<std::string> AppFlowMgr::mapGraphicsPackage(const std::string& background) {
    // The first run of digits of the symbol name is the background's number.
    std::size_t i = 0;
    while (i < background.size() && !std::isdigit(static_cast<unsigned char>(background[i]))) ++i;
    std::size_t j = i;
    while (j < background.size() && std::isdigit(static_cast<unsigned char>(background[j]))) ++j;
    // i equals j when the name has no digit, the empty name included. A run of five digits or more
    // is refused as well.
    if (i == j || j - i > 4) return std::nullopt;
    return "map_" + background.substr(i, j - i) + "_gfx";
}

AppFlowMgr::AppFlowMgr(std::shared_ptr<platform::DisplayObjectContainer> rootContainer,
                       DatabaseHook openDatabaseHook, const launcher::EmbeddedDataHolder* embedded)
    : root_(std::move(rootContainer)) {
    // Checked before anything is changed, so a refused second manager leaves the first one in
    // place.
    if (current_) throw std::logic_error("singleton");
    if (!root_) throw std::invalid_argument("AppFlowMgr: a root container is needed");
    current_ = this;
    // The destructor does not run for an object whose constructor throws, so current_ has to be
    // cleared by hand here. Otherwise it would point at a dead object and block the next attempt
    // with "singleton".
    try {
        openDatabase(openDatabaseHook, embedded);
    } catch (...) {
        current_ = nullptr;
        throw;
    }
    // The campaign's starts (map selector, saved games) come here.
    MapsCatalog::flowStartMap = [](const std::string& map, const std::string& background, int level,
                                   const std::optional<std::string>& savedGame, bool hardcore) {
        // The manager is looked up at each call instead of being captured, so a start requested
        // when there is none is ignored.
        if (auto* flow = getCurrent()) flow->startMap(map, background, level, savedGame, hardcore);
    };
}

// Listeners go first, so that no load answer reaches a manager that is half taken down. What is
// shown goes next, while the player still exists, and the player goes last.
AppFlowMgr::~AppFlowMgr() {
    tools::ListenerMgr::gI().destroyGroup(kGroup);
    tools::ListenerMgr::gI().destroyGroup(LOADER_GROUP);
    destroyShown(noticeShown_);
    destroyShown(screen_);
    destroyShown(game_);
    // The save context was given a raw pointer to this player, so it is reset before the player is
    // released.
    if (player_) db::SaveContext::reset();
    players_.reset();
    player_.reset();
    // Only the current manager clears the static pointer and the campaign's start function; after
    // resetForTests another one may have taken that place.
    if (current_ == this) {
        current_ = nullptr;
        MapsCatalog::flowStartMap = nullptr;
    }
}

db::SlotPlayer* AppFlowMgr::currentPlayer() const {
    return player_.get();
}

// The slot number returns to -1, the only value with which chooseSlot accepts a new slot. The save
// context lets go of its raw player pointer before the player is released.
void AppFlowMgr::dropSlotPlayer() {
    currentSlot_ = -1;
    db::SaveContext::reset();
    players_.reset();
    player_.reset();
}

bool AppFlowMgr::saveSlot() {
    auto* data = db::GlobalSQLData::gI();
    // Without this test, a map cleared with no slot in play would write a player that does not
    // exist.
    if (!data || currentSlot_ < 0 || !player_) return false;
    return data->save(false, true, true, true);
}

// Finds the schema script, hands it with the file path to the hook, then loads the data shared by
// the slots. The embedded bytes win over the loaded text, and with neither it throws before the
// hook has touched the file. The hook must have the database open when it returns, since init() on
// the shared data follows at once.
void AppFlowMgr::openDatabase(const DatabaseHook& hook, const launcher::EmbeddedDataHolder* embedded) {
    databaseFile_ = tools::system::AppFolders::storageFolder() / DATABASE_FILE;
    std::vector<std::uint8_t> schema;
    if (auto bytes = launcher::EmbeddedData::readBytes(embedded, "getDatd")) {
        schema.assign(bytes->begin(), bytes->end());
    } else if (const std::string* text = launcher::FileLoader::getLoadedText(SCHEMA_FILE)) {
        schema.assign(text->begin(), text->end());
    } else {
        throw std::runtime_error(std::string("AppFlowMgr: the database schema script ") + SCHEMA_FILE +
                                 " is not loaded");
    }
    if (!hook) throw std::invalid_argument("AppFlowMgr: no database hook");
    hook(databaseFile_, schema);
    // An instance that already exists is kept, so a local one is created only when nothing else
    // was installed.
    if (!db::GlobalSQLData::gI()) db::GlobalSQLDataLocal::create();
    // Sends "ACommonAllSlotsSQL_DB_LOADED" before it returns.
    db::GlobalSQLData::gI()->init();
}

// Automatic play survives only on a computer with a debug level above 0; in any other case it is
// switched off before the slot choice reads it.
void AppFlowMgr::init() {
    if (!tools::system::DeviceInfo::isComputer() || tools::GameConfig::debugLevel <= 0)
        tools::GameConfig::autoPlay = false;
    playMenuMusic();
    if (const auto& kept = db::SqlDatabase::recoveryNotice()) {
        // The saves that could not be read were kept aside, never deleted: the player is told where.
        std::string text = i18n::I18n::tr(
            kept->textKey,
            "Your saved games could not be read: the save file is damaged or belongs to another "
            "device. It was kept aside as $X and new saves have been started.");
        // Only the file name goes into the text; the full path is kept in keptAside_ for whoever
        // needs it.
        text = i18n::I18n::replaceFirst(text, "$X", kept->keptAside.filename().string());
        if (!kept->keptAside.empty()) keptAside_ = kept->keptAside;
        // kept is a reference to the pending notice, so its text and path are copied out before
        // this clears it. Once cleared, the same notice is not shown again by a later init.
        db::SqlDatabase::clearRecoveryNotice();
        // The slot choice waits for the notice to be closed, so the player reads it before
        // choosing.
        notice(text, [this] { launchChooseSlot(); });
        return;
    }
    launchChooseSlot();
}

void AppFlowMgr::launchChooseSlot() {
    playMenuMusic();
    // The map goes first (it saves with the slot's player), then the slot's player and its manager.
    clearScreen(true, true, true, true, true, false);
    dropSlotPlayer();
    // Automatic play takes slot 0 when the debug level is above 3, else slot 1: level 4 gives slot
    // 0, level 3 gives slot 1. It goes to the multiplayer menu itself, and onSlotLoaded returns
    // early in this mode so that no second menu is opened.
    if (tools::GameConfig::autoPlay) {
        chooseSlot(tools::GameConfig::debugLevel > 3 ? 0 : 1);
        gotoMultiMenu(false);
        return;
    }
    // Coming from a map (a restore of the saves from the server can come at any time), the menu
    // packages the slot choice is drawn from are loaded again first.
    bool menusLoaded = true;
    // One missing package is enough to make the result false, and the remaining names are then no
    // longer looked up.
    for (const auto& name : menuSet())
        menusLoaded = menusLoaded && launcher::FileLoader::getLoadedPackage(name);
    if (menusLoaded) {
        showScreen(CHOOSE_SLOT);
    } else {
        // swapAssets is asked for the whole menu set, even if only one package was missing, and
        // the screen is shown from its callback once loading is done.
        swapAssets(false, [this] { showScreen(CHOOSE_SLOT); });
    }
}

// Makes the slot's player, makes it current in the save context, then starts the load. The result
// arrives as an event, so the player must not be taken as loaded when this returns.
void AppFlowMgr::chooseSlot(int slot) {
    if (currentSlot_ != -1) {
        tools::Assert::raise("AppFlowMgr::chooseSlot a slot is loaded already, change of slot not finished");
        return;
    }
    auto* data = db::GlobalSQLData::gI();
    if (!data || slot < 0 || slot >= static_cast<int>(data->slots().size())) {
        tools::Assert::raise("AppFlowMgr::chooseSlot no such slot " + std::to_string(slot), 1);
        return;
    }
    currentSlot_ = slot;
    // A new player for each choice, so nothing of a slot played earlier carries over into this
    // one.
    player_ = std::make_shared<HumanPlayer>();
    // One players manager a slot; one made elsewhere (a test's) is left as it is.
    if (!PlayersMgr::gI()) players_ = std::make_unique<PlayersMgr>(player_);
    db::SaveContext::setCurrentSlot(slot);
    db::SaveContext::setCurrentPlayer(player_.get());
    auto bus = tools::GlobalEventBus::gI();
    // One listener serves both outcomes. It is kept in a member so that the lambda can name itself
    // when it unregisters, and it removes both registrations first, so one choice is answered
    // once.
    slotLoadedListener_ = platform::makeListener([this](platform::Event& e) {
        auto& lm = tools::ListenerMgr::gI();
        lm.removeListener(tools::GlobalEventBus::gI(), db::ASaveSlotSQL::SLOT_LOADED, slotLoadedListener_,
                          kGroup);
        lm.removeListener(tools::GlobalEventBus::gI(), db::ASaveSlotSQL::SLOT_LOAD_FAILED,
                          slotLoadedListener_, kGroup);
        if (e.type() == db::ASaveSlotSQL::SLOT_LOAD_FAILED) {
            // The slot stays as stored; the player is told and chooses again.
            auto* failed = dynamic_cast<db::SaveSlotEvent*>(&e);
            // Dropped before the notice is shown: while it is open saveSlot returns false, so a
            // player that was not loaded cannot overwrite the stored slot, and chooseSlot will
            // accept a slot again.
            dropSlotPlayer();
            notice(i18n::I18n::tr(failed ? failed->textKey : db::ASaveSlotSQL::LOAD_FAILED_KEY),
                   [this] { launchChooseSlot(); });
            return;
        }
        onSlotLoaded();
    });
    auto& lm = tools::ListenerMgr::gI();
    // Both listeners are in place before load() is called, since an answer sent during that call
    // would otherwise be missed.
    lm.addListenerReplace(bus, db::ASaveSlotSQL::SLOT_LOADED, slotLoadedListener_, kGroup);
    lm.addListenerReplace(bus, db::ASaveSlotSQL::SLOT_LOAD_FAILED, slotLoadedListener_, kGroup);
    data->slots()[static_cast<std::size_t>(slot)]->load();
}

// Chooses the first screen after a successful load. An absent and an empty saved game both count
// as no game in progress; otherwise the player is asked whether to continue it.
void AppFlowMgr::onSlotLoaded() {
    if (tools::GameConfig::autoPlay) return;
    const auto& saved = player_ ? player_->savedGame : std::nullopt;
    if (!saved || saved->empty()) {
        // The developer's casino test: the loot wheel of an item of level 2 at once.
        if (ADevOptions::CASINO_TEST) {
            gotoLootCasino(2);
            return;
        }
        gotoMainMenu(false);
        return;
    }
    // The answer may come long after this method has returned, so the lambda gets its own copy of
    // the text.
    const std::string text = *saved;
    question(
        i18n::I18n::tr("_GAME_IN_PROGRESS_CONTINUE", "A game is in progress.\nDo you want to continue it?"),
        [this, text](bool yes) {
            if (yes) {
                // The catalogue checks the text and starts its map from it. A text it refuses is kept
                // (the error report says why) and the player goes on to the main menu.
                if (!MapsCatalog::resumeSavedGame(text)) gotoMainMenu(false);
                return;
            }
            // On a refusal the saved game goes from the stored data and from the player in memory.
            // The main menu is then reached by way of the server copy, so the refusal can reach
            // the server too.
            if (auto* data = db::GlobalSQLData::gI()) data->setSavedGame(std::nullopt);
            if (player_) player_->savedGame.reset();
            gotoMainMenu(true);
        });
}

// Does not take down the previous screen: screen_ is simply replaced, so callers run clearScreen
// first. A missing factory, an empty one and one that returns null all lead to the placeholder.
void AppFlowMgr::showScreen(const std::string& screenName) {
    std::shared_ptr<platform::DisplayObject> made;
    if (auto it = wiring().screens.find(screenName); it != wiring().screens.end() && it->second)
        made = it->second(*this);
    if (!made)
        made = PlaceholderScreen::make(screenName, wiring().width, wiring().height,
                                       [this, screenName] { backFrom(screenName); });
    screen_ = made;
    screenName_ = screenName;
    history_.push_back(screenName);
    root_->addChild(made);
}

// Decides where a placeholder's Back button leads. Leaving the inventory is the one case that asks
// for a server copy on the way to the main menu.
void AppFlowMgr::backFrom(const std::string& screenName) {
    if (screenName == CHOOSE_SLOT) {
        confirmQuit();
    } else if (screenName == MAIN_MENU) {
        launchChooseSlot();
    } else if (screenName == MULTI_RANKING || screenName == MULTI_HISTORY) {
        gotoMultiMenu(false);
    } else if (screenName == LOOT_CASINO) {
        gotoInventory();
    } else {
        gotoMainMenu(screenName == INVENTORY);
    }
}

void AppFlowMgr::withLoadingScreen(std::function<void()> step) {
    // Without a loading screen or a frame source to draw it, the step runs before this returns;
    // with both, it may run later. Steps therefore capture what they need by value.
    if (!wiring().loadingScreen || !tools::ALoadingScreen::frameSource()) {
        step();
        return;
    }
    tools::ALoadingScreen::show(wiring().loadingScreen, std::move(step));
}

void AppFlowMgr::closeLoadingScreen() {
    if (tools::ALoadingScreen::gI()) tools::ALoadingScreen::destroyInstance();
}

void AppFlowMgr::viaServerCopy(bool viaServer, std::function<void()> road) {
    // The saves go to the server first where one is configured (at most once per few minutes, the copy
    // manager's rule); without one, or while a copy is under way, the road is taken at once.
    auto& copy = net::CloudSaveMgr::gI();
    if (!viaServer || !net::GameServerSettings::isConfigured() || copy.savePending()) {
        road();
        return;
    }
    copy.saveToServer(std::move(road));
}

// The steps are nested because each may finish later than the call that began it. The loading
// screen closes last, after the menu is in the tree, so the player does not see an empty stage in
// between.
void AppFlowMgr::gotoMainMenu(bool viaServer) {
    playMenuMusic();
    viaServerCopy(viaServer, [this] {
        withLoadingScreen([this] {
            clearScreen(true, true, true, true);
            swapAssets(false, [this] {
                showScreen(MAIN_MENU);
                closeLoadingScreen();
            });
        });
    });
}

void AppFlowMgr::gotoMultiMenu(bool viaServer) {
    playMenuMusic();
    viaServerCopy(viaServer, [this] {
        clearScreen(true, true, true, true);
        swapAssets(false, [this] { showScreen(MULTI_MENU); });
    });
}

// This move and the ranking, history, inventory, skills and shop ones below swap no packages, so
// they expect the menu set to be loaded already. The default arguments of clearScreen also end a
// map that is still shown.
void AppFlowMgr::gotoServerTests() {
    clearScreen();
    showScreen(SERVER_TESTS);
}

void AppFlowMgr::gotoMultiRanking() {
    clearScreen();
    showScreen(MULTI_RANKING);
}

void AppFlowMgr::gotoMultiHistory() {
    clearScreen();
    showScreen(MULTI_HISTORY);
}

void AppFlowMgr::gotoInventory() {
    clearScreen();
    showScreen(INVENTORY);
}

void AppFlowMgr::gotoSkills() {
    clearScreen();
    showScreen(SKILLS);
}

void AppFlowMgr::gotoShop(std::optional<std::string> tab) {
    clearScreen();
    // Set before showScreen, because the shop's factory may read shopTab() while it builds the
    // screen.
    shopTab_ = std::move(tab);
    showScreen(SHOP);
}

void AppFlowMgr::gotoLootCasino(int level) {
    clearScreen();
    lootLevel_ = level;
    // A seed set beforehand is used as it is; otherwise two 32-bit draws are joined, the first
    // shifted into the upper half. Like the level, it must be set before the factory runs.
    lootSeed_ =
        nextLootSeed_.value_or((std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}());
    // Forgotten after one use, so the wheel after this one draws a fresh seed unless another is
    // set.
    nextLootSeed_.reset();
    swapAssets(false, [this] { showScreen(LOOT_CASINO); });
}

void AppFlowMgr::startMap(const std::string& map, const std::string& background, int level,
                          std::optional<std::string> savedGame, bool hardcore) {
    // The request is copied into the chain of callbacks. The saved text thus survives clearScreen,
    // which erases the player's own copy when a map is being left.
    MapStart start{map, background, level, std::move(savedGame), hardcore};
    withLoadingScreen([this, start] {
        clearScreen();
        swapAssets(
            true,
            [this, start] {
                // Set only now, since clearScreen empties map_ when it ends an earlier map, and
                // before the starter runs, so that the starter can read currentMap().
                map_ = start;
                std::shared_ptr<platform::DisplayObject> made;
                if (wiring().mapStarter) made = wiring().mapStarter(*this, start);
                // The map decides its level and, from a resumed text, its difficulty.
                if (auto game = std::dynamic_pointer_cast<AGameContent>(made)) {
                    map_->level = game->level();
                    map_->hardcore = game->hardcore();
                }
                // Without a map from the starter, the placeholder's Back button goes to the main
                // menu, which ends it like a real map.
                if (!made)
                    made = PlaceholderScreen::make("map " + start.map, wiring().width, wiring().height,
                                                   [this] { gotoMainMenu(false); });
                game_ = made;
                showGame();
            },
            start.background);
    });
}

// Adds the map to the tree first and closes the loading screen after, so the change happens behind
// it. Without a map it returns early and leaves the loading screen open.
void AppFlowMgr::showGame() {
    if (!game_) return;
    root_->addChild(game_);
    history_.push_back("map:" + (map_ ? map_->map : std::string()));
    closeLoadingScreen();
}

void AppFlowMgr::unloadLoaded(const std::vector<std::string>& names) {
    // Only what is loaded is unloaded.
    for (const auto& name : names)
        if (launcher::FileLoader::getLoadedPackage(name)) launcher::FileLoader::unloadSWF(name);
}

// The loader is registered under LOADER_GROUP, the group the destructor destroys, which keeps done
// from being called on a manager that is gone.
void AppFlowMgr::loadSet(const std::vector<std::string>& names, std::function<void()> done) {
    auto loader = std::make_shared<launcher::FileLoaderAir>();
    loader->pathPrefix = launcher::FileLoader::versionFolder();
    for (const auto& n : names) loader->addSwf(n);
    launcher::FileLoader::loadThen(loader, done, LOADER_GROUP);
}

// Unloads the set being left before loading the other, which keeps memory use down. Everything
// starting with "mons_" goes in both directions. The internet monitor is stopped for a map and
// started again for the menus.
void AppFlowMgr::swapAssets(bool toGame, std::function<void()> done, std::optional<std::string> background) {
    const auto& monitor = net::InternetMonitor::gI();
    launcher::FileLoader::unloadAllSWFNamesStartingBy("mons_");
    if (toGame) {
        if (monitor) monitor->stop();
        unloadLoaded(menuSet());
        std::vector<std::string> set = gameSet();
        // The map's own graphics go in front of the game set: "Map_12_bg" puts "map_12_gfx" ahead
        // of "char_archer". A background without a usable number loads the game set alone.
        if (background)
            if (auto gfx = mapGraphicsPackage(*background)) set.insert(set.begin(), *gfx);
        loadSet(set, std::move(done));
    } else {
        if (monitor) monitor->start();
        launcher::FileLoader::unloadAllSWFNamesStartingBy("map_");
        unloadLoaded(gameSet());
        loadSet(menuSet(), std::move(done));
    }
}

// Ends the menu screen and the map independently, each on its own flag. The map's part does
// nothing when no map is shown, so calling this twice neither saves nor runs the map-left hook a
// second time.
void AppFlowMgr::clearScreen(bool destroyMatch, bool destroyMenuScreen, bool destroyMap, bool stopAllPolling,
                             bool collectGarbage, bool countListeners) {
    (void)destroyMatch;  // no match runs before the online part exists
    (void)countListeners;
    auto& lm = tools::ListenerMgr::gI();
    if (destroyMenuScreen) {
        // The screen's listeners go before the screen itself, so that none is called on an object
        // being destroyed.
        lm.destroyGroup(SCREEN_GROUP);
        destroyShown(screen_);
        screen_.reset();
        screenName_.clear();
    }
    if (destroyMap && game_) {
        // What the map changed of the player (monsters met and killed, progress) is kept.
        saveSlot();
        // Comes after saveSlot, and the saved game is cleared only afterwards, so a saved game
        // written during either step is erased as well.
        destroyShown(game_);
        game_.reset();
        map_.reset();
        // A map left by any road loses its saved game.
        if (currentSlot_ >= 0)
            if (auto* data = db::GlobalSQLData::gI()) data->setSavedGame(std::nullopt);
        if (player_) player_->savedGame.reset();
        // Runs last, when game_ and map_ are already empty, so the hook sees a flow without a map
        // and can release what the map was using.
        if (wiring().mapLeft) wiring().mapLeft();
    }
    net::PollingRequest::destroyAllInstances(stopAllPolling);
    if (collectGarbage) collectGarbageSoon();
    lm.deleteEmptyGroups();
}

void AppFlowMgr::collectGarbageSoon() {
    // Memory is given back as packages are unloaded: there is nothing left to collect.
}

void AppFlowMgr::confirmQuit() {
    // A second request while the question is open is ignored, so repeated Back presses do not
    // stack questions. The flag is lowered on either answer, before the quit action runs.
    if (quitQuestionOpen_) return;
    quitQuestionOpen_ = true;
    std::string text = i18n::I18n::tr("_CONFIRM_QUIT_GAME", "Exit game?");
    if (game_) text += "\n" + i18n::I18n::tr("_WARNING_LOSE_PROGRESS", "The map being played will be lost.");
    question(text, [this](bool yes) {
        quitQuestionOpen_ = false;
        if (yes && wiring().quit) wiring().quit();
    });
}

// A wired hook takes over the whole display and must run done itself. Otherwise a placeholder with
// an OK button is added on top of what is shown; one still open is replaced, and its callback is
// not run.
void AppFlowMgr::notice(const std::string& text, std::function<void()> done) {
    lastNotice_ = text;
    if (wiring().notice) {
        wiring().notice(text, std::move(done));
        return;
    }
    destroyShown(noticeShown_);
    noticeShown_ =
        PlaceholderScreen::make("", wiring().width, wiring().height,
                                std::vector<PlaceholderScreen::Button>{{"OK",
                                                                        [this, done] {
                                                                            destroyShown(noticeShown_);
                                                                            // Emptied before done runs, because done may show a
                                                                            // notice of its own and store it in this same
                                                                            // member.
                                                                            noticeShown_.reset();
                                                                            if (done) done();
                                                                        }}},
                                text);
    root_->addChild(noticeShown_);
}

void AppFlowMgr::question(const std::string& text, std::function<void(bool)> answer) {
    lastNotice_ = text;
    if (wiring().question) {
        wiring().question(text, std::move(answer));
        return;
    }
    destroyShown(noticeShown_);
    // Shared by both buttons, so the question is closed in the same way whichever is pressed and
    // only the value passed on differs.
    auto close = [this, answer](bool yes) {
        destroyShown(noticeShown_);
        noticeShown_.reset();
        if (answer) answer(yes);
    };
    noticeShown_ = PlaceholderScreen::make(
        "", wiring().width, wiring().height,
        std::vector<PlaceholderScreen::Button>{{i18n::I18n::tr("_NO", "No"), [close] { close(false); }},
                                               {i18n::I18n::tr("_YES", "Yes"), [close] { close(true); }}},
        text);
    root_->addChild(noticeShown_);
}

const std::shared_ptr<platform::DisplayObject>& AppFlowMgr::noticeShown() const {
    return noticeShown_;
}

// A later factory for the same name replaces the earlier one, and an empty one brings back the
// placeholder. Screens already shown are not rebuilt.
void AppFlowMgr::setScreenFactory(const std::string& screenName, ScreenFactory factory) {
    wiring().screens[screenName] = std::move(factory);
}
void AppFlowMgr::setMapStarter(MapStarter starter) {
    wiring().mapStarter = std::move(starter);
}
void AppFlowMgr::setMapLeftHook(std::function<void()> hook) {
    wiring().mapLeft = std::move(hook);
}
void AppFlowMgr::setScreenDestroyer(std::function<bool(platform::DisplayObject&)> destroyer) {
    wiring().destroyer = std::move(destroyer);
}
void AppFlowMgr::setNoticeHook(NoticeHook hook) {
    wiring().notice = std::move(hook);
}
void AppFlowMgr::setQuestionHook(QuestionHook hook) {
    wiring().question = std::move(hook);
}
void AppFlowMgr::setQuitAction(std::function<void()> quit) {
    wiring().quit = std::move(quit);
}
void AppFlowMgr::setLoadingScreenClass(std::function<std::shared_ptr<tools::ALoadingScreen>()> screenClass) {
    wiring().loadingScreen = std::move(screenClass);
}
// Read when a placeholder is made, so those already shown keep their size.
void AppFlowMgr::setLayoutSize(int width, int height) {
    wiring().width = width;
    wiring().height = height;
}

// Restores the default wiring and forgets the current manager without destroying it. A manager
// still alive then finds in its destructor that it is no longer current and leaves the static
// pointer to its successor.
void AppFlowMgr::resetForTests() {
    wiring() = Wiring{};
    current_ = nullptr;
}

}  // namespace brast::game

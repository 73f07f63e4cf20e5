#pragma once
// The application's controller between screens, made last by the start-up. Its construction opens the
// local save database with the schema script and loads the data shared by the three slots (the
// announcement "ACommonAllSlotsSQL_DB_LOADED" comes before the constructor returns); init() then shows the
// slot choice. From there on it is the only road between screens: every screen operation first tears down
// the current screen and map (clearScreen), then builds the next one into the root container. Before a
// map it unloads the menu packages and loads the game packages, and the reverse when the player goes back
// to the menus, so the two sets are never loaded together.
//
// Screens are made by name through factories that its owner gives it (setScreenFactory); a name without
// a factory gets a PlaceholderScreen (its name and a Back button). The map being played is made by the
// map starter its owner gives it (setMapStarter). Its wiring is its own: another flow manager (a
// test's) neither sees it nor changes it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brast/game/MapOpener.hpp"
#include "platform/events/Listener.hpp"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace platform

namespace launcher {
class EmbeddedDataHolder;
}

namespace db {
class SlotPlayer;
}

namespace tools {
class ALoadingScreen;
}

namespace brast::lvld {
class BattleHost;
}

namespace brast::game {

class AGameContent;
class DevOptions;
class HumanPlayer;
class PlayersMgr;

class AppFlowMgr : public MapOpener {
  public:
    using DatabaseHook =
        std::function<void(const std::filesystem::path& file, const std::vector<std::uint8_t>& schema)>;
    // Makes a screen of that name for the flow; an empty result falls back to the placeholder.
    using ScreenFactory = std::function<std::shared_ptr<platform::DisplayObject>(AppFlowMgr& flow)>;
    struct MapStart {
        std::string map;
        std::string background;
        int level = 0;
        std::optional<std::string> savedGame;
        bool hardcore = false;
        // The host of the map's battle (a match's); none: the campaign's.
        std::shared_ptr<lvld::BattleHost> battleHost;
        // Runs once the map is ready (a match starts then).
        std::function<void(AGameContent&)> onMapReady;
    };
    // Makes the map being played (not yet added to the root container).
    using MapStarter =
        std::function<std::shared_ptr<platform::DisplayObject>(AppFlowMgr& flow, const MapStart&)>;
    // Shows a text to the player; `done` runs when it is closed.
    using NoticeHook = std::function<void(const std::string& text, std::function<void()> done)>;
    // Asks a yes/no question.
    using QuestionHook = std::function<void(const std::string& text, std::function<void(bool)> answer)>;

    static constexpr const char* DATABASE_FILE = "localdb_content.sqlite";
    static constexpr const char* SCHEMA_FILE = "localdb_schema.sql";
    static constexpr const char* SCREEN_GROUP = "AppFlowMgr_screens";
    static constexpr const char* LOADER_GROUP = "AppFlowMgr_loader";

    static constexpr const char* CHOOSE_SLOT = "GUIChooseSlot";
    static constexpr const char* MAIN_MENU = "GUIMainMenu";
    static constexpr const char* MULTI_MENU = "GUIMultiMenu";
    static constexpr const char* SERVER_TESTS = "GUIServerTests";
    static constexpr const char* MULTI_RANKING = "GUIMultiRanking";
    static constexpr const char* MULTI_HISTORY = "GUIMultiHistory";
    static constexpr const char* INVENTORY = "GUIInventory";
    static constexpr const char* SKILLS = "GUISkillTrees";
    static constexpr const char* SHOP = "GUIShop";
    static constexpr const char* LOOT_CASINO = "LootCasino";

    static const std::vector<std::string>& gameSet();
    static const std::vector<std::string>& menuSet();
    // The map's graphics package of a background symbol ("Map_12_bg" and "MapBg_12" give "map_12_gfx"),
    // or none when the name carries no number.
    static std::optional<std::string> mapGraphicsPackage(const std::string& background);

    // `embedded` may carry the schema script ("getDatd"); else the loaded text "localdb_schema.sql" is
    // used. An error raised while the database opens ends the construction.
    AppFlowMgr(std::shared_ptr<platform::DisplayObjectContainer> rootContainer, DatabaseHook openDatabase,
               const launcher::EmbeddedDataHolder* embedded = nullptr);
    ~AppFlowMgr() override;
    AppFlowMgr(const AppFlowMgr&) = delete;
    AppFlowMgr& operator=(const AppFlowMgr&) = delete;

    // Once, at the end of the start-up: the menu music, the notice of a save file kept aside (when the
    // database had to be started anew), then the slot choice.
    void init();

    int currentSlot() const { return currentSlot_; }
    const std::shared_ptr<platform::DisplayObjectContainer>& rootContainer() const { return root_; }
    const std::filesystem::path& databaseFile() const { return databaseFile_; }
    // The file the unreadable database was kept aside as, when the player was told of one at init.
    const std::optional<std::filesystem::path>& keptAside() const { return keptAside_; }
    // The player of the slot in play (nullptr while none is chosen): the slot store loads it and saves
    // it, and from the slot choice on it is the current player of the players manager, the one every
    // map is played with.
    db::SlotPlayer* currentPlayer() const;
    const std::shared_ptr<HumanPlayer>& humanPlayer() const { return player_; }
    // The players manager of the slot in play (nullptr while none is chosen).
    PlayersMgr* players() const { return players_.get(); }
    // Writes the slot's player row, its items and skills (the saved game has a write of its own);
    // false when no slot is in play or nothing was written.
    bool saveSlot();
    // The run's developer options (none: every value at its default, no panel entries); the flow
    // fills the panel as it shows menus and maps, and hands them to each map it starts.
    void setDevOptions(std::shared_ptr<DevOptions> options) { devOptions_ = std::move(options); }
    const std::shared_ptr<DevOptions>& devOptions() const { return devOptions_; }

    void launchChooseSlot();
    void chooseSlot(int slot);
    void gotoMainMenu(bool viaServer = false);
    void gotoMultiMenu(bool viaServer = false);
    void gotoServerTests();
    void gotoMultiRanking();
    void gotoMultiHistory();
    void gotoInventory();
    void gotoSkills();
    void gotoShop(std::optional<std::string> tab = std::nullopt);
    void gotoLootCasino(int level);
    void startMap(const std::string& map, const std::string& background, int level,
                  std::optional<std::string> savedGame = std::nullopt, bool hardcore = false);
    void startMap(MapStart start);
    // The campaign's starts (map selector, saved games) come here.
    void openMap(const std::string& mapId, const std::string& bgId, int level,
                 const std::optional<std::string>& savedGame, bool hardcore) override;
    void showGame();
    void swapAssets(bool toGame, std::function<void()> done,
                    std::optional<std::string> background = std::nullopt);
    void clearScreen(bool destroyMatch = false, bool destroyMenuScreen = true, bool destroyMap = true,
                     bool stopAllPolling = false, bool collectGarbage = true, bool countListeners = true);
    void confirmQuit();
    // The almanach's art package: loaded before the book opens (done runs once it is there, or at once
    // when it already is), unloaded when the book closes.
    static constexpr const char* ALMANACH_PACKAGE = "almanach";
    void loadAlmanachAssets(std::function<void()> done);
    static void unloadAlmanachAssets();

    // What is shown: the menu screen (or nullptr) and its name, the map being played (or nullptr).
    const std::shared_ptr<platform::DisplayObject>& currentScreen() const { return screen_; }
    const std::string& currentScreenName() const { return screenName_; }
    const std::shared_ptr<platform::DisplayObject>& currentGame() const { return game_; }
    const std::optional<MapStart>& currentMap() const { return map_; }
    // The tab asked of the shop, the level of the loot wheel (for the screens the factories make).
    const std::optional<std::string>& shopTab() const { return shopTab_; }
    int lootLevel() const { return lootLevel_; }
    // The seed of the loot wheel's draws: drawn anew for each wheel, or the one set for the next wheel.
    std::uint64_t lootSeed() const { return lootSeed_; }
    void setNextLootSeed(std::uint64_t seed) { nextLootSeed_ = seed; }
    // The text of the last notice or question put to the player.
    const std::string& lastNotice() const { return lastNotice_; }
    // The notice or question shown over the screens by default (nullptr when none).
    const std::shared_ptr<platform::DisplayObject>& noticeShown() const;
    // Every screen shown, in order ("GUIChooseSlot", "GUIMainMenu", "map:Map_1" ...).
    const std::vector<std::string>& history() const { return history_; }

    // The wiring of the layers above, given by the flow's owner before init.
    void setScreenFactory(const std::string& screenName, ScreenFactory factory);
    void setMapStarter(MapStarter starter);
    // Runs once the map being played was destroyed (what its starter made for it goes then).
    void setMapLeftHook(std::function<void()> hook);
    // Takes down a screen or map of the layers above (true when it knew the object); others are taken
    // out of the tree and destroyed as display objects.
    void setScreenDestroyer(std::function<bool(platform::DisplayObject&)> destroyer);
    void setNoticeHook(NoticeHook hook);
    void setQuestionHook(QuestionHook hook);
    void setQuitAction(std::function<void()> quit);
    // The loading screen the screen changes show (none: no loading screen).
    void setLoadingScreenClass(std::function<std::shared_ptr<tools::ALoadingScreen>()> screenClass);
    // Size of the placeholders (the layout width and height of the root).
    void setLayoutSize(int width, int height);
    // The room the menu screens keep free at the bottom for an advertising banner, in root units (0,
    // the default: none); the screen factories hand it to the screens they make.
    void setBannerHeight(int height) { wiring_.bannerHeight = height; }
    int bannerHeight() const { return wiring_.bannerHeight; }

  private:
    void openDatabase(const DatabaseHook& hook, const launcher::EmbeddedDataHolder* embedded);
    void onSlotLoaded();
    void dropSlotPlayer();
    void showScreen(const std::string& screenName);
    void backFrom(const std::string& screenName);
    // Runs `step` once the loading screen is drawn (at once without one).
    void withLoadingScreen(std::function<void()> step);
    void closeLoadingScreen();
    // Runs the road after the server copy of the saves when asked and a server is configured.
    void viaServerCopy(bool viaServer, std::function<void()> road);
    void notice(const std::string& text, std::function<void()> done);
    void question(const std::string& text, std::function<void(bool)> answer);
    void loadSet(const std::vector<std::string>& names, std::function<void()> done);
    static void unloadLoaded(const std::vector<std::string>& names);
    void collectGarbageSoon();
    void destroyShown(const std::shared_ptr<platform::DisplayObject>& shown) const;

    struct Wiring {
        std::map<std::string, ScreenFactory> screens;
        MapStarter mapStarter;
        std::function<void()> mapLeft;
        std::function<bool(platform::DisplayObject&)> destroyer;
        NoticeHook notice;
        QuestionHook question;
        std::function<void()> quit;
        std::function<std::shared_ptr<tools::ALoadingScreen>()> loadingScreen;
        int width = 1024;
        int height = 768;
        int bannerHeight = 0;
    };
    Wiring wiring_;

    std::shared_ptr<platform::DisplayObjectContainer> root_;
    std::filesystem::path databaseFile_;
    int currentSlot_ = -1;
    std::shared_ptr<HumanPlayer> player_;
    std::unique_ptr<PlayersMgr> players_;
    std::shared_ptr<platform::DisplayObject> screen_;
    std::string screenName_;
    std::shared_ptr<platform::DisplayObject> game_;
    std::shared_ptr<DevOptions> devOptions_;
    std::optional<MapStart> map_;
    std::optional<std::string> shopTab_;
    int lootLevel_ = 0;
    std::uint64_t lootSeed_ = 1;
    std::optional<std::uint64_t> nextLootSeed_;
    bool quitQuestionOpen_ = false;
    std::vector<std::string> history_;
    std::optional<std::filesystem::path> keptAside_;
    std::string lastNotice_;
    std::shared_ptr<platform::DisplayObject> noticeShown_;
    platform::Listener slotLoadedListener_;
};

}  // namespace brast::game

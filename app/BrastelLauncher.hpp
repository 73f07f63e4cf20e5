#pragma once
// The start-up sequence, from a bare stage to a running flow manager. In a fixed order, each step
// waiting for the one before it: screen set-up and the design width, the game configuration, the social
// login, the layout description of that width, the loading package, the 30 fps cap, the language file,
// the loading screen (three frames), the asset check or download, the main packages and the database
// schema script, the developer panels, the sounds of the chosen quality, the frame-rate meter, and last
// the flow manager, whose construction opens the database; then the advertising manager gets its
// settings and the flow starts. Every wait is an event or a count of frames.
//
// Each step is recorded, in order, in trace() ("screen", "designWidth", "config" ...). A package the
// start-up needs that is missing or fails its check stops it on the error screen, which names the file;
// a download failure leaves the loading screen with its message; in both the first tap quits.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brast/gui/GUIChooseSlot.hpp"
#include "brast/gui/PopupWait.hpp"
#include "platform/events/Listener.hpp"

namespace platform {
class FakeClock;
class Sprite;
}  // namespace platform

namespace launcher {
class AssetDownloadFlow;
class FileLoader;
}  // namespace launcher

namespace brast::game {
class AppFlowMgr;
class DevOptions;
class PlaceholderScreen;
}  // namespace brast::game

namespace tools {
class FpsMeter;
}

namespace app {

class StartupServerSync;
class FpsPanel;

class BrastelAndroid;
class GameScreens;

class BrastelLauncher {
  public:
    static constexpr const char* VERSION = "1.0.14";
    static constexpr int VERSION_CODE = 1000014;
    static constexpr int LOFI_WIDTH_LIMIT = 820;
    static constexpr const char* LOADING_GROUP = "BrastelLauncher_loading";
    static constexpr const char* START_GROUP = "BrastelLauncher_start";
    static constexpr const char* ASSETS_GROUP = "BrastelLauncher_assets";
    static constexpr const char* FPS_PANEL_GROUP = "BrastelLauncher_fpsPanel";
    static constexpr const char* ERROR_SCREEN = "StartupError";
    static constexpr const char* TEXT_PACKAGE_MISSING = "_LOADING_PACKAGE_MISSING";
    static constexpr const char* TEXT_STORAGE_FULL = "_STORAGE_FULL";

    enum class State { Idle, Running, Done, Failed };

    BrastelLauncher(BrastelAndroid& target, std::function<void()> quit);
    ~BrastelLauncher();
    BrastelLauncher(const BrastelLauncher&) = delete;
    BrastelLauncher& operator=(const BrastelLauncher&) = delete;

    void start();

    // Removes every child of the root and of the stage but the root and the "mcBlackBorder" ones.
    static void clearStage();
    // A loader that also reads downloaded packages from the storage folder.
    static std::shared_ptr<launcher::FileLoader> createFileLoader();

    const std::shared_ptr<platform::Sprite>& gameLayer() const { return gameLayer_; }
    State state() const { return state_; }
    const std::vector<std::string>& trace() const { return trace_; }
    // The text the error screen or the loading screen shows after a failure ("" otherwise).
    const std::string& errorText() const { return errorText_; }
    const launcher::AssetDownloadFlow* assetFlow() const { return assets_.get(); }
    brast::game::AppFlowMgr* flow() const { return flow_.get(); }
    // The run's developer options (the panel's entries act through them).
    const std::shared_ptr<brast::game::DevOptions>& devOptions() const { return devOptions_; }
    // The server step of the start (the server copy's popups, the registration), once the flow exists.
    StartupServerSync* serverSync() const { return serverSync_.get(); }
    // The busy overlay of the server copy's and the shop's waits (get(): the one up, or none).
    const brast::gui::PopupWait::Shared& waits() const { return *waits_; }
    // The developer's frame-rate panel (developer configurations only) and its toggle corner.
    const std::shared_ptr<FpsPanel>& fpsPanel() const { return fpsPanel_; }
    const std::shared_ptr<platform::Sprite>& fpsToggle() const { return fpsToggle_; }

  private:
    void step(const std::string& name);
    void screenSetup();
    void onConfigLoaded();
    void afterHDChosen();
    void onLoadingPackage();
    void loadLanguage(const std::string& code);
    void onLanguageReady();
    void checkAssets();
    void onAssetsReady();
    void loadMainPackages();
    void onMainPackagesLoaded();
    void onSoundConfigReady(const std::string& error);
    void onSoundFilesLoaded();
    // The developer's frame-rate panel and the corner that shows and hides it.
    void loadFpsPanel();
    void onFpsPanelLoaded();
    void onDatabaseLoaded();
    // Stops the start-up on the error screen with the name of the missing file.
    void failOnFile(const std::string& file, const std::string& why);
    // Stops it there when the storage is full: nothing is written, nothing set aside.
    void failOnFullStorage(const std::string& why);
    // Shows the error screen with errorText_ and waits for the Quit tap.
    void showErrorScreen();
    // True for a failure that says the storage is full (the engine's, or a file write's).
    static bool isStorageFull(const std::exception& e);
    void waitForQuitTap();
    void watchDownload();

    BrastelAndroid& target_;
    std::function<void()> quit_;
    State state_ = State::Idle;
    std::vector<std::string> trace_;
    std::string errorText_;
    std::shared_ptr<platform::Sprite> gameLayer_;
    std::unique_ptr<launcher::AssetDownloadFlow> assets_;
    // Before the flow: the flow and each map it starts hold them.
    std::shared_ptr<brast::game::DevOptions> devOptions_;
    std::unique_ptr<brast::game::AppFlowMgr> flow_;
    // The busy overlay the server copy's and the shop's waits share.
    std::shared_ptr<brast::gui::PopupWait::Shared> waits_ = std::make_shared<brast::gui::PopupWait::Shared>();
    std::unique_ptr<GameScreens> screens_;
    // What the slot choice screens are handed: the flow's screens and the server copy's restore.
    std::shared_ptr<brast::gui::GUIChooseSlot::Links> slotScreen_ =
        std::make_shared<brast::gui::GUIChooseSlot::Links>();
    std::unique_ptr<StartupServerSync> serverSync_;
    std::unique_ptr<tools::FpsMeter> fpsMeter_;
    std::shared_ptr<FpsPanel> fpsPanel_;
    std::shared_ptr<platform::Sprite> fpsToggle_;
    std::shared_ptr<launcher::FileLoader> fpsLoader_;
    platform::Listener fpsLoadedListener_, fpsToggleListener_;
    std::shared_ptr<brast::game::PlaceholderScreen> errorScreen_;
    std::shared_ptr<launcher::FileLoader> loader_;
    platform::Listener loadedListener_, socialListener_, soundListener_, dbListener_, tapListener_,
        watchListener_;
    bool quitAsked_ = false;
};

}  // namespace app

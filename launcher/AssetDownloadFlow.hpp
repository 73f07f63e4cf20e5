#pragma once
// The asset step of the start-up: decides whether this build downloads its packages, runs the check
// and the download, points the loaders at the storage folder once the packages are there, and holds the
// end state the start-up screen shows.
//
// Builds that ship their packages do not download: the desktop program (application identifier
// DESKTOP_APP_ID, whose install carries every version_<width> folder beside the program) and iOS
// devices. Every other build downloads into the storage folder (AssetDownloader).
//
// States: Idle -> Checking -> (Downloading ->) Ready, or Failed (a file could not be fetched or failed
// its check; the screen shows errorTextKey() with errorText()), or Aborted (the storage folder holds
// packages of a newer version than this program). In Failed and Aborted the first tap quits: tap()
// calls the quit action once and reports true.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "launcher/AssetDownloadList.hpp"
#include "platform/events/Listener.hpp"

namespace platform {
class HttpClient;
}

namespace launcher {

class AssetDownloader;

class AssetDownloadFlow {
  public:
    static constexpr const char* DESKTOP_APP_ID = "com.quorl.brastelhd";
    static constexpr const char* TEXT_NEWER_ASSETS = "_LOADING_NEWER_ASSETS";
    static constexpr int VERSION_CODE = 1000014;

    enum class State { Idle, Checking, Downloading, Ready, Failed, Aborted };

    // The asset server: settings of the configuration ("assetServerUrl", "assetServerUser",
    // "assetServerPassword", "supportAddress"). No login is built in: without a user name none is
    // sent. The password is kept by the HTTP client only, never logged or shown.
    struct Server {
        std::string baseUrl = "https://assets.galdrun.invalid/gdr/gameassets/";
        std::string user;
        std::string password;
        std::string supportAddress = "support@galdrun.invalid";
        static Server fromConfig();
    };

    // `done` runs once the packages can be loaded (Ready); `quit` is the action of the first tap after
    // a failure.
    AssetDownloadFlow(Server server, std::function<void()> done, std::function<void()> quit);
    ~AssetDownloadFlow();
    AssetDownloadFlow(const AssetDownloadFlow&) = delete;
    AssetDownloadFlow& operator=(const AssetDownloadFlow&) = delete;

    // True when the build with that identifier, on that device, ships its packages.
    static bool shipsAssets(const std::string& appId, const std::string& device);

    // Runs the step for a layout width: shipped builds are Ready at once; others check the storage folder
    // (Ready inside the call when it is complete) or download.
    void start(int layoutWidth, const std::string& appId, const std::string& device);

    // The version this program was built for; the download writes its marker.
    int versionCode = VERSION_CODE;

    State state() const { return state_; }
    bool failed() const { return state_ == State::Failed || state_ == State::Aborted; }
    // The key and the text of the message the screen shows in Failed or Aborted ("" otherwise).
    std::string errorTextKey() const;
    std::string errorText() const;
    // Why the download failed, for the log.
    const std::string& failureReason() const { return reason_; }
    // A tap on the screen: in Failed or Aborted the first one calls quit and gives true.
    bool tap();

    // The client the download uses (it holds the asset server's login).
    const std::shared_ptr<platform::HttpClient>& httpClient() const { return http_; }
    const std::shared_ptr<AssetDownloader>& downloader() const { return downloader_; }

  private:
    void onReady();
    void onError();

    Server server_;
    std::function<void()> done_, quit_;
    State state_ = State::Idle;
    int width_ = 0;
    std::string reason_;
    bool quitAsked_ = false;
    std::shared_ptr<platform::HttpClient> http_;
    std::shared_ptr<AssetDownloader> downloader_;
    platform::Listener readyListener_, errorListener_;
};

}  // namespace launcher

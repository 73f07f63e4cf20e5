/*
 * Takes the game from start-up to usable assets, or to an error the player can read. start()
 * finishes at once where assets ship with the program; otherwise it makes a downloader, listens to
 * its two events and runs the check. From then on state_ tells what happened: onReady points the
 * file loaders at the downloaded folder and calls done_, while failures and a newer installed
 * version store a reason. The error texts and tap() then work from that state. An object serves
 * one start, since no path returns it to Idle.
 */
#include "launcher/AssetDownloadFlow.hpp"

#include <stdexcept>

#include "i18n/I18n.hpp"
#include "launcher/AssetDownloader.hpp"
#include "launcher/FileLoader.hpp"
#include "launcher/FileLoaderAir.hpp"
#include "platform/net/HttpClient.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/system/DeviceInfo.hpp"
#include "tools/system/ScreenInfo.hpp"

namespace launcher {

namespace {

constexpr const char* kGroup = "AssetDownloadFlow";

// "host" or "host:port" of an http(s) address, in lower case; "" when there is none.
std::string hostOf(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    // Keeps what lies between the scheme and the first delimiter: "host:8080/data" gives
    // "host:8080". With no delimiter the count becomes very large and substr stops at the end of
    // the text.
    std::string authority = url.substr(scheme + 3, url.find_first_of("/?#", scheme + 3) - (scheme + 3));
    // The last "@" ends the login part, so an earlier one inside that part does not cut the host
    // wrongly.
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    return authority;
}

}  // namespace

// A setting that is absent from the configuration keeps the default of the Server structure, which
// is passed as the fallback.
AssetDownloadFlow::Server AssetDownloadFlow::Server::fromConfig() {
    Server s;
    s.baseUrl = tools::GameConfig::getString("assetServerUrl", s.baseUrl);
    s.user = tools::GameConfig::getString("assetServerUser", s.user);
    s.password = tools::GameConfig::getString("assetServerPassword", s.password);
    s.supportAddress = tools::GameConfig::getString("supportAddress", s.supportAddress);
    return s;
}

AssetDownloadFlow::AssetDownloadFlow(Server server, std::function<void()> done, std::function<void()> quit)
    : server_(std::move(server)), done_(std::move(done)), quit_(std::move(quit)) {}

AssetDownloadFlow::~AssetDownloadFlow() {
    // Both listeners capture a raw this, so they must not outlast the flow.
    tools::ListenerMgr::gI().destroyGroup(kGroup);
}

bool AssetDownloadFlow::shipsAssets(const std::string& appId, const std::string& device) {
    return appId == DESKTOP_APP_ID || device == tools::system::DeviceInfo::IOS_DEVICE;
}

void AssetDownloadFlow::start(int layoutWidth, const std::string& appId, const std::string& device) {
    if (state_ != State::Idle) throw std::logic_error("AssetDownloadFlow::start runs once");
    width_ = layoutWidth;
    if (shipsAssets(appId, device)) {
        state_ = State::Ready;
        // On this path done_ runs before start() returns, so the caller must be ready for it by
        // then.
        if (done_) done_();
        return;
    }
    http_ = std::make_shared<platform::HttpClient>();
    // The login is tied to the host of the base address and set before the downloader receives the
    // client.
    if (!server_.user.empty()) http_->setLogin(hostOf(server_.baseUrl), server_.user, server_.password);
    AssetDownloader::supportAddress = server_.supportAddress;
    state_ = State::Checking;
    // Making the downloader can throw, for instance "singleton" while another checker lives. That
    // becomes a Failed state, and no listeners need removing yet.
    try {
        downloader_ = std::make_shared<AssetDownloader>(versionCode, server_.baseUrl,
                                                        AssetDownloadList::forWidth(layoutWidth), http_);
    } catch (const std::exception& e) {
        reason_ = e.what();
        state_ = State::Failed;
        return;
    }
    readyListener_ = platform::makeListener([this](platform::Event&) { onReady(); });
    errorListener_ = platform::makeListener([this](platform::Event&) { onError(); });
    auto& lm = tools::ListenerMgr::gI();
    // Listeners go on before the check, because an event sent during checkExpansionFiles would
    // otherwise be missed.
    lm.addListener(downloader_, ApkExpansionMgr::READY, readyListener_, kGroup);
    lm.addListener(downloader_, ApkExpansionMgr::ERROR_DOWNLOAD, errorListener_, kGroup);
    std::optional<std::string> answer;
    try {
        answer = downloader_->checkExpansionFiles("version_" + std::to_string(layoutWidth) + "/");
    } catch (const std::exception& e) {
        // The storage folder cannot be made or read.
        reason_ = e.what();
        state_ = State::Failed;
        // Removing the listeners keeps a late event from overwriting the Failed state.
        lm.destroyGroup(kGroup);
        return;
    }
    // ABORT is an answer, not an event, so it is handled here and gets its own state and text.
    if (answer && *answer == ApkExpansionMgr::ABORT) {
        reason_ = "the storage folder holds packages of version " +
                  std::to_string(downloader_->installedCode()) + ", newer than this program's " +
                  std::to_string(versionCode);
        state_ = State::Aborted;
        lm.destroyGroup(kGroup);
        return;
    }
    // An event during the check may already have set Ready or Failed, and that result must stand.
    if (state_ == State::Checking) state_ = State::Downloading;
}

void AssetDownloadFlow::onReady() {
    tools::ListenerMgr::gI().destroyGroup(kGroup);
    // Answers whether or not the downloader has been released, since the remembered folder takes
    // over.
    auto folder = ApkExpansionMgr::storageFolderUrl();
    tools::system::ScreenInfo::assetBase = folder ? folder->string() : std::string();
    FileLoaderAir::defaultLoadFromFile = true;
    // Joined without a separator because the folder text ends with one: "files/" and width 1280
    // lead to "files/version_1280". The prefix is set before the width is passed on.
    FileLoader::versionFolderPrefix = tools::system::ScreenInfo::assetBase + "version_";
    FileLoader::setVersionFolder(width_);
    state_ = State::Ready;
    // Runs last, so done_ finds the loader settings in place and the state Ready.
    if (done_) done_();
}

void AssetDownloadFlow::onError() {
    tools::ListenerMgr::gI().destroyGroup(kGroup);
    // The reason is for diagnosis; the player sees errorText(), which does not include it.
    reason_ = downloader_ ? downloader_->lastError() : std::string("download failed");
    state_ = State::Failed;
}

std::string AssetDownloadFlow::errorTextKey() const {
    if (state_ == State::Failed) return AssetDownloader::TEXT_ERROR;
    if (state_ == State::Aborted) return TEXT_NEWER_ASSETS;
    return {};
}

// Pairs each failure state with the same key as errorTextKey(), plus an English fallback. Other
// states give an empty text, so the two methods must be changed together.
std::string AssetDownloadFlow::errorText() const {
    if (state_ == State::Failed)
        return i18n::I18n::tr(AssetDownloader::TEXT_ERROR, AssetDownloader::defaultErrorText());
    if (state_ == State::Aborted)
        return i18n::I18n::tr(
            TEXT_NEWER_ASSETS,
            "This game is older than the game data on this device, please update the game.");
    return {};
}

bool AssetDownloadFlow::tap() {
    if (!failed() || quitAsked_) return false;
    // Set before quit_ runs, so a further tap, even one made from inside quit_, returns false. The
    // first tap after a failure returns true even when no quit function was given.
    quitAsked_ = true;
    if (quit_) quit_();
    return true;
}

}  // namespace launcher

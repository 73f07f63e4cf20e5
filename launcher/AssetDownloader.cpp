/*
 * Decides from the marker files and the listed packages whether a download is needed and, if so,
 * runs it as a chain of loader events. checkExpansionFiles has to come first, because it completes
 * the base address and sets the width folder and installed code that the queueing relies on. After
 * that onFileLoaded stores the packages one by one, and the run ends in onAllLoaded or fail, which
 * report through finish. The object must be owned by a shared_ptr, since finish and the listeners
 * take their pointers from it.
 */
#include "launcher/AssetDownloader.hpp"

#include <filesystem>
#include <regex>
#include <stdexcept>
#include <system_error>

#include "i18n/I18n.hpp"
#include "launcher/FileLoader.hpp"
#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/PackageError.hpp"
#include "platform/assets/PackageFormat.hpp"
#include "platform/files/PrivateFiles.hpp"
#include "platform/net/HttpClient.hpp"
#include "tools/ALoadingScreen.hpp"
#include "tools/Assert.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/events/FileLoaderEvent.hpp"
#include "tools/events/LoaderIOErrorEvent.hpp"
#include "tools/events/ProgressValueEvent.hpp"
#include "tools/system/AppFolders.hpp"
#include "tools/system/DeviceInfo.hpp"

namespace launcher {

namespace fs = std::filesystem;

namespace {

bool isWebFolder(const std::string& url) {
    // An empty address fails both prefix tests, so back() is never called on an empty string.
    return (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) && url.back() == '/';
}

}  // namespace

AssetDownloader::AssetDownloader(int versionCode, std::string baseUrl, std::vector<AssetDownloadEntry> files,
                                 std::shared_ptr<platform::HttpClient> http)
    : ApkExpansionMgr(versionCode),
      baseUrl_(std::move(baseUrl)),
      files_(std::move(files)),
      http_(std::move(http)) {
    if (baseUrl_.empty() || !isWebFolder(baseUrl_)) {
        // The destructor does not run for an object whose constructor throws, so the release is
        // done by hand here.
        release();
        throw std::invalid_argument("the asset server's address must be an http(s) folder ending in \"/\": " +
                                    baseUrl_);
    }
}

AssetDownloader::~AssetDownloader() {
    // The loader is still set only if the object goes away in the middle of a download; finish has
    // dropped it otherwise.
    if (loader_) loader_->stop();
}

std::string AssetDownloader::flavourFolder() {
    // The device is tested first, so an iOS device gets its own folder at any debug level.
    if (tools::system::DeviceInfo::device() == tools::system::DeviceInfo::IOS_DEVICE) return "no_abc_ios/";
    if (tools::GameConfig::debugLevel > 2) return "simu_noobf/";
    return "with_abc_obf/";
}

std::string AssetDownloader::defaultErrorText() {
    return "Download error, please check your internet connection. If the problem persists, contact us at " +
           supportAddress;
}

// The server's version folder is left out of the result:
// "with_abc_obf/v1000014/version_800/menus.gpk" is kept as "version_800/menus.gpk", so a newer
// package replaces the older one in place. A sound package has no width folder and keeps just its
// last component. A query or fragment is cut off first so that it cannot end up in the file name.
std::optional<std::string> AssetDownloader::storagePathOf(const std::string& address) {
    static const std::regex widthFolder("/(version_[0-9]+/.*)$");
    std::string path = address;
    if (auto q = path.find_first_of("?#"); q != std::string::npos) path.resize(q);
    std::smatch m;
    std::string relative;
    if (std::regex_search(path, m, widthFolder)) {
        relative = m[1].str();
    } else {
        const auto slash = path.find_last_of('/');
        relative = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    // An address ending in "/" without a width folder leaves an empty name, which is refused like
    // an unsafe one.
    if (relative.empty() || !tools::system::AppFolders::isSafeRelative(relative)) return std::nullopt;
    return relative;
}

std::string AssetDownloader::addressOf(const AssetDownloadEntry& entry) const {
    return baseUrl_ + "v" + std::to_string(entry.version) + "/" +
           AssetDownloadList::resolve(entry.filename, widthFolder_) +
           std::string(platform::package::kExtension);
}

std::optional<std::string> AssetDownloader::checkExpansionFiles(const std::string& widthFolder) {
    widthFolder_ = widthFolder;
    // The address is extended in place, so this must run once per object; a second call would add
    // the folder again.
    baseUrl_ += flavourFolder();
    platform::PrivateFiles::makeFolder(storageFolder_);
    if (!widthFolder_.empty() && tools::system::AppFolders::isSafeRelative(widthFolder_))
        platform::PrivateFiles::makeFolder(storageFolder_ / widthFolder_);

    // The markers, in listing order: one that is not above the highest seen before it goes.
    std::optional<int> highest;
    for (const auto& entry : fs::directory_iterator(storageFolder_)) {
        const auto code = markerCode(entry.path().filename().string());
        if (!code) continue;
        // Markers listed as 1000010, 1000014, 1000012 leave the first two and lose the third,
        // because a lower marker is deleted only when it comes after a higher one.
        if (!highest || *code > *highest) {
            highest = code;
            continue;
        }
        std::error_code ec;
        if (!entry.is_regular_file(ec))
            tools::Assert::raise(
                "AssetDownloader::checkExpansionFiles marker is not a file: " + entry.path().string(), 1);
        fs::remove(entry.path(), ec);
    }
    // Without a marker the code is 0, which is below the listed versions, so the whole list is
    // queued.
    installedCode_ = highest.value_or(0);
    if (installedCode_ > versionCode_) return std::string(ABORT);

    bool complete = false;
    for (const auto& entry : fs::directory_iterator(storageFolder_)) {
        const auto code = markerCode(entry.path().filename().string());
        // Newer markers have already led to ABORT above, so in practice this looks for the marker
        // of exactly this version.
        if (code && *code >= versionCode_) complete = true;
    }
    if (complete && !anyListedFileMissing()) {
        auto keep = shared_from_this();
        finish(READY);
        return std::string(STATE_READY);
    }
    startDownload();
    return std::string(STATE_DOWNLOADING);
}

// Tests presence only, not content. A name without a storage path and a file that cannot be
// queried both count as missing.
bool AssetDownloader::anyListedFileMissing() const {
    for (const auto& entry : files_) {
        auto path = storagePathOf(addressOf(entry));
        std::error_code ec;
        if (!path || !fs::is_regular_file(storageFolder_ / *path, ec)) return true;
    }
    return false;
}

void AssetDownloader::startDownload() {
    if (auto screen = tools::ALoadingScreen::gI()) {
        screen->showProgress(true, i18n::I18n::tr(TEXT_DOWNLOADING, "Downloading update"));
        screen->setProgress(0);
    }
    // The listeners are kept in members, so they are bound through a weak pointer: a shared one
    // would make the object keep itself alive.
    std::weak_ptr<AssetDownloader> self = std::static_pointer_cast<AssetDownloader>(shared_from_this());
    fileLoaded_ = platform::bindListener(self, &AssetDownloader::onFileLoaded);
    progress_ = platform::bindListener(self, &AssetDownloader::onProgress);
    allLoaded_ = platform::bindListener(self, &AssetDownloader::onAllLoaded);
    ioError_ = platform::bindListener(self, &AssetDownloader::onIOError);

    loader_ = std::make_shared<FileLoader>();
    loader_->pathPrefix = "";
    loader_->stopOnError = true;
    if (http_) loader_->setHttpClient(http_);
    // The listeners are registered before load() is called, so that no event of the download can
    // pass unheard.
    auto& lm = tools::ListenerMgr::gI();
    const std::string group = listenerGroup();
    lm.addListener(loader_, tools::events::FileLoaderEvent::ONEFILELOADED, fileLoaded_, group);
    lm.addListener(loader_, tools::events::ProgressValueEvent::PROGRESS, progress_, group);
    lm.addListener(loader_, FileLoader::ALL_FILES_LOADED, allLoaded_, group);
    lm.addListener(loader_, tools::events::LoaderIOErrorEvent::IO_ERROR, ioError_, group);
    for (const auto& entry : files_) {
        const std::string address = addressOf(entry);
        auto path = storagePathOf(address);
        std::error_code ec;
        const bool missing = !path || !fs::is_regular_file(storageFolder_ / *path, ec);
        // With an installed code of 1000010, menus (1000014) is queued even if an older copy is
        // there, while menus_addons (1000010) is queued only if its file is missing.
        if (entry.version > installedCode_ || missing) {
            loader_->addBinary(address);
            queued_.push_back(address);
        }
    }
    loader_->load();
}

void AssetDownloader::onFileLoaded(tools::events::FileLoaderEvent& e) {
    const std::string address = e.fileName;
    auto entry = FileLoader::getLoaded(address);
    // The bytes are copied out before the loader's entry is unloaded, because the check and the
    // write below still need them. Without an entry, an empty string goes to the same check.
    const std::string bytes = entry ? entry->data : std::string();
    if (entry) FileLoader::unloadSWF(address);
    auto path = storagePathOf(address);
    if (!path) {
        ++errors_;
        fail("the address leads out of the storage folder: " + address);
        return;
    }
    const fs::path target = storageFolder_ / *path;
    // The check runs on the bytes in memory, before anything is written, so a package that fails
    // it never reaches the storage folder.
    try {
        platform::AssetPackage::checkContainer(bytes, address, FileLoader::packageNameOf(*path));
    } catch (const platform::PackageError& err) {
        // Never keep a package that fails its check, nor an older one of the same name.
        std::error_code ec;
        // With the file gone, the next check finds it missing and queues it again, whatever the
        // marker says.
        fs::remove(target, ec);
        ++errors_;
        fail(err.what());
        return;
    }
    try {
        platform::PrivateFiles::write(target, bytes);
    } catch (const std::exception& err) {
        ++errors_;
        fail(err.what());
        return;
    }
    // Counts only packages that passed the check and were written.
    ++written_;
}

void AssetDownloader::onProgress(tools::events::ProgressValueEvent& e) {
    if (auto screen = tools::ALoadingScreen::gI()) screen->setProgress(e.progress);
}

// The marker comes last, after the packages. A run that is cut short therefore leaves no marker of
// this version, and the next start fetches the entries newer than the old marker again, including
// those already written. If the marker cannot be written, the run counts as failed although the
// packages are there.
void AssetDownloader::onAllLoaded() {
    const fs::path marker = storageFolder_ / markerName(versionCode_);
    std::error_code ec;
    if (fs::exists(marker, ec))
        tools::Assert::raise("AssetDownloader::onAllLoaded marker exists already: " + marker.string(), 1);
    try {
        platform::PrivateFiles::write(marker, "");
    } catch (const std::exception& err) {
        fail(err.what());
        return;
    }
    finish(READY);
}

void AssetDownloader::onIOError(tools::events::LoaderIOErrorEvent& e) {
    ++errors_;
    fail(e.text);
}

// The common end of a failed run. The loader is stopped before finish, because finish drops the
// pointer to it; the reason is stored before the event goes out, so a listener can already read
// lastError().
void AssetDownloader::fail(const std::string& why) {
    lastError_ = why.empty() ? "download failed" : why;
    if (loader_) loader_->stop();
    if (auto screen = tools::ALoadingScreen::gI()) {
        screen->showProgress(true, i18n::I18n::tr(TEXT_ERROR, defaultErrorText()));
        screen->hideProgressBar();
    }
    finish(ERROR_DOWNLOAD);
}

void AssetDownloader::finish(const char* eventType) {
    // A listener may drop the last outside reference while the event is being sent; this pointer
    // keeps the object alive until the call is over. Releasing before sending means that a
    // listener asking downloading() gets false.
    auto keep = shared_from_this();
    release();
    platform::Event e(eventType);
    dispatchEvent(e);
}

void AssetDownloader::release() {
    ApkExpansionMgr::release();
    loader_.reset();
}

}  // namespace launcher

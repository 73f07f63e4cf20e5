#pragma once
// Checks the storage folder against the download list and downloads what is missing, one file after
// the other, stopping at the first failure.
//
// checkExpansionFiles(widthFolder): the markers of the storage folder are read (older duplicates
// deleted); a marker newer than this version answers ABORT and sends nothing; one at least as new, with
// every listed file present, sends READY inside the call. Otherwise every entry newer than the newest
// marker (and every listed file that is missing) is fetched from
//   baseUrl + flavour folder + "v" + version + "/" + name (with "$V" as the width folder) + ".gpk"
// and, once its container checks out (the SHA-256 of its index and of every file), written to its
// storage path: the address from the width folder on, or its last component. A file that fails its
// check is not kept (a file of that name is deleted) and ends the download like a file that cannot be
// fetched: ERROR_DOWNLOAD, no marker. When all are written, the marker of this version is written and
// READY sent. Either way the checker is released.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launcher/ApkExpansionMgr.hpp"
#include "launcher/AssetDownloadList.hpp"
#include "platform/events/Listener.hpp"

namespace platform {
class HttpClient;
}
namespace tools::events {
class FileLoaderEvent;
class LoaderIOErrorEvent;
class ProgressValueEvent;
}  // namespace tools::events

namespace launcher {

class FileLoader;

class AssetDownloader : public ApkExpansionMgr {
  public:
    static constexpr const char* TEXT_DOWNLOADING = "_LOADING_DOWNLOAD_UPDATE";
    static constexpr const char* TEXT_ERROR = "_LOADING_DOWNLOAD_ERROR";
    // Shown after the default error text (a setting).
    static inline std::string supportAddress = "support@galdrun.invalid";

    // `http` carries the asset server's login; the loaders' shared client when empty. Throws
    // std::invalid_argument for a base URL that is not an http(s) address ending in "/".
    AssetDownloader(int versionCode, std::string baseUrl, std::vector<AssetDownloadEntry> files,
                    std::shared_ptr<platform::HttpClient> http = {});
    ~AssetDownloader() override;

    std::optional<std::string> checkExpansionFiles(const std::string& widthFolder) override;

    // "no_abc_ios/" on an iOS device, else "simu_noobf/" above debug level 2, else "with_abc_obf/".
    static std::string flavourFolder();
    // Where a downloaded address is kept, relative to the storage folder; nothing for an address whose
    // path would lead out of it.
    static std::optional<std::string> storagePathOf(const std::string& address);
    // The default text of the download error.
    static std::string defaultErrorText();

    // The address of an entry (after the check has added the flavour folder to the base URL).
    std::string addressOf(const AssetDownloadEntry& entry) const;
    const std::string& baseUrl() const { return baseUrl_; }
    int installedCode() const { return installedCode_; }
    // The addresses queued by the download, in order.
    const std::vector<std::string>& queued() const { return queued_; }
    int writtenCount() const { return written_; }
    int errorCount() const { return errors_; }
    // Why the download failed ("" while it has not).
    const std::string& lastError() const { return lastError_; }
    bool downloading() const { return loader_ != nullptr; }

  private:
    bool anyListedFileMissing() const;
    void startDownload();
    void onFileLoaded(tools::events::FileLoaderEvent& e);
    void onProgress(tools::events::ProgressValueEvent& e);
    void onAllLoaded();
    void onIOError(tools::events::LoaderIOErrorEvent& e);
    void fail(const std::string& why);
    void finish(const char* eventType);
    void release() override;

    std::string baseUrl_;
    std::vector<AssetDownloadEntry> files_;
    std::shared_ptr<platform::HttpClient> http_;
    int installedCode_ = 0;
    std::shared_ptr<FileLoader> loader_;
    std::vector<std::string> queued_;
    int written_ = 0;
    int errors_ = 0;
    std::string lastError_;
    platform::Listener fileLoaded_, progress_, allLoaded_, ioError_;
};

}  // namespace launcher

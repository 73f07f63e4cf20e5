#pragma once
// The one way the game brings its files in: asset packages, images, text files (configuration, sound
// configuration, the database schema script) and binary files (downloaded packages).
//
// A loader holds three queues and loads one file at a time: every binary file first, then every text
// file, then the packages and images, each kind in the order added. Whatever it loads goes into one
// cache shared by every loader of the program, under its name less the loader's path prefix
// ("version_1024/main_gui" is kept as "main_gui"); the rest of the program asks the cache by name
// (getLoaded) and frees a file by name (unloadSWF). A package is checked (the SHA-256 of its index and of
// every file) and registered with the AssetLibrary before it is cached, so its symbols are made by class
// name; one that fails its check is never cached and counts as a failed file.
//
// Addresses: "http://" and "https://" ones are fetched with the loader's HttpClient; anything else is a
// local file, an absolute path or one relative to the application folder (a relative path that climbs
// out of it is refused). Package names carry no extension: the package extension is added when the file
// is requested. Nothing blocks: the requests advance between frames and the events come from there.
//
// Events, sent on the loader: FileLoaderEvent ONEFILELOADED (the file name, prefix included) after each
// file is stored (none for a file skipped because it is cached already); ProgressValueEvent PROGRESS
// with the overall fraction during every file; LoaderIOErrorEvent IO_ERROR (the error text, number 0)
// for a file that cannot be loaded; ALL_FILES_LOADED when the three queues are empty, inside load()
// when there was nothing to do. A failed file is skipped, or, with stopOnError, ends the loader there:
// the rest stays queued and ALL_FILES_LOADED does not come.
//
// Loaders are shared objects (make them with std::make_shared); a busy loader is kept alive by the list
// of busy loaders until it ends, so a caller may let go of it once it has subscribed.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/EventDispatcher.hpp"

namespace platform {
class AssetPackage;
class AsyncFileReader;
class BitmapData;
class HttpClient;
}  // namespace platform

namespace launcher {

class FileLoader : public platform::EventDispatcher {
  public:
    static constexpr const char* ALL_FILES_LOADED = "FileLoader_ALL_FILES_LOADED";
    static constexpr std::string_view LOAD_ONE_SWF_GROUP = "FileLoaderLite_loadOneSwf";

    enum class Kind { Package, Image, Text, Binary };
    // One cached file: a package (registered with the AssetLibrary), an image, a text or bytes.
    struct Loaded {
        Kind kind = Kind::Binary;
        std::shared_ptr<const platform::AssetPackage> package;
        std::shared_ptr<platform::BitmapData> bitmap;
        std::string data;  // the text, or the bytes
    };

    // The first part of the folder of the chosen layout width: "version_", or, after a download, the
    // storage folder followed by "version_".
    static inline std::string versionFolderPrefix = "version_";
    // "" or versionFolderPrefix + width + "/": the path prefix of every loader made afterwards.
    static const std::string& versionFolder() { return versionFolder_; }
    // -1: no version folder; any other width: versionFolderPrefix + width + "/".
    static void setVersionFolder(int width = -1);

    // The cached file of that name (versionFolder in front of it is ignored), or nullptr.
    static std::shared_ptr<const Loaded> getLoaded(std::string_view name);
    // Shortcuts: the text, the bytes or the package of that name; nullptr when not cached as such.
    static const std::string* getLoadedText(std::string_view name);
    static std::shared_ptr<const platform::AssetPackage> getLoadedPackage(std::string_view name);
    // Every cached image.
    static std::map<std::string, std::shared_ptr<platform::BitmapData>> getLoadedBitmaps();
    // Every cached package, by its cache name.
    static std::map<std::string, std::shared_ptr<const platform::AssetPackage>> getLoadedPackageInfos();
    // Frees one cached file: a package is dropped from the cache and unloaded from the AssetLibrary, bytes
    // are cleared and dropped. A name that is not cached, or a text or an image (which are not freed this
    // way), raises a developer assertion of level 1 and changes nothing. `gc` is accepted for the callers'
    // sake: memory is given back at once, so there is nothing to collect afterwards.
    static void unloadSWF(const std::string& name, bool gc = true);
    // unloadSWF(name, false) for every cached package whose name begins with the prefix (texts and bytes
    // stay); the number unloaded.
    static int unloadAllSWFNamesStartingBy(std::string_view prefix);
    // A new loader with the one package (with the prefix); calls `callback` (may be empty) when it is
    // done. The subscription goes through the ListenerMgr under `groupTag`.
    static std::shared_ptr<FileLoader> loadOneSwf(const std::string& address,
                                                  std::function<void()> callback = {},
                                                  std::string_view groupTag = LOAD_ONE_SWF_GROUP);
    static bool isAnyLoading() { return !busyLoaders_.empty(); }
    static std::size_t busyCount() { return busyLoaders_.size(); }

    // The HTTP client and the file reader of loaders that were not given their own (made on first use).
    static std::shared_ptr<platform::HttpClient> defaultHttpClient();
    static std::shared_ptr<platform::AsyncFileReader> defaultFileReader();

    // The package name of a file: its last path component less the package extension.
    static std::string packageNameOf(const std::string& file);

    // Forgets the cache (unloading its packages), the busy loaders and the version folder (tests).
    static void resetForTests();

    FileLoader();
    ~FileLoader() override;

    // Queues pathPrefix + name (the bare name when prefixed is false).
    void addSwf(const std::string& name, bool prefixed = true);
    void addText(const std::string& name);
    void addBinary(const std::string& name);
    // Starts the queues. Nothing queued: ALL_FILES_LOADED is sent before load() returns.
    void load();
    // Starts the queues and runs `done` once, when every file is through (loaded or skipped); the
    // listener is kept under `listenerGroup`, so destroying that group forgets the callback.
    static void loadThen(const std::shared_ptr<FileLoader>& loader, std::function<void()> done,
                         const std::string& listenerGroup);
    // Ends the loader where it stands, as a failure with stopOnError does: the request under way is
    // dropped, the files still queued stay queued, no further event comes. load() starts it again.
    void stop();

    // The HTTP client for this loader's addresses (a login for the asset server lives there).
    void setHttpClient(std::shared_ptr<platform::HttpClient> client) { http_ = std::move(client); }
    void setFileReader(std::shared_ptr<platform::AsyncFileReader> reader) { files_ = std::move(reader); }

    std::string pathPrefix;
    bool stopOnError = false;
    // Each request is answered within this time or fails.
    long timeoutMs = 120000;

    const std::string& currentFile() const { return currentFile_; }
    int totalCount() const { return totalCount_; }
    std::size_t waitingCount() const { return swfQueue_.size() + textQueue_.size() + binaryQueue_.size(); }
    bool busy() const;
    // Files that failed since the loader was made.
    int errorCount() const { return errorCount_; }
    // True while a request is under way.
    bool requesting() const { return requestId_ != 0; }

  protected:
    enum class Source { Http, File };
    // Requests the package or image `currentFile`; FileLoaderAir reads storage files itself.
    virtual void startPackageRequest();
    // Reads a local file through the file reader and hands its bytes to `done`, or the error to `failed`.
    void readFile(const std::string& path, std::function<void(std::string)> done,
                  std::function<void(const std::string&)> failed);
    // Stores package or image bytes read for currentFile (checks them first); false when they failed.
    bool storePackageBytes(const std::string& bytes, std::string& error);
    // Sends the IO_ERROR event and raises the developer assertion `what` + the error text.
    void reportFailure(const std::string& error, const std::string& what);
    void loadNext();
    // After a file was stored: sends ONEFILELOADED and goes on with the queue.
    void announceStored();
    // After a failed file that is skipped whatever stopOnError says: goes on with the queue.
    void skipFailed();
    // The cache name of a requested file: the name less pathPrefix.
    std::string cacheName(const std::string& file) const;
    // Deletes a damaged file when it lies in the storage folder of the downloads.
    static void deleteIfStored(const std::string& file);

  private:
    enum class Job { None, Package, Text, Binary };
    void request(const std::string& address, Job job);
    void onRequestDone(Job job, const std::string& bytes);
    void onRequestFailed(Job job, const std::string& error);
    void onProgress(std::uint64_t received, std::uint64_t total);
    void finishRequest();
    bool isLoaded(const std::string& file) const;
    void leaveBusy();
    std::shared_ptr<platform::HttpClient> http();
    std::shared_ptr<platform::AsyncFileReader> files();

    static std::string stripVersionFolder(std::string_view name);
    static void store(const std::string& name, std::shared_ptr<Loaded> entry);

    std::deque<std::string> swfQueue_, textQueue_, binaryQueue_;
    std::string currentFile_;
    int totalCount_ = 0;
    int errorCount_ = 0;
    bool stopped_ = false;
    Job job_ = Job::None;
    Source source_ = Source::File;
    std::string requestedAddress_;
    std::uint64_t requestId_ = 0;
    std::shared_ptr<platform::HttpClient> http_;
    std::shared_ptr<platform::AsyncFileReader> files_;

    static inline std::string versionFolder_;
    static inline std::map<std::string, std::shared_ptr<Loaded>, std::less<>> loadedFiles_;
    static inline std::vector<std::shared_ptr<FileLoader>> busyLoaders_;
};

}  // namespace launcher

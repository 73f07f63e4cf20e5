/*
 * Runs queued file requests one after another and keeps the results in a cache shared by all
 * loaders. load() enters loadNext, which takes a name from a queue, skips it when cached, and
 * otherwise starts an HTTP or file request. The reply arrives in onRequestDone or onRequestFailed,
 * which store or report and then normally call loadNext again. A non-zero requestId_ marks the
 * request under way and blocks a second one. Request callbacks hold the loader weakly while the
 * busy list owns it, so a loader must belong to a shared_ptr before load() is called.
 */
#include "launcher/FileLoader.hpp"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "launcher/ApkExpansionMgr.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/PackageError.hpp"
#include "platform/assets/PackageFormat.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/files/AsyncFileReader.hpp"
#include "platform/net/HttpClient.hpp"
#include "tools/Assert.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/Tools.hpp"
#include "tools/events/FileLoaderEvent.hpp"
#include "tools/events/LoaderIOErrorEvent.hpp"
#include "tools/events/ProgressValueEvent.hpp"
#include "tools/system/AppFolders.hpp"

namespace launcher {

namespace {

// 16 shifted left by 20 bits is 16,777,216 bytes. It limits text requests; binary files, packages
// and images use the package limit instead.
constexpr std::size_t kMaxTextBytes = std::size_t{16} << 20;

std::string upper(std::string s) {
    // toupper is undefined for negative values other than EOF, and a plain char above 0x7F can be
    // negative, hence the cast to unsigned char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The text after the last point of the file's last path component, in upper case.
std::string extensionOf(const std::string& file) {
    const auto slash = file.find_last_of("/\\");
    const auto dot = file.rfind('.');
    // A point before the last separator belongs to a folder name: in "v1.2/gui" the point is at 2
    // and the slash at 4, so the extension is empty.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return upper(file.substr(dot + 1));
}

// Decides whether a name is requested as it stands or with the package extension added. It accepts
// more formats than storePackageBytes decodes, so a JPG is fetched under its own name and then
// reported as a failed file.
bool isImage(const std::string& file) {
    const std::string ext = extensionOf(file);
    return ext == "PNG" || ext == "GIF" || ext == "BMP" || ext == "JPG" || ext == "JPEG";
}

// The PNG reader of the display tree reads files: the bytes go through a private temporary file.
std::shared_ptr<platform::BitmapData> decodePng(const std::string& bytes) {
    // mkstemp overwrites the six X characters in place, so the path has to be a writable string,
    // and name afterwards holds the path really created.
    std::string name = (std::filesystem::temp_directory_path() / "galdrun-image-XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return nullptr;
    bool written = true;
    // write may take fewer bytes than offered, so the loop advances by the count it returns. A
    // result of zero or less ends the loop and leaves the bitmap null.
    for (std::size_t at = 0; written && at < bytes.size();) {
        const auto n = ::write(fd, bytes.data() + at, bytes.size() - at);
        written = n > 0;
        if (written) at += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // loadPng opens the file by name, so it has to run before the unlink.
    auto bitmap = written ? platform::BitmapData::loadPng(name) : nullptr;
    ::unlink(name.c_str());
    return bitmap;
}

// The match is case-sensitive and anchored at the start; request treats whatever does not match as
// a local path.
bool isWebAddress(std::string_view a) {
    return a.rfind("http://", 0) == 0 || a.rfind("https://", 0) == 0;
}

}  // namespace

std::string FileLoader::packageNameOf(const std::string& file) {
    const auto slash = file.find_last_of("/\\");
    std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    const std::string ext(platform::package::kExtension);
    // The size test is strict so that a file named with nothing but the extension keeps its name
    // instead of becoming empty.
    if (base.size() > ext.size() && base.compare(base.size() - ext.size(), ext.size(), ext) == 0)
        base.resize(base.size() - ext.size());
    return base;
}

// ---- the cache -------------------------------------------------------------------------------------

void FileLoader::setVersionFolder(int width) {
    // With the prefix "version_" a width of 1024 gives "version_1024/". The constructor copies
    // this value into pathPrefix, so loaders that exist already keep the folder they were made
    // with.
    versionFolder_ = width == -1 ? std::string() : versionFolderPrefix + std::to_string(width) + "/";
}

std::string FileLoader::stripVersionFolder(std::string_view name) {
    if (!versionFolder_.empty() && name.substr(0, versionFolder_.size()) == versionFolder_)
        name.remove_prefix(versionFolder_.size());
    return std::string(name);
}

std::shared_ptr<const FileLoader::Loaded> FileLoader::getLoaded(std::string_view name) {
    auto it = loadedFiles_.find(stripVersionFolder(name));
    return it == loadedFiles_.end() ? nullptr : it->second;
}

// The pointer refers to the string inside the cache entry. It must not be used after that entry is
// unloaded or replaced, so a caller that keeps the text longer has to copy it.
const std::string* FileLoader::getLoadedText(std::string_view name) {
    auto it = loadedFiles_.find(stripVersionFolder(name));
    if (it == loadedFiles_.end() || (it->second->kind != Kind::Text && it->second->kind != Kind::Binary))
        return nullptr;
    return &it->second->data;
}

std::shared_ptr<const platform::AssetPackage> FileLoader::getLoadedPackage(std::string_view name) {
    auto entry = getLoaded(name);
    return entry && entry->kind == Kind::Package ? entry->package : nullptr;
}

std::map<std::string, std::shared_ptr<platform::BitmapData>> FileLoader::getLoadedBitmaps() {
    std::map<std::string, std::shared_ptr<platform::BitmapData>> out;
    for (const auto& [name, entry] : loadedFiles_)
        if (entry->bitmap) out[name] = entry->bitmap;
    return out;
}

std::map<std::string, std::shared_ptr<const platform::AssetPackage>> FileLoader::getLoadedPackageInfos() {
    std::map<std::string, std::shared_ptr<const platform::AssetPackage>> out;
    for (const auto& [name, entry] : loadedFiles_)
        if (entry->kind == Kind::Package) out[name] = entry->package;
    return out;
}

// Replaces an entry already stored under the name. That can happen although loadNext skips cached
// files, for instance when two loaders requested the same text before either had stored it.
void FileLoader::store(const std::string& name, std::shared_ptr<Loaded> entry) {
    loadedFiles_[name] = std::move(entry);
}

void FileLoader::unloadSWF(const std::string& name, bool gc) {
    (void)gc;
    // The name is looked up exactly as given; unlike in getLoaded, no version folder is taken off
    // first.
    auto it = loadedFiles_.find(name);
    if (it == loadedFiles_.end()) {
        tools::Assert::raise("FileLoader::unloadSWF " + name + " is not loaded", 1);
        return;
    }
    // This second reference keeps the entry alive after the erase below, when its package name or
    // its data is still needed.
    std::shared_ptr<Loaded> entry = it->second;
    switch (entry->kind) {
        case Kind::Package:
            loadedFiles_.erase(it);
            platform::AssetLibrary::gI().unload(entry->package->name());
            break;
        case Kind::Binary:
            loadedFiles_.erase(it);
            // The bytes are cleared in the shared object itself, so a caller still holding the
            // entry from getLoaded finds its data empty as well.
            entry->data.clear();
            entry->data.shrink_to_fit();
            break;
        case Kind::Text:
        case Kind::Image:
            tools::Assert::raise("FileLoader::unloadSWF " + name + " : unknown type " +
                                     (entry->kind == Kind::Text ? "text" : "bitmap"),
                                 1);
            break;
    }
}

int FileLoader::unloadAllSWFNamesStartingBy(std::string_view prefix) {
    // The names are collected first because unloadSWF erases from loadedFiles_, which would
    // invalidate the iterator of a loop still running over the map.
    std::vector<std::string> names;
    for (const auto& [name, entry] : loadedFiles_)
        if (entry->kind == Kind::Package && name.compare(0, prefix.size(), prefix) == 0)
            names.push_back(name);
    for (const auto& name : names) unloadSWF(name, false);
    return static_cast<int>(names.size());
}

std::shared_ptr<FileLoader> FileLoader::loadOneSwf(const std::string& address, std::function<void()> callback,
                                                   std::string_view groupTag) {
    auto loader = std::make_shared<FileLoader>();
    loader->addSwf(address);
    // The listener finds its own handle through a weak cell, so that it does not keep itself alive.
    auto self = std::make_shared<std::weak_ptr<const platform::ListenerFn>>();
    std::string tag(groupTag);
    platform::Listener listener = platform::makeListener(
        [weak = std::weak_ptr<FileLoader>(loader), self, tag, cb = std::move(callback)](platform::Event&) {
            // me holds the listener, and with it the captures used below, until this call ends,
            // even after the registry has let go of it.
            auto me = self->lock();
            auto owner = weak.lock();
            if (me && owner) tools::ListenerMgr::gI().removeListener(owner, ALL_FILES_LOADED, me, tag);
            if (cb) cb();
        });
    *self = listener;
    // The subscription has to come before load(): when the package is already cached,
    // ALL_FILES_LOADED is sent inside load() and a later listener would miss it.
    tools::ListenerMgr::gI().addListener(loader, ALL_FILES_LOADED, listener, tag);
    loader->load();
    return loader;
}

std::shared_ptr<platform::HttpClient> FileLoader::defaultHttpClient() {
    static std::shared_ptr<platform::HttpClient> client = std::make_shared<platform::HttpClient>();
    return client;
}

std::shared_ptr<platform::AsyncFileReader> FileLoader::defaultFileReader() {
    static std::shared_ptr<platform::AsyncFileReader> reader = std::make_shared<platform::AsyncFileReader>();
    return reader;
}

void FileLoader::resetForTests() {
    // Moving the list into a local keeps the loaders alive until the function ends, after their
    // requests are cancelled and the cache is emptied.
    auto busy = std::move(busyLoaders_);
    busyLoaders_.clear();
    for (auto& loader : busy) loader->finishRequest();
    for (const auto& [name, entry] : loadedFiles_)
        if (entry->kind == Kind::Package) platform::AssetLibrary::gI().unload(entry->package->name());
    loadedFiles_.clear();
    versionFolderPrefix = "version_";
    versionFolder_.clear();
}

// ---- one loader ------------------------------------------------------------------------------------

FileLoader::FileLoader() : pathPrefix(versionFolder_) {}

FileLoader::~FileLoader() {
    finishRequest();
}

std::shared_ptr<platform::HttpClient> FileLoader::http() {
    // A client given through setHttpClient is kept; the shared default is chosen only when the
    // first HTTP request finds none.
    if (!http_) http_ = defaultHttpClient();
    return http_;
}

std::shared_ptr<platform::AsyncFileReader> FileLoader::files() {
    if (!files_) files_ = defaultFileReader();
    return files_;
}

void FileLoader::addSwf(const std::string& name, bool prefixed) {
    swfQueue_.push_back(prefixed ? pathPrefix + name : name);
    // The total is recounted from the queues at each add, so it covers the files waiting at that
    // moment and not those already finished.
    totalCount_ = static_cast<int>(waitingCount());
}

void FileLoader::addText(const std::string& name) {
    textQueue_.push_back(name);
    totalCount_ = static_cast<int>(waitingCount());
}

void FileLoader::addBinary(const std::string& name) {
    binaryQueue_.push_back(name);
    totalCount_ = static_cast<int>(waitingCount());
}

bool FileLoader::busy() const {
    return std::any_of(busyLoaders_.begin(), busyLoaders_.end(),
                       [this](const auto& l) { return l.get() == this; });
}

void FileLoader::leaveBusy() {
    auto it = std::find_if(busyLoaders_.begin(), busyLoaders_.end(),
                           [this](const auto& l) { return l.get() == this; });
    if (it == busyLoaders_.end()) return;
    auto keep = *it;  // this object lives to the end of the call
    busyLoaders_.erase(it);
}

void FileLoader::loadThen(const std::shared_ptr<FileLoader>& loader, std::function<void()> done,
                          const std::string& listenerGroup) {
    // The registry holds the loader (the listener's target) and the listener until the files are
    // through; the listener links to the loader weakly, so a load that never ends (the map left while its
    // files came) leaves nothing behind once its group goes.
    const std::weak_ptr<FileLoader> weakLoader = loader;
    const auto listener = tools::Tools::selfRemovingListener(
        [weakLoader, done, listenerGroup](const platform::Listener& self, platform::Event&) {
            if (const auto l = weakLoader.lock())
                tools::ListenerMgr::gI().removeListener(l, ALL_FILES_LOADED, self, listenerGroup);
            if (done) done();
            return true;
        });
    tools::ListenerMgr::gI().addListener(loader, ALL_FILES_LOADED, listener, listenerGroup);
    loader->load();
}

void FileLoader::load() {
    // Clears an earlier stop(). If a request is still under way, loadNext returns at once, so
    // calling load() twice does not start a second request.
    stopped_ = false;
    loadNext();
}

void FileLoader::stop() {
    // The flag is needed besides the cancelling: when a ONEFILELOADED listener calls stop(),
    // announceStored still goes on to loadNext, and only stopped_ keeps it from taking the next
    // file.
    stopped_ = true;
    finishRequest();
    job_ = Job::None;
    // A place in the busy list proves that a shared owner exists, so shared_from_this cannot throw
    // here.
    if (busy()) {
        auto keep = shared_from_this();
        leaveBusy();
    }
}

std::string FileLoader::cacheName(const std::string& file) const {
    // Compares with this loader's own pathPrefix, whereas stripVersionFolder uses the current
    // version folder. The two differ when the folder was changed after the loader was made.
    if (!pathPrefix.empty() && file.compare(0, pathPrefix.size(), pathPrefix) == 0)
        return file.substr(pathPrefix.size());
    return file;
}

bool FileLoader::isLoaded(const std::string& file) const {
    auto it = loadedFiles_.find(cacheName(file));
    return it != loadedFiles_.end() && it->second;
}

void FileLoader::loadNext() {
    if (requesting() || stopped_) return;  // one request at a time
    // Cached files are passed over in a loop, not by recursion, so a long run of them does not
    // deepen the stack.
    for (;;) {
        if (waitingCount() == 0) {
            // Leaving the busy list may drop the last outside reference, so keep holds the loader
            // through the dispatch. It leaves before the event is sent so that listeners find
            // busy() false and can queue files and call load() again.
            auto keep = shared_from_this();
            leaveBusy();
            platform::Event done(ALL_FILES_LOADED);
            dispatchEvent(done);
            return;
        }
        if (!busy()) busyLoaders_.push_back(std::static_pointer_cast<FileLoader>(shared_from_this()));
        Job kind = Job::Package;
        if (!binaryQueue_.empty()) {
            // A loader is meant to carry either texts or binary files: taking a binary file while
            // texts are waiting raises a level 1 assertion.
            if (!textQueue_.empty())
                tools::Assert::raise("FileLoader::loadNext one request serves both text and binary data", 1);
            currentFile_ = binaryQueue_.front();
            binaryQueue_.pop_front();
            kind = Job::Binary;
        } else if (!textQueue_.empty()) {
            currentFile_ = textQueue_.front();
            textQueue_.pop_front();
            kind = Job::Text;
        } else {
            currentFile_ = swfQueue_.front();
            swfQueue_.pop_front();
        }
        if (isLoaded(currentFile_)) continue;  // skipped without an event
        // job_ must be set before the request starts, because readFile picks its size limit from
        // it.
        job_ = kind;
        if (kind == Job::Package) {
            startPackageRequest();
        } else {
            request(currentFile_, kind);
        }
        return;
    }
}

void FileLoader::startPackageRequest() {
    // The extension goes on a copy, so currentFile_ keeps the bare name that the cache and the
    // events use.
    std::string address = currentFile_;
    if (!isImage(address)) address += std::string(platform::package::kExtension);
    request(address, Job::Package);
}

void FileLoader::request(const std::string& address, Job job) {
    // Callbacks hold the loader weakly so that a pending request does not prolong its life; if it
    // is gone when the answer comes, the answer is dropped.
    std::weak_ptr<FileLoader> weak = std::static_pointer_cast<FileLoader>(shared_from_this());
    const std::size_t cap = job == Job::Text ? kMaxTextBytes : platform::package::kMaxPackageBytes;
    if (isWebAddress(address)) {
        source_ = Source::Http;
        platform::HttpRequest req = platform::HttpRequest::get(address);
        req.timeoutMs = timeoutMs;
        req.maxBodyBytes = cap;
        requestId_ = http()->send(
            std::move(req),
            [weak, job](const platform::HttpResponse& r) {
                auto self = weak.lock();
                if (!self) return;
                // The id is cleared before the result is handled, since both outcomes can lead to
                // loadNext, which would return at once while requesting() is true.
                self->requestId_ = 0;
                if (r.ok()) {
                    self->onRequestDone(job, r.body);
                } else {
                    self->onRequestFailed(job, r.describe() + " (" + r.url + ")");
                }
            },
            [weak](std::uint64_t received, std::uint64_t total) {
                if (auto self = weak.lock()) self->onProgress(received, total);
            });
        return;
    }
    std::filesystem::path file(address);
    if (file.is_relative()) {
        if (!tools::system::AppFolders::isSafeRelative(address)) {
            // Refused without reading anything; answered from the next frames, like any other failure.
            auto refuse = [weak, job, address](const auto&) {
                if (auto self = weak.lock()) self->onRequestFailed(job, "refused path " + address);
            };
            // The same handler is passed for success and for failure, so the file counts as failed
            // whatever the reader answers. Its generic parameter lets it fit both callback types.
            readFile("", refuse, refuse);
            return;
        }
        file = tools::system::AppFolders::applicationFolder() / file;
    }
    // The full path is remembered so that onRequestDone can delete the file if its content turns
    // out to be damaged.
    requestedAddress_ = file.string();
    readFile(
        file.string(),
        [weak, job](std::string bytes) {
            if (auto self = weak.lock()) self->onRequestDone(job, bytes);
        },
        [weak, job](const std::string& error) {
            if (auto self = weak.lock()) self->onRequestFailed(job, error);
        });
}

void FileLoader::readFile(const std::string& path, std::function<void(std::string)> done,
                          std::function<void(const std::string&)> failed) {
    source_ = Source::File;
    std::weak_ptr<FileLoader> weak = std::static_pointer_cast<FileLoader>(shared_from_this());
    const std::size_t cap = job_ == Job::Text ? kMaxTextBytes : platform::package::kMaxPackageBytes;
    requestId_ = files()->read(path, cap, [weak, done, failed](const platform::AsyncFileReader::Result& r) {
        auto self = weak.lock();
        if (!self) return;
        self->requestId_ = 0;
        if (r.ok) {
            // A local file reports progress once, with received equal to total, which credits its
            // whole share. This comes before done(), which may take the next file off the queue
            // and so change the counts that onProgress uses.
            self->onProgress(r.bytes.size(), r.bytes.size());
            done(r.bytes);
        } else {
            failed(r.errorText);
        }
    });
}

void FileLoader::finishRequest() {
    if (!requestId_) return;
    // An id means something only to the client or reader that issued it, and source_ records which
    // of them that was.
    if (source_ == Source::Http) {
        if (http_) http_->cancel(requestId_);
    } else if (files_) {
        files_->cancel(requestId_);
    }
    requestId_ = 0;
}

void FileLoader::onProgress(std::uint64_t received, std::uint64_t total) {
    // Guards the divisions by the count below.
    if (totalCount_ <= 0) return;
    const double count = totalCount_;
    // The file under way has left its queue but is not finished, hence the extra 1. With 4 files
    // in total and 1 waiting, 4 - 1 - 1 = 2 are done; when the current one is half received, the
    // fraction is 0.5 + 0.25 * 0.5 = 0.625.
    const double done = count - static_cast<double>(waitingCount()) - 1;
    double fraction = done / count;
    if (total > 0) fraction += (1.0 / count) * static_cast<double>(received) / static_cast<double>(total);
    // The sum can leave the range: a file added while the only other one is being fetched makes
    // both the total and the waiting count 1, so done is -1.
    fraction = std::clamp(fraction, 0.0, 1.0);
    tools::events::ProgressValueEvent e(tools::events::ProgressValueEvent::PROGRESS, fraction);
    dispatchEvent(e);
}

bool FileLoader::storePackageBytes(const std::string& bytes, std::string& error) {
    // The entry is filled in completely before store() is reached, so a failure on the way leaves
    // the cache as it was and only sets error.
    auto entry = std::make_shared<Loaded>();
    const std::string name = cacheName(currentFile_);
    try {
        if (isImage(currentFile_)) {
            // Images come as files of their own; only PNG is read.
            if (extensionOf(currentFile_) != "PNG") {
                error = "only PNG images are read: " + currentFile_;
                return false;
            }
            entry->bitmap = decodePng(bytes);
            if (!entry->bitmap) {
                error = currentFile_ + " is not a PNG image";
                return false;
            }
            entry->kind = Kind::Image;
        } else {
            auto pkg = platform::AssetPackage::fromBytes(bytes, currentFile_, packageNameOf(name));
            entry->package = platform::AssetLibrary::gI().add(pkg);
            entry->kind = Kind::Package;
        }
    } catch (const std::exception& e) {  // PackageError, or a registration the library refuses
        error = e.what();
        return false;
    }
    store(name, std::move(entry));
    return true;
}

void FileLoader::onRequestDone(Job job, const std::string& bytes) {
    if (job == Job::Package) {
        std::string error;
        if (!storePackageBytes(bytes, error)) {
            // A damaged download is not kept: the next start fetches it again.
            if (source_ == Source::File) deleteIfStored(requestedAddress_);
            onRequestFailed(job, error);
            return;
        }
    } else {
        auto entry = std::make_shared<Loaded>();
        entry->kind = job == Job::Text ? Kind::Text : Kind::Binary;
        entry->data = bytes;
        // addText and addBinary put no prefix in front, but the caller may have written it into
        // the name; cacheName takes it off so that lookups find the file.
        store(cacheName(currentFile_), std::move(entry));
    }
    announceStored();
}

// Neither counts nor reports the failure; that is the work of reportFailure, which has to be
// called separately.
void FileLoader::skipFailed() {
    job_ = Job::None;
    loadNext();
}

void FileLoader::announceStored() {
    job_ = Job::None;
    // A listener may call stop(), which gives up the busy list's reference; keep holds the loader
    // until loadNext has returned. The event is built from currentFile_ before loadNext puts the
    // next name there.
    auto keep = shared_from_this();
    tools::events::FileLoaderEvent e(tools::events::FileLoaderEvent::ONEFILELOADED, currentFile_);
    dispatchEvent(e);
    loadNext();
}

void FileLoader::reportFailure(const std::string& error, const std::string& what) {
    // Counted before the event goes out, so a listener that reads errorCount() sees this failure
    // included.
    ++errorCount_;
    tools::events::LoaderIOErrorEvent e(tools::events::LoaderIOErrorEvent::IO_ERROR, false, false, error, 0);
    dispatchEvent(e);
    tools::Assert::raise(what + currentFile_ + " : throws " + error, 2);
}

void FileLoader::onRequestFailed(Job job, const std::string& error) {
    job_ = Job::None;
    auto keep = shared_from_this();
    reportFailure(error, job == Job::Package ? "ERROR : FileLoader::onSwfIOError : loading swf "
                                             : "ERROR : FileLoader::onTxtIOError : loading txt ");
    // stopped_ is tested as well because an IO_ERROR listener may have called stop() during the
    // report. In that case the loader has already left the busy list and leaveBusy does nothing.
    if (stopOnError || stopped_) {
        leaveBusy();
        return;
    }
    loadNext();
}

void FileLoader::deleteIfStored(const std::string& file) {
    const auto storage = ApkExpansionMgr::storageFolderUrl();
    if (!storage || storage->empty()) return;
    std::error_code ec;
    // weakly_canonical resolves links and ".." parts and accepts a path whose last parts do not
    // exist, so the comparison below works on real locations and not on spelling.
    const auto base = std::filesystem::weakly_canonical(*storage, ec);
    const auto target = std::filesystem::weakly_canonical(file, ec);
    if (ec) return;
    auto rel = target.lexically_relative(base);
    // For the base "/data/app", "/data/app/version_1024/a" gives "version_1024/a" and is deleted,
    // while "/data/other/a" gives "../other/a" and is kept. An empty result means that no relative
    // path could be formed.
    if (rel.empty() || rel.native().rfind("..", 0) == 0) return;  // not ours to delete
    // The error code overload does not throw when the deletion fails; the file then simply stays,
    // and the load is reported as failed either way.
    std::filesystem::remove(target, ec);
}

}  // namespace launcher

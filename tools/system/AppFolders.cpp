/*
 * Resolves the folders for shipped assets and for written data, and reads files up to a size
 * limit. Both folders are worked out on each call, a set override coming first, so a change takes
 * effect at once. findAsset() checks the relative path before joining it to the application
 * folder.
 */
#include "tools/system/AppFolders.hpp"

#include "platform/files/PrivateFiles.hpp"
#include "platform/runtime/InstallFolders.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace tools::system {

namespace fs = std::filesystem;

fs::path AppFolders::applicationFolder() {
    if (application_) return *application_;
    return platform::InstallFolders::dataFolder();
}

void AppFolders::setApplicationFolder(const fs::path& folder) {
    application_ = folder;
}

fs::path AppFolders::storageFolder() {
    if (storage_) return *storage_;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An XDG folder must be absolute; a relative one is ignored as the XDG rules say.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "galdrun";
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset. The last resort depends on the working directory at the time
    // of the call.
    if (home && *home) return fs::path(home) / ".local" / "share" / "galdrun";
    return fs::current_path() / ".galdrun";
}

void AppFolders::setStorageFolder(const fs::path& folder) {
    storage_ = folder;
}

fs::path AppFolders::ensureStorageFolder() {
    fs::path folder = storageFolder();
    try {
        platform::PrivateFiles::makeFolder(folder);
    } catch (const std::exception& e) {
        throw std::runtime_error("AppFolders::ensureStorageFolder: cannot create the storage folder " +
                                 folder.string() + ": " + e.what());
    }
    return folder;
}

// Any ".." part is refused, so "a/../b" gives false although it would end up inside the base.
bool AppFolders::isSafeRelative(std::string_view relative) {
    if (relative.empty()) return false;
    fs::path p(relative);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> AppFolders::findAsset(std::string_view relative) {
    if (!isSafeRelative(relative)) return std::nullopt;
    std::error_code ec;
    fs::path inApp = applicationFolder() / fs::path(relative);
    // The error_code form does not throw; a failed lookup counts as a file that is not there.
    if (fs::exists(inApp, ec)) return inApp;
    return std::nullopt;
}

std::string AppFolders::readCapped(const fs::path& file, std::size_t maxBytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    std::string text;
    char chunk[64 * 1024];
    while (in && text.size() <= maxBytes) {
        // The extra byte tells a full file from one that is too large: with a limit of 10, 10
        // bytes pass and an 11th makes the call throw.
        const std::size_t want = std::min(sizeof chunk, maxBytes + 1 - text.size());
        in.read(chunk, static_cast<std::streamsize>(want));
        // The last read usually comes up short and sets the fail bit, yet its bytes count, so
        // gcount() decides how much is kept.
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    // Only bad() is tested, because a normal end of file also sets the fail bit.
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    if (text.size() > maxBytes)
        throw std::runtime_error(file.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    return text;
}

void AppFolders::reset() {
    application_.reset();
    storage_.reset();
}

}  // namespace tools::system

/*
 * Names are resolved by pathOf(), and the usual failures come back as an empty or false result
 * with a text in error. Loaded packages go into the shared AssetLibrary, while loaded_ keeps the
 * names as they were given, so asking for the same name again loads nothing.
 */
#include "sound/FolderSoundFiles.hpp"

#include <fstream>
#include <sstream>

#include "platform/assets/AssetLibrary.hpp"

namespace sound {

std::filesystem::path FolderSoundFiles::pathOf(const std::string& file) const {
    const std::filesystem::path p(file);
    return p.is_absolute() ? p : folder_ / p;
}

std::optional<std::string> FolderSoundFiles::readText(const std::string& file, std::string& error) {
    const auto path = pathOf(file);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = path.string() + ": cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    if (size > kMaxTextBytes) {
        error = path.string() + ": too large";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // Tests the file, not ss: inserting an empty buffer sets the fail bit of ss, yet an empty file
    // is a valid empty text.
    if (!in) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    return ss.str();
}

bool FolderSoundFiles::loadPackage(const std::string& file, std::string& error) {
    if (isLoaded(file)) return true;
    const auto path = pathOf(file);
    if (std::filesystem::path(file).filename().empty() || !std::filesystem::is_regular_file(path)) {
        error = path.string() + ": no such package";
        return false;
    }
    try {
        platform::AssetLibrary::gI().load(path);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    // Noted only after a successful load, so a failed package can be tried again.
    loaded_.insert(file);
    return true;
}

}  // namespace sound

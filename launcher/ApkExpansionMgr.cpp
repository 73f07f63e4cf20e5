/*
 * Works out where downloaded packages are stored and translates between version texts, integer
 * codes and marker file names. The constructor computes the folder once from the application
 * identifier and device kind, and registers the object as the current checker. release() remembers
 * that folder before giving up the place, so storageFolderUrl() keeps answering between checkers.
 * The name and version helpers are static and work without a checker.
 */
#include "launcher/ApkExpansionMgr.hpp"

#include <stdexcept>

#include "tools/ListenerMgr.hpp"
#include "tools/system/AppFolders.hpp"
#include "tools/system/DeviceInfo.hpp"
#include "tools/system/ScreenInfo.hpp"

namespace launcher {

namespace {

bool isDigits(std::string_view s) {
    // An empty text is refused, which rules out versions such as "1..2" and markers without a
    // code.
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

ApkExpansionMgr::ApkExpansionMgr(int versionCode) : versionCode_(versionCode) {
    if (current_) throw std::logic_error("singleton");
    const bool android = tools::system::DeviceInfo::device() == tools::system::DeviceInfo::ANDROID_DEVICE;
    folderId_ = folderIdOf(tools::system::ScreenInfo::appId, android);
    storageFolder_ = storageFolderOf(tools::system::AppFolders::storageFolder(), folderId_, android);
    // Registered last, so a constructor that throws on an unusable identifier does not block a
    // later checker.
    current_ = this;
}

// Gives up the place but does not remember the folder; that happens in release().
ApkExpansionMgr::~ApkExpansionMgr() {
    if (current_ == this) current_ = nullptr;
}

int ApkExpansionMgr::versionCodeOf(std::string_view version) {
    std::string digits;
    std::size_t start = 0;
    while (true) {
        const auto dot = version.find('.', start);
        std::string_view part =
            version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (!isDigits(part)) throw std::invalid_argument("not a version: " + std::string(version));
        // Padding keeps the parts in fixed columns: "2.15.3" becomes "002015003" and then 2015003,
        // so 2.15.3 ranks above 2.9.0, which is 2009000.
        if (part.size() < 3) digits += std::string(3 - part.size(), '0');
        digits += part;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // Leading zeros are skipped so that the length check counts significant digits alone; a
    // version of zeros gives 0.
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    // Nine digits reach 999999999 at most, which fits a 32-bit int; ten might not.
    if (digits.size() - first > 9) throw std::invalid_argument("version too long: " + std::string(version));
    return std::stoi(digits.substr(first));
}

std::optional<int> ApkExpansionMgr::markerCode(std::string_view fileName) {
    constexpr std::string_view head = "main.", tail = ".decompressed.txt";
    // The length test demands at least one character between head and tail, and keeps the two from
    // overlapping in a short name.
    if (fileName.size() <= head.size() + tail.size() || fileName.substr(0, head.size()) != head ||
        fileName.substr(fileName.size() - tail.size()) != tail)
        return std::nullopt;
    std::string_view code = fileName.substr(head.size(), fileName.size() - head.size() - tail.size());
    // "main.2015003.decompressed.txt" gives 2015003. The limit of nine digits keeps std::stoi from
    // throwing on a stray file name.
    if (!isDigits(code) || code.size() > 9) return std::nullopt;
    return std::stoi(std::string(code));
}

std::string ApkExpansionMgr::markerName(int code) {
    return "main." + std::to_string(code) + ".decompressed.txt";
}

std::string ApkExpansionMgr::folderIdOf(std::string_view appId, bool android) {
    std::string id(appId);
    // A doubled suffix is first reduced to a single one, so the next step leaves none.
    if (auto p = id.find(".debug.debug"); p != std::string::npos) id.replace(p, 12, ".debug");
    if (auto p = id.find(".debug"); p != std::string::npos) id.erase(p, 6);
    if (android && id.find(packagingPrefix) == std::string::npos) id = packagingPrefix + id;
    return id;
}

std::filesystem::path ApkExpansionMgr::storageFolderOf(const std::filesystem::path& base,
                                                       const std::string& folderId, bool android) {
    // The identifier becomes one folder name: nothing in it may lead elsewhere.
    if (folderId.empty() || folderId.find('/') != std::string::npos ||
        folderId.find('\\') != std::string::npos || folderId == "." || folderId == "..")
        throw std::invalid_argument("the application identifier cannot name a folder: " + folderId);
    std::filesystem::path p = base;
    if (android) p /= "Android/data";
    // The empty last element ends the path with a separator, which AssetDownloadFlow relies on
    // when it appends "version_" to the folder as plain text.
    return p / folderId / "files" / "";
}

std::optional<std::filesystem::path> ApkExpansionMgr::storageFolderUrl() {
    if (current_) return current_->storageFolder_;
    return remembered_;
}

std::optional<std::string> ApkExpansionMgr::checkExpansionFiles(const std::string& widthFolder) {
    widthFolder_ = widthFolder;
    return std::nullopt;
}

std::string ApkExpansionMgr::listenerGroup() const {
    return "ApkExpansionMgr";
}

void ApkExpansionMgr::release() {
    remembered_ = storageFolder_;
    tools::ListenerMgr::gI().destroyGroup(listenerGroup());
    // The current_ test matters because a reset may have let another checker take the place.
    if (current_ == this) current_ = nullptr;
}

void ApkExpansionMgr::resetForTests() {
    current_ = nullptr;
    remembered_.reset();
}

}  // namespace launcher

#pragma once
// The storage folder of the downloaded asset packages and the markers of complete downloads.
//
// The folder lies in the game's storage folder (tools::system::AppFolders): folderId + "/files/", or,
// on an Android device, "Android/data/" + folderId + "/files/", where folderId is the application
// identifier with its debug suffix taken off (and, on Android, the packaging prefix put in front). A
// marker is an empty file "main." + code + ".decompressed.txt" directly in it; the highest code among them
// is the version of the last complete download.
//
// One checker lives at a time (a second one throws "singleton" until the first is released); the base
// class only finds the folder, AssetDownloader checks and downloads.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/events/EventDispatcher.hpp"

namespace launcher {

class ApkExpansionMgr : public platform::EventDispatcher {
  public:
    // The storage folder holds every package of this version.
    static constexpr const char* READY = "AndroidApkExpansion_READY";
    static constexpr const char* ERROR_DOWNLOAD = "AndroidApkExpansion_ERROR_DOWNLOAD";
    // Answers of checkExpansionFiles.
    static constexpr const char* ABORT = "ABORT";
    static constexpr const char* STATE_READY = "READY";
    static constexpr const char* STATE_DOWNLOADING = "DOWNLOADING";
    // Put in front of the identifier on Android when it does not hold it yet.
    static inline std::string packagingPrefix = "app.";

    // Reads the identifier (ScreenInfo::appId) and the device kind. Throws std::logic_error("singleton")
    // while another checker lives and has not been released.
    explicit ApkExpansionMgr(int versionCode);
    ~ApkExpansionMgr() override;

    // "1.0.14" -> 1000014: each dot-separated part padded on the left with "0" to 3 digits, joined, read
    // as an integer. Throws std::invalid_argument for a text that is not digits and points, or too long.
    static int versionCodeOf(std::string_view version);
    // The code of a marker's file name, or nothing for any other name.
    static std::optional<int> markerCode(std::string_view fileName);
    static std::string markerName(int code);
    // The identifier less its debug suffix ("x.debug.debug" -> "x.debug" -> "x"), with the packaging
    // prefix in front on Android.
    static std::string folderIdOf(std::string_view appId, bool android);
    // The storage folder of the downloads below `base`.
    static std::filesystem::path storageFolderOf(const std::filesystem::path& base,
                                                 const std::string& folderId, bool android);

    // The storage folder of the current checker, or of the last one released; nothing before any check.
    static std::optional<std::filesystem::path> storageFolderUrl();

    // The check; the base class does nothing and answers nothing.
    virtual std::optional<std::string> checkExpansionFiles(const std::string& widthFolder);

    int versionCode() const { return versionCode_; }
    const std::string& folderId() const { return folderId_; }
    const std::string& widthFolder() const { return widthFolder_; }
    const std::filesystem::path& storageFolder() const { return storageFolder_; }

    // Forgets the current checker and the remembered folder (tests).
    static void resetForTests();

  protected:
    // Remembers the folder, ends the listener group and lets a new checker be made.
    virtual void release();
    std::string listenerGroup() const;

    int versionCode_;
    std::string folderId_;
    std::string widthFolder_;
    std::filesystem::path storageFolder_;

  private:
    static inline ApkExpansionMgr* current_ = nullptr;
    static inline std::optional<std::filesystem::path> remembered_;
};

}  // namespace launcher

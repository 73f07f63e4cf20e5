#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tools::system {

// The two folders of the game on this machine.
//  - The application folder holds the shipped assets (the per-width version_<N> folders, the
//    language files, config_game.xml, the layout descriptions, the fonts). By default it is found from
//    the program's location (platform::InstallFolders): <prefix>/share/galdrun when installed, the
//    assets folder of the build tree when run from there.
//  - The storage folder holds what the game writes: the device identifier, the local database,
//    downloaded packages. By default $XDG_DATA_HOME/galdrun, else ~/.local/share/galdrun.
// Both can be set from the command line (--data-dir for the storage folder).
class AppFolders {
  public:
    AppFolders() = delete;

    // The shipped assets: the folder set with setApplicationFolder, else
    // platform::InstallFolders::dataFolder().
    static std::filesystem::path applicationFolder();
    static void setApplicationFolder(const std::filesystem::path& folder);

    // Where the game writes; not created by this call.
    static std::filesystem::path storageFolder();
    static void setStorageFolder(const std::filesystem::path& folder);

    // The storage folder, created (with its parents) when missing, readable by the user only (0700;
    // an existing folder with wider rights is tightened). Throws std::runtime_error with the folder's
    // name when it cannot be created.
    static std::filesystem::path ensureStorageFolder();

    // A shipped file by its path relative to the application folder ("i18n/lang.en.xml"): the file in
    // the application folder when it exists, else nothing.
    // A path that is absolute or climbs out with ".." is refused (nothing).
    static std::optional<std::filesystem::path> findAsset(std::string_view relative);

    // The whole content of `file`. Throws std::runtime_error naming the file when it cannot be read
    // or holds more than `maxBytes` bytes; at most maxBytes + 1 bytes are read, so a device or an
    // endless file is refused as well.
    static std::string readCapped(const std::filesystem::path& file, std::size_t maxBytes);

    // True when `relative` is a plain relative path that stays inside its base folder.
    static bool isSafeRelative(std::string_view relative);

    // Back to the defaults (tests).
    static void reset();

  private:
    static inline std::optional<std::filesystem::path> application_;
    static inline std::optional<std::filesystem::path> storage_;
};

}  // namespace tools::system

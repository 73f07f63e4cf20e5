#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace launcher {

// The start-up settings that a person may give on the command line of `galdrun`, and the one place
// that hands each to the part that uses it. The program's command line fills the fields:
//   --width W       the screen width (headless: the stage is W x round(W * 3 / 4) unless --height)
//   --lang en|fr    the language of the texts
//   --data-dir DIR  the storage folder (device identifier, local database, downloads)
//   --config FILE   the developer configuration to read in place of config_game.xml
class StartupSettings {
  public:
    std::optional<int> width;
    std::optional<int> height;
    std::optional<std::string> lang;
    std::optional<std::filesystem::path> storageFolder;
    std::optional<std::filesystem::path> applicationFolder;
    std::optional<std::filesystem::path> configPath;
    std::optional<double> dpi;
    bool headless = false;

    // Hands the settings over, before the start-up begins: the folders to AppFolders, the
    // configuration file to ConfigLoader, the language to LanguageChoice, the screen to DeviceInfo
    // (measured from SDL when its video part runs, else width/height/dpi or the defaults). Throws
    // std::invalid_argument for a language that is not shipped, a size or density out of range.
    void apply() const;

    // After the window is open: measures the display from SDL (nothing headless).
    static void measureDisplay();
};

}  // namespace launcher

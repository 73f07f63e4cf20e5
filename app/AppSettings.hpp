#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace app {

// What the command line asked for. Other parts of the program read it through App::settings().
struct AppSettings {
    bool headless = false;
    // Frames to run before closing; unset: until the window is closed (headless: required).
    std::optional<long> frames;
    // Stage size in pixels; the height follows the width at 4:3 unless given.
    int width = 1024;
    int height = 768;
    bool widthGiven = false;
    bool heightGiven = false;
    std::uint64_t seed = 1;
    bool seedGiven = false;
    // The storage folder: device identifier, local database, downloads ("" = $XDG_DATA_HOME/galdrun).
    std::string dataDir;
    // The application folder with the shipped assets ("" = the built-in default).
    std::string appDir;
    // "en" or "fr" ("" = the saved or system choice).
    std::string lang;
    // The game configuration file ("" = the default one).
    std::string config;
    // The desktop window's size in pixels (0: fitted to the screen).
    int windowWidth = 0;
    int windowHeight = 0;
    // Scripted mouse steps played in the desktop window ("" = none).
    std::string inputScript;

    // Values of options added by other parts of the program (name without dashes -> value;
    // "1" for flags).
    std::map<std::string, std::string> extra;
};

}  // namespace app

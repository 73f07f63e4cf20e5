#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace pugi {
class xml_node;
}

namespace launcher {

// Loads the game configuration (tools::GameConfig) once, early in the start-up: from the embedded
// configuration when the build carries one, else from "config_game.xml" in the application folder
// (never from a version folder). A missing file leaves every key at its default; a file that is not
// well-formed XML, or larger than MAX_FILE_BYTES, does too, with one line on stderr naming it. The
// callback runs in every case.
class ConfigLoader {
  public:
    static constexpr const char* DEFAULT_FILE = "config_game.xml";
    // A larger file is refused (one line on stderr) and every key keeps its default.
    static constexpr std::size_t MAX_FILE_BYTES = 1024u * 1024u;

    // Class-level operations only: making an instance throws "dont instanciate".
    ConfigLoader();

    // Loads once, then calls callback(). Throws std::logic_error for a second load and for a load
    // without a callback (the settings stay as they are). `fileName` is relative to the application
    // folder, or absolute (the --config setting); a relative name that climbs out is refused.
    // An empty fileName means the one set with setConfigPath, else DEFAULT_FILE.
    static void load(std::function<void()> callback, const std::string& fileName = {},
                     const pugi::xml_node* embedded = nullptr);

    // The configuration file given on the command line (--config FILE).
    static void setConfigPath(std::optional<std::filesystem::path> path);
    static std::optional<std::filesystem::path> configPath() { return configPath_; }

    // Where the file of `fileName` is looked for (nothing for a refused name).
    static std::optional<std::filesystem::path> resolve(const std::string& fileName);

    // True once load() has run.
    static bool hasLoaded() { return loaded_; }

    // Forgets the load and the path (tests; GameConfig is reset separately).
    static void resetForTests();

  private:
    static inline bool loaded_ = false;
    static inline std::optional<std::filesystem::path> configPath_;
    static inline std::function<void()> callback_;
};

}  // namespace launcher

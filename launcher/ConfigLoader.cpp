/*
 * Finds the configuration, hands it to GameConfig and then runs the caller's callback. The
 * constructor always throws, so no object exists and the state belongs to the class: setConfigPath
 * has to be called before load to have an effect, and load works once until resetForTests. A
 * configuration that is refused, not found or unreadable leaves the defaults in place, and the
 * callback still runs.
 */
#include "launcher/ConfigLoader.hpp"

#include <cstdio>
#include <stdexcept>
#include <system_error>

#include <pugixml.hpp>

#include "tools/GameConfig.hpp"
#include "tools/system/AppFolders.hpp"

namespace launcher {

namespace fs = std::filesystem;

ConfigLoader::ConfigLoader() {
    throw std::runtime_error("dont instanciate");
}

void ConfigLoader::setConfigPath(std::optional<fs::path> path) {
    configPath_ = std::move(path);
}

std::optional<fs::path> ConfigLoader::resolve(const std::string& fileName) {
    fs::path p(fileName);
    // An absolute name is a person's own setting (--config); a relative one stays in the folder.
    if (p.is_absolute()) return p;
    if (!tools::system::AppFolders::isSafeRelative(fileName)) return std::nullopt;
    if (auto found = tools::system::AppFolders::findAsset(fileName)) return found;
    // This path may not exist; load tests for that before reading.
    return tools::system::AppFolders::applicationFolder() / p;
}

void ConfigLoader::load(std::function<void()> callback, const std::string& fileName,
                        const pugi::xml_node* embedded) {
    if (!callback) throw std::logic_error("GameConfig::load needs a callback");
    if (loaded_) throw std::logic_error("GameConfig::load the configuration is already loaded");
    // Set before anything is read, so a second call throws even if the first fell back to the
    // defaults, and so does a call made from inside the callback.
    loaded_ = true;
    callback_ = std::move(callback);
    tools::GameConfig::setLoaded(true);

    // An empty node counts as none, and the file is tried instead.
    if (embedded && *embedded) {
        tools::GameConfig::applyConfig(*embedded);
    } else {
        std::string name = fileName;
        // The argument goes first, then the path from setConfigPath, then the default name.
        if (name.empty()) name = configPath_ ? configPath_->string() : std::string(DEFAULT_FILE);
        auto path = resolve(name);
        std::error_code ec;
        if (!path) {
            std::fprintf(stderr, "ConfigLoader: refused configuration name %s; using the defaults\n",
                         name.c_str());
        } else if (!fs::exists(*path, ec)) {
            // No configuration is the release set-up: every key keeps its default. Only a file that
            // someone asked for by name deserves a word.
            if (configPath_ && name == configPath_->string())
                std::fprintf(stderr, "ConfigLoader: %s not found; using the defaults\n",
                             path->string().c_str());
        } else {
            try {
                const std::string text = tools::system::AppFolders::readCapped(*path, MAX_FILE_BYTES);
                tools::GameConfig::applyConfigText(text, path->string());
            } catch (const std::runtime_error& e) {
                std::fprintf(stderr, "ConfigLoader: %s; using the defaults\n", e.what());
            }
        }
    }
    // The call uses a copy, because the callback may itself clear callback_ through resetForTests.
    std::function<void()> cb = callback_;
    cb();
}

// Clears only this class's own state; the values already given to GameConfig stay.
void ConfigLoader::resetForTests() {
    loaded_ = false;
    configPath_.reset();
    callback_ = nullptr;
}

}  // namespace launcher

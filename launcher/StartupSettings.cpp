/*
 * Checks the optional start-up values, then passes those that were given to the classes that use
 * them. The language, size and density checks all come before the first setter, so a value they
 * refuse leaves no setting half applied. The screen comes last, because its source depends on
 * whether a display can be measured.
 */
#include "launcher/StartupSettings.hpp"

#include <cmath>
#include <stdexcept>

#include "launcher/ConfigLoader.hpp"
#include "launcher/LanguageChoice.hpp"
#include "tools/system/AppFolders.hpp"
#include "tools/system/DeviceInfo.hpp"
#include "utils/Rounding.hpp"

namespace launcher {

namespace {
constexpr int kMaxSide = 16384;
}  // namespace

void StartupSettings::apply() const {
    using tools::system::DeviceInfo;
    if (lang && !LanguageChoice::isShipped(*lang))
        throw std::invalid_argument("the language must be en or fr, not \"" + *lang + "\"");
    if ((width && (*width <= 0 || *width > kMaxSide)) || (height && (*height <= 0 || *height > kMaxSide)))
        throw std::invalid_argument("the screen size must be from 1 to " + std::to_string(kMaxSide) +
                                    " pixels");
    // The range is tested in the positive and then negated; zero is refused and 4000 is still
    // accepted.
    if (dpi && !(std::isfinite(*dpi) && *dpi > 0.0 && *dpi <= 4000.0))
        throw std::invalid_argument("the screen density must be a positive number of dots per inch");

    // Relative paths are resolved against the working folder of this moment, so a later change of
    // that folder does not move them.
    if (storageFolder) tools::system::AppFolders::setStorageFolder(std::filesystem::absolute(*storageFolder));
    if (applicationFolder)
        tools::system::AppFolders::setApplicationFolder(std::filesystem::absolute(*applicationFolder));
    if (configPath) ConfigLoader::setConfigPath(std::filesystem::absolute(*configPath));
    // The check above also lets longer codes through; "fr_FR" is stored as "fr".
    if (lang) LanguageChoice::setCommandLine(LanguageChoice::normalize(*lang));
    // A running display is measured; headless (or when it gives nothing) the settings stand.
    if (headless || !DeviceInfo::measureScreenFromSdl()) {
        const int w = width.value_or(0);
        // A width of 1024 alone gives a height of 768. With neither given both stay 0, and a
        // height alone goes with a width of 0.
        const int h = height.value_or(w > 0 ? utils::Rounding::roundInt(w * 0.75) : 0);
        DeviceInfo::setScreen(w, h, dpi.value_or(0.0));
    } else if (dpi) {
        // On a measured display the width and height settings are not used; a given density is
        // passed on with 0 for both sizes.
        DeviceInfo::setScreen(0, 0, *dpi);
    }
}

void StartupSettings::measureDisplay() {
    tools::system::DeviceInfo::measureScreenFromSdl();
}

}  // namespace launcher

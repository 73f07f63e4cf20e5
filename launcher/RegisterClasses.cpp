/*
 * Hands StaticStates a named reset function for the launcher classes that keep static state;
 * nothing is reset at this point.
 */
#include "launcher/RegisterClasses.hpp"

#include "launcher/AXMLDescription.hpp"
#include "launcher/AdsMgr.hpp"
#include "launcher/ApkExpansionMgr.hpp"
#include "launcher/ConfigLoader.hpp"
#include "launcher/FileLoader.hpp"
#include "launcher/FileLoaderAir.hpp"
#include "launcher/LanguageChoice.hpp"
#include "launcher/StateContainersMgr.hpp"
#include "platform/runtime/StaticStates.hpp"

namespace launcher {

void registerClasses() {
    using platform::StaticStates;
    StaticStates::add("launcher::ConfigLoader", &ConfigLoader::resetForTests);
    // The default of FileLoaderAir is cleared under the same name as its base class. Left at true,
    // it would be copied into loaders made after the reset.
    StaticStates::add("launcher::FileLoader", [] {
        FileLoader::resetForTests();
        FileLoaderAir::defaultLoadFromFile = false;
    });
    StaticStates::add("launcher::ApkExpansionMgr", &ApkExpansionMgr::resetForTests);
    StaticStates::add("launcher::AXMLDescription", &AXMLDescription::resetForTests);
    StaticStates::add("launcher::StateContainersMgr", &StateContainersMgr::resetForTests);
    StaticStates::add("launcher::AdsMgr", &AdsMgr::resetForTests);
    // Clears the stored command-line language only; ScreenInfo::LANG keeps its value.
    StaticStates::add("launcher::LanguageChoice", [] { LanguageChoice::setCommandLine(std::nullopt); });
}

}  // namespace launcher

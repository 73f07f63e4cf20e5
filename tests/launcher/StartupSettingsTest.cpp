// ctest-label: config
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "i18n/I18n.hpp"
#include "i18n/NextFrameCall.hpp"
#include "launcher/ConfigLoader.hpp"
#include "launcher/LanguageChoice.hpp"
#include "launcher/StartupSettings.hpp"
#include "tests/support/StaticStateReset.hpp"
#include "tests/support/TempDir.hpp"
#include "tools/GameConfig.hpp"
#include "tools/system/AppFolders.hpp"
#include "tools/system/DeviceInfo.hpp"
#include "tools/system/ScreenInfo.hpp"

using launcher::LanguageChoice;
using launcher::StartupSettings;

namespace {

// Checks which language start-up chooses, how its texts are loaded, and how start-up settings are
// checked and handed to the classes that keep them. LanguageChoice::choose gets its three sources
// as arguments, while apply takes them from the command line value, GameConfig and the environment
// and stores the result in ScreenInfo::LANG. Loading ends on a later frame, so that test runs the
// pending calls itself.
TEST(LanguageChoice, CommandLineThenConfigurationThenLocaleThenEnglish) {
    using O = std::optional<std::string>;
    struct Case {
        O cmd, config, env;
        const char* expected;
    };
    // The first source that is given wins. An empty text counts as not given, so {"", "", "FR"}
    // falls through to the locale, whose case is ignored. Only the language part of a locale
    // matters ("fr_CA.UTF-8" gives "fr"), and a language without support ends at "en".
    const Case cases[] = {
        {"fr", "en", "en_US.UTF-8", "fr"},
        {std::nullopt, "fr", "en_US.UTF-8", "fr"},
        {std::nullopt, std::nullopt, "fr_CA.UTF-8", "fr"},
        {std::nullopt, std::nullopt, "de_DE.UTF-8", "en"},
        {std::nullopt, std::nullopt, std::nullopt, "en"},
        {"", "", "FR", "fr"},
        {"en", "fr", "fr_FR", "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageChoice::choose(c.cmd, c.config, c.env), c.expected);
    EXPECT_EQ(LanguageChoice::fileFor("fr"), "i18n/lang.fr.xml");
}

TEST(LanguageChoice, ApplySetsTheScreenGlobals) {
    // The object needs a name to live until the end of the test, as an unnamed one would be
    // destroyed on this line.
    const test_support::StaticStateReset clean;
    LanguageChoice::setCommandLine(std::string("fr"));
    EXPECT_EQ(LanguageChoice::apply(), "fr");
    EXPECT_EQ(tools::system::ScreenInfo::LANG, "fr");
    // Cleared because a command line value would win and hide the configuration tested next.
    LanguageChoice::setCommandLine(std::nullopt);
    tools::GameConfig::language = "fr";
    ::setenv("LC_ALL", "en_GB.UTF-8", 1);
    // The locale says English, so "fr" shows that the configuration comes before it.
    EXPECT_EQ(LanguageChoice::apply(), "fr");
    tools::GameConfig::language.reset();
    EXPECT_EQ(LanguageChoice::apply(), "en");
    ::unsetenv("LC_ALL");
}

TEST(LanguageChoice, TheShippedFilesLoadAndAMissingOneStillGoesOn) {
    const test_support::StaticStateReset clean;
    tools::system::AppFolders::setApplicationFolder(std::filesystem::path(GALDRUN_SOURCE_DIR) / "assets");
    // There is no file for "xx": LANG is still set and the callback still comes, but the texts
    // stay unloaded.
    for (const char* code : {"fr", "en", "xx"}) {
        SCOPED_TRACE(code);
        // Keeps the texts of the previous code from answering for the next one.
        i18n::I18n::resetForTests();
        int ready = 0;
        LanguageChoice::loadLanguage(code, [&] { ++ready; });
        EXPECT_EQ(tools::system::ScreenInfo::LANG, code);
        EXPECT_EQ(ready, 0);  // on a later frame
        // The limit of 10 rounds ends the loop even if each call queues another.
        for (int i = 0; i < 10 && i18n::NextFrameCall::pendingCount() > 0; ++i)
            i18n::NextFrameCall::runPending();
        EXPECT_EQ(ready, 1);
        const bool shipped = std::string(code) != "xx";
        EXPECT_EQ(i18n::I18n::instance().isLoaded(), shipped);
        // For "xx" the result is the default text passed as the second argument.
        EXPECT_EQ(i18n::I18n::tr("_CLOSE", "Close"), std::string(code) == "fr" ? "Fermer" : "Close");
    }
}

TEST(StartupSettings, BadValuesAreRefusedClearly) {
    StartupSettings s;
    s.lang = "de";
    EXPECT_THROW(s.apply(), std::invalid_argument);
    // Each bad value is cleared or put right before the next is set, so each throw has one cause.
    s.lang.reset();
    s.width = 0;
    EXPECT_THROW(s.apply(), std::invalid_argument);
    s.width = 1024;
    s.dpi = -4;
    EXPECT_THROW(s.apply(), std::invalid_argument);
    EXPECT_FALSE(LanguageChoice::commandLine().has_value());  // nothing was handed over
}

TEST(StartupSettings, ApplyHandsEachSettingOver) {
    using tools::system::DeviceInfo;
    const test_support::StaticStateReset clean;
    const TempDir tmp("galdrun-startup");
    StartupSettings s;
    s.headless = true;
    // Height and dpi are left unset. The height read back is 768, three quarters of 1024, and the
    // dpi is the default.
    s.width = 1024;
    s.storageFolder = tmp / "data";
    s.configPath = tmp / "config.xml";
    s.lang = "fr";
    s.apply();
    EXPECT_EQ(tools::system::AppFolders::storageFolder(), tmp / "data");
    EXPECT_EQ(launcher::ConfigLoader::configPath(), tmp / "config.xml");
    EXPECT_EQ(LanguageChoice::commandLine(), "fr");
    EXPECT_EQ(DeviceInfo::screenResolutionX(), 1024);
    EXPECT_EQ(DeviceInfo::screenResolutionY(), 768);
    EXPECT_DOUBLE_EQ(DeviceInfo::screenDpi(), DeviceInfo::DEFAULT_DPI);
}

}  // namespace

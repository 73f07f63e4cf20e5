// ctest-label: core
// The one reset of class-level state puts back every state that tests used to reset by hand.
#include <gtest/gtest.h>

#include "launcher/ConfigLoader.hpp"
#include "launcher/LanguageChoice.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/events/Listener.hpp"
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/StaticStateReset.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tests/support/TempDir.hpp"
#include "tools/Assert.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/MyTrace.hpp"
#include "tools/state/StateSwitcher.hpp"
#include "tools/system/AppFolders.hpp"
#include "tools/system/ScreenInfo.hpp"
#include "utils/ServerClock.hpp"

namespace {

// Verifies that one reset call returns the class-level state of many separate classes to its
// starting values. The main test first changes each state and asserts that several changes took
// effect, then resets and compares with the defaults. A second test covers the scoped guard that
// runs the same reset on destruction.
class StaticStateResetTest : public test_support::StaticStateTest {};

TEST_F(StaticStateResetTest, EveryStateGoesBackToHowTheProgramStarts) {
    using tools::GameConfig;
    const TempDir dir("galdrun-static-state");
    // Read before the folder is overridden, since the default depends on where the program runs
    // and cannot be written as a constant.
    const auto defaultFolder = tools::system::AppFolders::applicationFolder();

    // Change every state that tests change.
    GameConfig::debugLevel = 5;
    GameConfig::cheats = true;
    GameConfig::language = "fr";
    auto target = std::make_shared<platform::EventDispatcher>();
    auto listener = platform::makeListener([](platform::Event&) {});
    ASSERT_TRUE(tools::ListenerMgr::gI().addListener(target, "tick", listener, "someone"));
    // Recorded only because the debug level was raised to 5 above, so that line has to come first.
    tools::MyTrace::myTrace("kept in the buffer", 1);
    ASSERT_FALSE(tools::MyTrace::buffer().empty());
    utils::ServerClock::setLocalClock([] { return 0.0; });
    utils::ServerClock::setServerTime(100.0);
    // The assertions in this half prove that the state really changed. Without them the checks
    // after the reset could pass on values that were never touched.
    ASSERT_NE(utils::ServerClock::serverOffset(), 0.0);
    tools::system::AppFolders::setApplicationFolder(dir.path());
    tools::system::ScreenInfo::LANG = "fr";
    launcher::LanguageChoice::setCommandLine(std::string("fr"));
    tools::state::StateSwitcher::setStateTable(tools::state::StateSwitcher::Table{});
    ASSERT_TRUE(tools::Assert::active(5));
    auto& lib = platform::AssetLibrary::gI();
    const nlohmann::json symbols =
        nlohmann::json::array({{{"id", "t.reset.Box"}, {"class", "t.reset.Box"}, {"base", "container"}}});
    // Adding the package makes its class known to the class registry, which the reset must undo as
    // well as emptying the list of packages.
    lib.add(platform::AssetPackage::fromBytes(
        assets_test::makePackage("reset", assets_test::manifestWith("reset", symbols).dump()), "reset.gpk",
        "reset"));
    (void)lib.loadAll(dir.path(), {"missing"});
    // No package named "missing" was written to the temporary folder, so loading it leaves an
    // entry in the error list for the reset to clear.
    ASSERT_FALSE(lib.errors().empty());

    test_support::resetStaticState();

    EXPECT_EQ(GameConfig::debugLevel, 0);
    EXPECT_FALSE(GameConfig::cheats);
    EXPECT_FALSE(GameConfig::language.has_value());
    EXPECT_FALSE(tools::Assert::active(5));  // the assertion level follows the configuration
    EXPECT_EQ(tools::ListenerMgr::gI().countAll(), 0u);
    // The dispatcher is still held here, so it can be asked directly. Dropping only the registry's
    // records would leave the listener subscribed.
    EXPECT_FALSE(target->hasEventListener("tick"));  // unsubscribed, not only forgotten
    EXPECT_TRUE(tools::MyTrace::buffer().empty());
    EXPECT_EQ(utils::ServerClock::serverOffset(), 0.0);
    // The replaced clock returned 0, while milliseconds since 1970 have been above 1.0e12 since
    // 2001.
    EXPECT_GT(utils::ServerClock::localNow(), 1.0e12);  // the real clock again
    EXPECT_EQ(tools::system::AppFolders::applicationFolder(), defaultFolder);
    EXPECT_EQ(tools::system::ScreenInfo::LANG, "en");
    EXPECT_FALSE(launcher::LanguageChoice::commandLine().has_value());
    EXPECT_FALSE(tools::state::StateSwitcher::stateTable().has_value());
    EXPECT_FALSE(launcher::ConfigLoader::hasLoaded());
    EXPECT_TRUE(lib.loadedPackages().empty());
    EXPECT_FALSE(platform::ClassRegistry::instance().has("t.reset.Box"));
    EXPECT_TRUE(lib.errors().empty());
}

TEST(StaticStateReset, AGuardResetsWhenItGoes) {
    {
        // The guard needs a name: an unnamed temporary would be destroyed at the end of its own
        // statement, before the level is changed.
        const test_support::StaticStateReset clean;
        tools::GameConfig::debugLevel = 4;
    }
    EXPECT_EQ(tools::GameConfig::debugLevel, 0);
}

}  // namespace

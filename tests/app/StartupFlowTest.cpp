// ctest-label: flow
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "brast/game/DevOptions.hpp"
#include "brast/game/PlaceholderScreen.hpp"
#include "brast/gui/APopup.hpp"
#include "brast/gui/GUIChooseSlot.hpp"
#include "brast/gui/GUILoadingScreen.hpp"
#include "brast/gui/GUITools.hpp"
#include "db/ACommonAllSlotsSQL.hpp"
#include "db/SqlDatabase.hpp"
#include "launcher/AdsMgr.hpp"
#include "launcher/ConfigLoader.hpp"
#include "launcher/FileLoader.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/text/TextField.hpp"
#include "tests/support/AppFolderCopy.hpp"
#include "tests/support/StartupRun.hpp"
#include "tools/ALoadingScreen.hpp"
#include "tools/GameConfig.hpp"
#include "tools/system/ScreenInfo.hpp"

using app::BrastelLauncher;
using brast::game::AppFlowMgr;
using brast::game::PlaceholderScreen;
namespace fs = std::filesystem;
using test_support::linkAppFolder;

namespace {

// The popup open over the game root, if any.
std::shared_ptr<brast::gui::APopup> openPopup() {
    return brast::gui::APopup::topOpen();
}

// A null screen or a missing field gives an empty string, so callers need no check of their own.
std::string textOf(const std::shared_ptr<PlaceholderScreen>& screen, const char* field) {
    auto tf =
        std::dynamic_pointer_cast<platform::TextField>(screen ? screen->getChildByName(field) : nullptr);
    return tf ? tf->text() : std::string();
}

// GoogleTest builds a new fixture for each test, so starts within one test share the storage and
// separate tests do not. The run takes its path from storage, so it must stay declared after it;
// it is also destroyed before it.
class StartupFlowTest : public ::testing::Test {
  protected:
    TempDir storage{"galdrun-flow"};
    TempDir appCopy{"galdrun-flow-app"};
    test_support::StartupRun run{storage.path()};
};

TEST_F(StartupFlowTest, StepsRunInOrderToTheSlotChoice) {
    run.start();
    // The entry object hands over on its fourth frame, clearing the stage while it waits.
    run.runtime().stage().addChild(std::make_shared<platform::Sprite>());
    // Three frames only count up: there is no launcher yet, and the sprite added above is already
    // gone, leaving one child on the stage. The fourth frame makes the launcher.
    run.frames(3);
    EXPECT_EQ(run.entry()->waitFrames(), 3);
    EXPECT_EQ(run.launcher(), nullptr);
    EXPECT_EQ(run.runtime().stage().numChildren(), 1);
    run.frames(1);
    ASSERT_NE(run.launcher(), nullptr);
    ASSERT_NE(launcher::AdsMgr::gI(), nullptr);  // made after the launcher, before its start ran on

    ASSERT_TRUE(run.runStartup());
    ASSERT_EQ(run.launcher()->state(), BrastelLauncher::State::Done) << run.launcher()->errorText();
    // The whole trace is compared, so a step that is added, dropped or moved fails here. The
    // database comes last, after the flow that uses it is made; the tests below rely on this when
    // they prepare files or settings between start() and runStartup().
    const std::vector<std::string> expected = {
        "screen",    "designWidth", "config",        "layout", "loadingPackage",
        "frameRate", "language:en", "loadingScreen", "assets", "mainPackages",
        "devPanels", "sounds:hifi", "fpsMeter",      "flow",   "database"};
    EXPECT_EQ(run.launcher()->trace(), expected);
    ASSERT_NE(run.flow(), nullptr);
    EXPECT_EQ(run.flow()->currentScreenName(), AppFlowMgr::CHOOSE_SLOT);
    EXPECT_TRUE(std::dynamic_pointer_cast<brast::gui::GUIChooseSlot>(run.flow()->currentScreen()));
    // No slot is chosen yet.
    EXPECT_EQ(run.flow()->currentSlot(), -1);
    EXPECT_TRUE(fs::exists(storage.path() / AppFlowMgr::DATABASE_FILE));
    EXPECT_EQ(tools::system::ScreenInfo::designWidth, 2048);  // a 1024 window chooses as if 2048 wide
    // The 1024 wide window over the design width of 2048 gives 0.5.
    EXPECT_DOUBLE_EQ(run.entry()->scaleX(), 0.5);
    // The menu set is loaded with the start-up, the game set is not.
    for (const auto& name : AppFlowMgr::menuSet())
        EXPECT_TRUE(launcher::FileLoader::getLoadedPackage(name)) << name;
    // Loading these here as well would make the start-up longer without failing any other check.
    for (const auto& name : AppFlowMgr::gameSet())
        EXPECT_FALSE(launcher::FileLoader::getLoadedPackage(name)) << name;
    // No developer panel nor advert outside developer configurations.
    ASSERT_TRUE(run.launcher()->devOptions());
    EXPECT_EQ(run.launcher()->devOptions()->panel(), nullptr);
    EXPECT_EQ(launcher::AdsMgr::gI()->getBannerHeight(), 0);
    run.frames(4);  // the loading screen goes three frames after the database is loaded
    EXPECT_EQ(tools::ALoadingScreen::gI(), nullptr);
}

TEST_F(StartupFlowTest, SmallLayoutsLoadTheLowQualitySounds) {
    // An 800 wide window keeps 800 as its design width, unlike the 1024 one above, which is raised
    // to 2048; the sounds follow that choice.
    run.start({}, 800, 600);
    ASSERT_TRUE(run.runStartup());
    EXPECT_EQ(tools::system::ScreenInfo::designWidth, 800);
    const auto& trace = run.launcher()->trace();
    EXPECT_NE(std::find(trace.begin(), trace.end(), "sounds:lofi"), trace.end());
}

TEST_F(StartupFlowTest, ASecondStartReusesTheDatabase) {
    run.start();
    ASSERT_TRUE(run.runStartup());
    // The value is saved through saveCommon(), so finding 77 after the restart shows that the file
    // was read and not made anew.
    db::GlobalSQLData::gI()->setAxes(77);
    ASSERT_TRUE(db::GlobalSQLData::gI()->saveCommon());
    const auto firstSize = fs::file_size(storage.path() / AppFlowMgr::DATABASE_FILE);
    // The same run object is started twice on one folder, so the first start has to be stopped
    // before the second.
    run.stop();

    run.start();
    ASSERT_TRUE(run.runStartup());
    EXPECT_FALSE(db::SqlDatabase::recoveryNotice());
    EXPECT_EQ(db::GlobalSQLData::gI()->axes(), 77);
    EXPECT_GE(fs::file_size(storage.path() / AppFlowMgr::DATABASE_FILE), firstSize);
    EXPECT_EQ(run.flow()->currentScreenName(), AppFlowMgr::CHOOSE_SLOT);
}

TEST_F(StartupFlowTest, AnUnreadableDatabaseIsKeptAsideAndThePlayerTold) {
    // Damaged bytes, and a file of another device (a wrong key).
    for (bool wrongKey : {false, true}) {
        SCOPED_TRACE(wrongKey ? "wrong key" : "damaged");
        TempDir folder("galdrun-flow-db");
        test_support::StartupRun bad(folder.path());
        const fs::path file = folder.path() / AppFlowMgr::DATABASE_FILE;
        if (wrongKey) {
            // This round needs a sound database written under the usual key, so a complete start
            // makes it first.
            bad.start();
            ASSERT_TRUE(bad.runStartup());
            bad.stop();
        } else {
            // The stream is a temporary: it is flushed and closed at the end of this statement,
            // before the start-up can open the file.
            std::ofstream(file, std::ios::binary) << std::string(4096, 'x');
        }
        // Nothing opens the database until runStartup(), which leaves room to change the device
        // identifier and to read the file's bytes first.
        bad.start();
        // Another device's identifier makes another key.
        if (wrongKey) db::EncryptedSqlDatabase::setDeviceIdSource([] { return std::string(32, 'f'); });
        // Read now, because the start-up moves the contents to another file name.
        std::ifstream in(file, std::ios::binary);
        const std::string before((std::istreambuf_iterator<char>(in)), {});
        ASSERT_TRUE(bad.runStartup());
        const auto& kept = bad.flow()->keptAside();
        ASSERT_TRUE(kept);
        std::ifstream keptIn(*kept, std::ios::binary);
        const std::string keptBytes((std::istreambuf_iterator<char>(keptIn)), {});
        // The sizes are compared first for a readable failure; the bytes themselves are not
        // printed.
        EXPECT_EQ(keptBytes.size(), before.size()) << kept->string();
        EXPECT_TRUE(keptBytes == before) << "never a silent wipe";
        // A popup says so, with the name of the file kept aside, before the slot choice.
        const std::string text = bad.flow()->lastNotice();
        EXPECT_NE(text.find("could not be read"), std::string::npos) << text;
        EXPECT_NE(text.find(kept->filename().string()), std::string::npos) << text;
        // The slot choice waits for the player: there is no screen while the popup is open, and
        // closing it brings the screen at once, with no frame run in between.
        EXPECT_EQ(bad.flow()->currentScreen(), nullptr);
        auto popup = openPopup();
        ASSERT_TRUE(popup);
        popup->close();
        EXPECT_EQ(bad.flow()->currentScreenName(), AppFlowMgr::CHOOSE_SLOT);
        // The source is static and would outlive this run, so it is cleared before the next round.
        db::EncryptedSqlDatabase::setDeviceIdSource(nullptr);
    }
}

TEST_F(StartupFlowTest, AMissingLanguageFileStillReachesTheSlotChoice) {
    // Both language files are left out, so French cannot stand in for English. Unlike a missing
    // package, this does not stop the start-up.
    linkAppFolder(appCopy.path(), {"i18n/lang.en.xml", "i18n/lang.fr.xml"});
    test_support::StartupRun noLang(storage.path(), appCopy.path());
    noLang.start();
    ASSERT_TRUE(noLang.runStartup(600));
    EXPECT_EQ(noLang.launcher()->state(), BrastelLauncher::State::Done);
    EXPECT_EQ(noLang.flow()->currentScreenName(), AppFlowMgr::CHOOSE_SLOT);
}

TEST_F(StartupFlowTest, AMissingOrDamagedPackageStopsOnTheErrorScreenWithItsName) {
    // Each case fills either leaveOut or damage, and named is what the error text must contain: a
    // package goes by its path without the extension, the schema script by its full file name. The
    // loading package is a case of its own, since it fails before the loading screen exists and
    // the error screen has to appear without it.
    struct Case {
        std::string leaveOut, damage, named;
    } cases[] = {
        {"version_2048/menus.gpk", "", "version_2048/menus"},
        {"", "version_2048/main_gui.gpk", "version_2048/main_gui"},
        {"version_2048/loading.gpk", "", "version_2048/loading"},
        {"localdb_schema.sql", "", "localdb_schema.sql"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        TempDir copy("galdrun-flow-app");
        std::set<std::string> out;
        if (!c.leaveOut.empty()) out.insert(c.leaveOut);
        std::map<std::string, std::string> damaged;
        if (!c.damage.empty()) damaged[c.damage] = "not a package";
        linkAppFolder(copy.path(), out, damaged);
        // An empty data folder for each case, so the schema script is really needed in the last
        // one.
        TempDir data("galdrun-flow-data");
        test_support::StartupRun broken(data.path(), copy.path());
        broken.start();
        ASSERT_TRUE(broken.runStartup());
        EXPECT_EQ(broken.launcher()->state(), BrastelLauncher::State::Failed);
        EXPECT_NE(broken.launcher()->errorText().find(c.named), std::string::npos)
            << broken.launcher()->errorText();
        EXPECT_EQ(broken.flow(), nullptr);
        auto screen = std::dynamic_pointer_cast<PlaceholderScreen>(
            broken.runtime().stage().getChildByName(BrastelLauncher::ERROR_SCREEN));
        ASSERT_TRUE(screen);
        // The player must read the same text that the launcher reports.
        EXPECT_EQ(textOf(screen, PlaceholderScreen::MESSAGE_FIELD), broken.launcher()->errorText());
        broken.frames(5);  // it stays there: no crash, no further step
        EXPECT_EQ(broken.quits, 0);
        // Nothing has quit during the five frames; the count goes from 0 to 1 only through the
        // back button.
        screen->pressBack();
        EXPECT_EQ(broken.quits, 1);
    }
}

TEST_F(StartupFlowTest, ADownloadFailureShowsItsTextAndTheFirstTapQuits) {
    app::BrastelAndroid::Options mobile;
    mobile.id = "com.quorl.brastel";  // a build that downloads its packages
    // Nothing listens on this port.
    std::ofstream(appCopy.path() / "config.xml")
        << "<config><assetServerUrl>http://127.0.0.1:9/gdr/gameassets/</assetServerUrl></config>";
    run.start(mobile);
    // Set after start() and before runStartup(), whose config step reads the file, so the address
    // written above is the one used.
    launcher::ConfigLoader::setConfigPath(appCopy.path() / "config.xml");
    ASSERT_TRUE(run.runStartup(2000));
    ASSERT_EQ(run.launcher()->state(), BrastelLauncher::State::Failed);
    // A failed download is told on the loading screen itself, not on the PlaceholderScreen used
    // for a missing or damaged package.
    auto screen = std::dynamic_pointer_cast<brast::gui::GUILoadingScreen>(tools::ALoadingScreen::gI());
    ASSERT_TRUE(screen);
    auto message = brast::gui::GUITools::txt(brast::gui::GUITools::child(*screen, "mcMessage"));
    ASSERT_TRUE(message);
    EXPECT_NE(message->text().find("Download error"), std::string::npos) << message->text();
    // Passes when the bar is hidden and also when the screen has none.
    EXPECT_FALSE(screen->bar() && screen->bar()->visible());
    EXPECT_EQ(run.flow(), nullptr);
    platform::MouseEvent click(platform::MouseEvent::CLICK);
    // Two taps, one quit: the second must not ask again.
    run.runtime().stage().dispatchEvent(click);
    run.runtime().stage().dispatchEvent(click);
    EXPECT_EQ(run.quits, 1);
}

}  // namespace

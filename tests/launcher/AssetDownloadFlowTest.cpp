// ctest-label: loader
#include "launcher/AssetDownloadFlow.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "launcher/ApkExpansionMgr.hpp"
#include "launcher/AssetDownloader.hpp"
#include "launcher/FileLoader.hpp"
#include "launcher/FileLoaderAir.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tests/support/AssetServer.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tests/support/TempDir.hpp"
#include "tools/GameConfig.hpp"
#include "tools/system/AppFolders.hpp"
#include "tools/system/DeviceInfo.hpp"
#include "tools/system/ScreenInfo.hpp"

using launcher::AssetDownloadFlow;
using launcher::FileLoader;
using launcher::FileLoaderAir;
using tools::system::DeviceInfo;
namespace fs = std::filesystem;

namespace {

// Combined with a Linux computer this id does not count as a build that ships its assets, which
// lets the tests below run the download path on a desktop. It also names the folder under the
// storage root.
const char* kMobileId = "com.quorl.brastel";

// Runs the download flow against a local HTTP server that wants a login, with a temporary folder
// as storage. A test builds a flow with flow(), starts it and drives it with runWhile(); done and
// quits count the two callbacks.
class AssetDownloadFlowTest : public test_support::StaticStateTest {
  protected:
    void SetUp() override {
        StaticStateTest::SetUp();
        // Storage points at the temporary folder before any flow starts, so the downloads land
        // there.
        tools::system::AppFolders::setStorageFolder(storage.path());
        tools::system::ScreenInfo::appId = kMobileId;
        // The asset server asks for a login.
        assets.server.http.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
            if (req.get_header_value("Authorization") == "Basic YXNzZXRzOnNlY3JldA==") {  // assets:secret
                // Unhandled passes the request on to the server's normal handlers, which send the
                // packages.
                return httplib::Server::HandlerResponse::Unhandled;
            }
            res.status = 401;
            res.set_header("WWW-Authenticate", "Basic realm=\"assets\"");
            // Handled ends the request here, so a client without the login gets the 401 and no
            // package.
            return httplib::Server::HandlerResponse::Handled;
        });
        assets.putList(launcher::AssetDownloadList::forWidth(1024), "version_1024/");
        assets.start();
        server.baseUrl = assets.baseUrl();
        server.user = "assets";
        server.password = "secret";
        server.supportAddress = "help@example.org";
    }

    // The callbacks capture the fixture, so its counters must outlive the flow. Tests that change
    // the server settings do so before calling this.
    std::unique_ptr<AssetDownloadFlow> flow() {
        return std::make_unique<AssetDownloadFlow>(
            server, [this] { ++done; }, [this] { ++quits; });
    }
    // Ends on any state other than Downloading, so a failed or aborted flow also returns normally.
    // The ASSERT leaves only this helper, not the test, which is why callers check the state
    // themselves.
    void runWhile(const AssetDownloadFlow& f) {
        ASSERT_TRUE(pumpUntil([&] { return f.state() != AssetDownloadFlow::State::Downloading; },
                              [&] { runtime.runFrame(); }));
    }
    fs::path folder() const { return storage.path() / kMobileId / "files"; }

    // Declared first and so destroyed last, after the server and the runtime.
    TempDir storage{"galdrun-storage"};
    AssetServer assets;
    AssetDownloadFlow::Server server;
    platform::Runtime runtime;
    int done = 0;
    int quits = 0;
};

TEST_F(AssetDownloadFlowTest, ShippedBuildsDoNotDownload) {
    // Both values count: a Linux computer ships its assets under the desktop id but not under the
    // mobile one, and the mobile id ships them on iOS but not on Android.
    struct Case {
        const char* appId;
        const char* device;
        bool ships;
    } cases[] = {
        {AssetDownloadFlow::DESKTOP_APP_ID, DeviceInfo::COMPUTER_LINUX_DEVICE, true},
        {kMobileId, DeviceInfo::IOS_DEVICE, true},
        {kMobileId, DeviceInfo::ANDROID_DEVICE, false},
        {kMobileId, DeviceInfo::COMPUTER_LINUX_DEVICE, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssetDownloadFlow::shipsAssets(c.appId, c.device), c.ships) << c.appId << " " << c.device;

    auto f = flow();
    f->start(1024, AssetDownloadFlow::DESKTOP_APP_ID, DeviceInfo::COMPUTER_LINUX_DEVICE);
    // No frame has been run: a build with its own assets is ready inside start(), with the
    // callback made and no request sent.
    EXPECT_EQ(f->state(), AssetDownloadFlow::State::Ready);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(assets.requests, 0);
    // The asset base and the loader's switch keep their starting values, so packages are not
    // looked for in the storage folder.
    EXPECT_EQ(tools::system::ScreenInfo::assetBase, "");
    EXPECT_FALSE(FileLoaderAir::defaultLoadFromFile);
}

TEST_F(AssetDownloadFlowTest, ADownloadWithTheServersLoginPointsTheLoadersAtStorage) {
    auto f = flow();
    f->start(1024, kMobileId, DeviceInfo::COMPUTER_LINUX_DEVICE);
    EXPECT_EQ(f->state(), AssetDownloadFlow::State::Downloading);
    EXPECT_FALSE(f->tap());  // nothing to quit while downloading
    runWhile(*f);
    ASSERT_EQ(f->state(), AssetDownloadFlow::State::Ready) << f->failureReason();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(f->errorTextKey(), "");
    // Appending an empty path adds the trailing separator that the asset base is expected to
    // carry.
    const std::string base = (folder() / "").string();
    EXPECT_EQ(tools::system::ScreenInfo::assetBase, base);
    EXPECT_EQ(FileLoader::versionFolderPrefix, base + "version_");
    // The prefix, the width given to start() and a slash together make the version folder.
    EXPECT_EQ(FileLoader::versionFolder(), base + "version_1024/");
    ASSERT_TRUE(FileLoaderAir::defaultLoadFromFile);

    // The start-up's next step: the main packages come from the storage folder.
    auto loader = std::make_shared<FileLoaderAir>();
    loader->addSwf("main_gui");
    loader->addSwf("menus");
    loader->load();
    ASSERT_TRUE(pumpUntil([&] { return !loader->busy(); }, [&] { runtime.runFrame(); }));
    EXPECT_TRUE(FileLoader::getLoadedPackage("main_gui"));
    EXPECT_TRUE(FileLoader::getLoadedPackage("menus"));
}

TEST_F(AssetDownloadFlowTest, ADamagedStoredPackageIsFetchedAgainOnTheNextStart) {
    {
        // The inner block destroys the first flow before the static state is reset below.
        auto f = flow();
        f->start(1024, kMobileId, DeviceInfo::COMPUTER_LINUX_DEVICE);
        runWhile(*f);
        ASSERT_EQ(f->state(), AssetDownloadFlow::State::Ready);
    }
    const fs::path menus = folder() / "version_1024" / "menus.gpk";
    std::string bytes = AssetServer::tinyPackage("menus");
    // One flipped bit in the middle leaves the size unchanged, so the damage shows only in the
    // content.
    bytes[bytes.size() / 2] ^= 1;
    // The unnamed stream is closed at the end of the statement, so the bytes are written out
    // before the loader reads them.
    std::ofstream(menus, std::ios::binary | std::ios::trunc) << bytes;
    auto loader = std::make_shared<FileLoaderAir>();
    loader->addSwf("menus");
    loader->load();
    ASSERT_TRUE(pumpUntil([&] { return !loader->busy(); }, [&] { runtime.runFrame(); }));
    EXPECT_EQ(loader->errorCount(), 1);
    // The failed load has removed the file. Its absence is what the next start can notice.
    EXPECT_FALSE(fs::exists(menus));

    // Stands for a fresh start of the program while the files on disk remain. The storage folder
    // and app id are part of the static state, so they are set again.
    test_support::resetStaticState();
    tools::system::AppFolders::setStorageFolder(storage.path());
    tools::system::ScreenInfo::appId = kMobileId;
    const int before = assets.requests;
    auto again = flow();
    again->start(1024, kMobileId, DeviceInfo::COMPUTER_LINUX_DEVICE);
    ASSERT_TRUE(again->downloader());
    // The other packages are still in place, so just the removed one is queued.
    EXPECT_EQ(again->downloader()->queued().size(), 1u);
    runWhile(*again);
    EXPECT_EQ(again->state(), AssetDownloadFlow::State::Ready);
    EXPECT_TRUE(fs::exists(menus));
    EXPECT_GT(assets.requests, before);
}

TEST_F(AssetDownloadFlowTest, TheServerComesFromTheConfigurationWithoutABuiltInLogin) {
    // Read before this test sets any value, so these are the defaults: an address but no user or
    // password.
    const auto defaults = AssetDownloadFlow::Server::fromConfig();
    EXPECT_TRUE(defaults.user.empty());
    EXPECT_TRUE(defaults.password.empty());
    EXPECT_NE(defaults.baseUrl.find("/gdr/gameassets/"), std::string::npos);
    tools::GameConfig::set("assetServerUrl", std::string("https://cdn.example.org/gdr/gameassets/"));
    tools::GameConfig::set("assetServerUser", std::string("u"));
    tools::GameConfig::set("assetServerPassword", std::string("p"));
    tools::GameConfig::set("supportAddress", std::string("s@example.org"));
    // fromConfig() is called again to pick up the new values; the object read earlier is not
    // reused.
    const auto set = AssetDownloadFlow::Server::fromConfig();
    EXPECT_EQ(set.baseUrl, "https://cdn.example.org/gdr/gameassets/");
    EXPECT_EQ(set.user, "u");
    EXPECT_EQ(set.password, "p");
    EXPECT_EQ(set.supportAddress, "s@example.org");
}

TEST_F(AssetDownloadFlowTest, AFailureKeepsItsTextAndTheFirstTapQuits) {
    // prepare() changes the fixture and its effect lasts: the user cleared for the first row is
    // still empty in the second. The second row ends as Aborted all the same, so the newer marker
    // decides there and not the login.
    struct Case {
        const char* what;
        std::function<void()> prepare;
        AssetDownloadFlow::State state;
        std::string key;
    } cases[] = {
        {"no login", [this] { server.user.clear(); }, AssetDownloadFlow::State::Failed,
         "_LOADING_DOWNLOAD_ERROR"},
        {"newer assets",
         [this] {
             // Code 1000015 is one above this program's 1000014, which makes the stored assets too
             // new for it. An empty file is enough, since the code is in its name.
             fs::create_directories(folder());
             std::ofstream(folder() / launcher::ApkExpansionMgr::markerName(1000015));
         },
         AssetDownloadFlow::State::Aborted, "_LOADING_NEWER_ASSETS"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        auto f = flow();
        f->start(1024, kMobileId, DeviceInfo::COMPUTER_LINUX_DEVICE);
        runWhile(*f);
        EXPECT_EQ(f->state(), c.state);
        EXPECT_TRUE(f->failed());
        EXPECT_EQ(f->errorTextKey(), c.key);
        EXPECT_FALSE(f->errorText().empty());
        EXPECT_FALSE(f->failureReason().empty());
        // Neither ending may leave this version's marker, which would make the folder look
        // complete at the next start.
        EXPECT_FALSE(fs::exists(folder() / launcher::ApkExpansionMgr::markerName(1000014)));
        EXPECT_EQ(done, 0);
        // tap() returns true when it quits; the second tap returns false and does not call the
        // quit function again.
        EXPECT_TRUE(f->tap());
        EXPECT_FALSE(f->tap());
        EXPECT_EQ(quits, 1);
        // The fixture is shared by both rows, so the count starts again for the next one.
        quits = 0;
    }
    // The download error names the support address when the language file has no text for it.
    server.user.clear();
    // Removes the newer marker left by the last row; with it in place the flow would abort instead
    // of giving the download error.
    fs::remove_all(folder());
    auto f = flow();
    f->start(1024, kMobileId, DeviceInfo::COMPUTER_LINUX_DEVICE);
    runWhile(*f);
    EXPECT_NE(f->errorText().find("help@example.org"), std::string::npos) << f->errorText();
    // The failure reason must not give away the password used for the server.
    EXPECT_EQ(f->failureReason().find("secret"), std::string::npos);
}

}  // namespace

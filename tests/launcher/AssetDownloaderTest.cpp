// ctest-label: loader
#include "launcher/AssetDownloader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "launcher/FileLoader.hpp"
#include "platform/assets/AssetPackage.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tests/support/AssetServer.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tests/support/TempDir.hpp"
#include "tools/system/AppFolders.hpp"
#include "tools/system/ScreenInfo.hpp"

using launcher::ApkExpansionMgr;
using launcher::AssetDownloadEntry;
using launcher::AssetDownloader;
using launcher::AssetDownloadList;
namespace fs = std::filesystem;

namespace {

// The code of version 1.0.14: 1 * 1000000 + 0 * 1000 + 14. The tests use 1000010 as an older
// marker and 1000015 as a newer one.
constexpr int kVersion = 1000014;
// Passed both to the test server and to checkExpansionFiles(), so that the addresses asked for
// match the files being served.
const std::string kWidthFolder = "version_1024/";

// Sets up a temporary storage folder, a local asset server and a log of the downloader's events. A
// test fills and starts the server, builds a downloader with make(), calls checkExpansionFiles()
// and, if that reports a download, runs frames until an event arrives.
class AssetDownloaderTest : public test_support::StaticStateTest {
  protected:
    void SetUp() override {
        StaticStateTest::SetUp();
        tools::system::AppFolders::setStorageFolder(storage.path());
        tools::system::ScreenInfo::appId = "com.quorl.brastel";
    }

    // A downloader whose two events are recorded, in order, as "ready" and "error".
    std::shared_ptr<AssetDownloader> make(std::vector<AssetDownloadEntry> list) {
        auto d = std::make_shared<AssetDownloader>(kVersion, assets.baseUrl(), std::move(list));
        // The listeners are attached before checkExpansionFiles() is called, because the ready
        // event can come inside that call.
        d->addEventListener(ApkExpansionMgr::READY, onReady);
        d->addEventListener(ApkExpansionMgr::ERROR_DOWNLOAD, onError);
        return d;
    }
    // Stops at the first event of either kind. The log has to be empty beforehand, otherwise the
    // wait is over at once, so tests with several runs clear it in between.
    void runUntilEnded(const std::function<void()>& alsoEachFrame = {}) {
        ASSERT_TRUE(pumpUntil([&] { return !events.empty(); },
                              [&] {
                                  runtime.runFrame();
                                  if (alsoEachFrame) alsoEachFrame();
                              }));
    }
    fs::path folder() const { return storage.path() / "com.quorl.brastel" / "files"; }
    bool hasMarker(int code) const { return fs::exists(folder() / ApkExpansionMgr::markerName(code)); }
    // The marker is an empty file; its name carries the version code.
    void writeMarker(int code) {
        fs::create_directories(folder());
        std::ofstream(folder() / ApkExpansionMgr::markerName(code));
    }

    TempDir storage{"galdrun-storage"};
    AssetServer assets;
    platform::Runtime runtime;
    // Shared by all downloaders that make() builds in a test, so it shows the order of events but
    // not which downloader sent them.
    std::vector<std::string> events;
    platform::Listener onReady =
        platform::makeListener([this](platform::Event&) { events.push_back("ready"); });
    platform::Listener onError =
        platform::makeListener([this](platform::Event&) { events.push_back("error"); });
};

TEST(AssetDownloadNames, VersionCodesFoldersAndAddresses) {
    // Each part after the first takes three decimal places: 1.2.345 is 1 * 1000000 + 2 * 1000 +
    // 345 = 1002345. With two parts the first counts only thousands, so 2.1 is 2001.
    const std::pair<const char*, int> codes[] = {
        {"1.0.14", 1000014}, {"1.0.10", 1000010}, {"1.0.1", 1000001}, {"2.1", 2001}, {"1.2.345", 1002345}};
    for (const auto& [text, code] : codes) EXPECT_EQ(ApkExpansionMgr::versionCodeOf(text), code) << text;
    // A letter, an empty text, an empty part and a trailing blank are each refused rather than
    // read as far as possible.
    for (const char* bad : {"1.x", "", "1..2", "1.0.14 "})
        EXPECT_THROW(ApkExpansionMgr::versionCodeOf(bad), std::invalid_argument) << bad;

    // Every trailing ".debug" is dropped, even a repeated one. The flag asks for the "app."
    // prefix, which is not added twice.
    EXPECT_EQ(ApkExpansionMgr::folderIdOf("com.quorl.brastel.debug", true), "app.com.quorl.brastel");
    EXPECT_EQ(ApkExpansionMgr::folderIdOf("com.quorl.brastel.debug.debug", false), "com.quorl.brastel");
    EXPECT_EQ(ApkExpansionMgr::folderIdOf("app.com.quorl.brastel", true), "app.com.quorl.brastel");
    EXPECT_EQ(ApkExpansionMgr::storageFolderOf("/h", "app.com.quorl.brastel", true),
              fs::path("/h/Android/data/app.com.quorl.brastel/files/"));
    EXPECT_EQ(ApkExpansionMgr::storageFolderOf("/h", "com.quorl.brastel", false),
              fs::path("/h/com.quorl.brastel/files/"));
    // An id that would lead out of the storage root is refused with an exception instead of being
    // turned into a path.
    EXPECT_THROW(ApkExpansionMgr::storageFolderOf("/h", "../x", false), std::invalid_argument);

    EXPECT_EQ(ApkExpansionMgr::markerCode("main.1000014.decompressed.txt"), 1000014);
    // The whole name has to fit: other characters in the number or an extra ending give no code.
    EXPECT_FALSE(ApkExpansionMgr::markerCode("main.10x.decompressed.txt"));
    EXPECT_FALSE(ApkExpansionMgr::markerCode("main.1000014.decompressed.txt.bak"));

    const auto list = AssetDownloadList::versionedPackages();
    EXPECT_EQ(list.size(), 61u);
    EXPECT_EQ(AssetDownloadList::newestVersion(list), 1000014);
    // Width 800 gets the low music package and width 960 the full one; the music package is the
    // last entry in both lists.
    EXPECT_EQ(AssetDownloadList::forWidth(800).back().filename, "sound_musics_low");
    EXPECT_EQ(AssetDownloadList::forWidth(960).back().filename, "sound_musics");
    EXPECT_EQ(AssetDownloadList::forWidth(960).size(), 63u);

    // What follows the "v" and version code folder is the path in storage, so a package keeps its
    // place there whichever release it came from.
    EXPECT_EQ(AssetDownloader::storagePathOf(
                  "https://a/gdr/gameassets/with_abc_obf/v1000014/version_1280/menus.gpk"),
              "version_1280/menus.gpk");
    EXPECT_EQ(AssetDownloader::storagePathOf("https://a/gdr/gameassets/with_abc_obf/v1000001/sound_fxs.gpk"),
              "sound_fxs.gpk");
    // A path with ".." gives no value, so such an address has no place in storage to be written
    // to.
    EXPECT_FALSE(AssetDownloader::storagePathOf("https://a/x/version_1/../../../etc/passwd"));
}

TEST_F(AssetDownloaderTest, ACleanFolderGetsEverythingAndTheNextStartIsReadyInsideTheCall) {
    const auto list = AssetDownloadList::forWidth(1024);
    assets.putList(list, kWidthFolder);
    assets.start();
    {
        // The inner block destroys this downloader before the second one is made.
        auto d = make(list);
        EXPECT_EQ(d->checkExpansionFiles(kWidthFolder), ApkExpansionMgr::STATE_DOWNLOADING);
        EXPECT_EQ(d->baseUrl(), assets.baseUrl() + "with_abc_obf/");
        EXPECT_EQ(d->queued().size(), list.size());
        // An address is the base, "v" with the entry's own version code, the width folder, the
        // name and ".gpk". This entry dates from 1000001, so it is fetched from that release's
        // folder and not from 1000014's.
        EXPECT_EQ(d->queued()[0], assets.baseUrl() + "with_abc_obf/v1000001/version_1024/almanach.gpk");
        runUntilEnded();
        EXPECT_EQ(events, std::vector<std::string>{"ready"});
        // Equal to the length of the list for this width, so every package was written.
        EXPECT_EQ(d->writtenCount(), 63);
    }
    EXPECT_TRUE(hasMarker(kVersion));
    EXPECT_EQ(ApkExpansionMgr::storageFolderUrl(), folder() / "");
    // Reading the package back shows that the stored file is whole, not merely present.
    EXPECT_NO_THROW(platform::AssetPackage::fromFile(folder() / "version_1024" / "menus.gpk"));
    EXPECT_TRUE(fs::exists(folder() / "sound_fxs.gpk"));
    // The downloaded package is not left registered with the loader under its web address.
    EXPECT_FALSE(
        launcher::FileLoader::getLoaded(assets.baseUrl() + "with_abc_obf/v1000014/version_1024/menus.gpk"));

    events.clear();
    const int before = assets.requests;
    auto again = make(list);
    // The marker now equals the program's version, so the answer comes at once, without a frame or
    // a request.
    EXPECT_EQ(again->checkExpansionFiles(kWidthFolder), ApkExpansionMgr::STATE_READY);
    EXPECT_EQ(events, std::vector<std::string>{"ready"});  // inside the call
    EXPECT_EQ(assets.requests, before);
}

TEST_F(AssetDownloaderTest, TheNewestMarkerDecidesWhatIsFetched) {
    const auto list = AssetDownloadList::forWidth(1024);
    assets.putList(list, kWidthFolder);
    assets.start();
    // An older download of every file.
    fs::create_directories(folder() / "version_1024");
    for (const auto& e : list) {
        // "$Vmenus" becomes "version_1024/menus", while a name without "$V" stays directly in the
        // storage folder.
        const std::string name = AssetDownloadList::resolve(e.filename, kWidthFolder);
        // The package inside is named by the part after the last slash. Without a slash
        // find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is used.
        std::ofstream(folder() / (name + ".gpk"), std::ios::binary)
            << AssetServer::tinyPackage(name.substr(name.find_last_of('/') + 1));
    }
    writeMarker(1000010);
    auto d = make(list);
    EXPECT_EQ(d->checkExpansionFiles(kWidthFolder), ApkExpansionMgr::STATE_DOWNLOADING);
    EXPECT_EQ(d->installedCode(), 1000010);
    // With everything present and a marker of 1000010, only entries newer than that are fetched;
    // menus, at 1000014, is the one.
    EXPECT_EQ(d->queued(),
              std::vector<std::string>{assets.baseUrl() + "with_abc_obf/v1000014/version_1024/menus.gpk"});
    runUntilEnded();
    EXPECT_EQ(events, std::vector<std::string>{"ready"});
    EXPECT_TRUE(hasMarker(kVersion));

    // A marker newer than this program: ABORT, no event, nothing fetched.
    events.clear();
    // The folder now holds several markers, and the highest of them decides.
    writeMarker(1000015);
    const int before = assets.requests;
    // d still exists here, but its run has ended, so another downloader may be made.
    auto newer = make(list);
    EXPECT_EQ(newer->checkExpansionFiles(kWidthFolder), ApkExpansionMgr::ABORT);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(assets.requests, before);
}

TEST_F(AssetDownloaderTest, StoppingTheServerMidwayGivesTheDownloadErrorAndNoMarker) {
    const auto list = AssetDownloadList::forWidth(1024);
    assets.putList(list, kWidthFolder);
    assets.start();
    auto d = make(list);
    d->checkExpansionFiles(kWidthFolder);
    runUntilEnded([&] {
        // Runs after every frame, so the server is stopped on the first frame that sees three
        // files written.
        if (d->writtenCount() >= 3) assets.server.stop();
    });
    EXPECT_EQ(events, std::vector<std::string>{"error"});
    EXPECT_FALSE(d->lastError().empty());
    // Without the marker the partly filled folder does not count as a finished download at the
    // next start.
    EXPECT_FALSE(hasMarker(kVersion));
    EXPECT_GE(d->writtenCount(), 3);
    // Only a range is checked, because the exact number depends on how far the download had got
    // when the server stopped.
    EXPECT_LT(d->writtenCount(), 63);
    EXPECT_TRUE(fs::exists(folder() / "version_1024" / "almanach.gpk"));  // what was written stays
}

TEST_F(AssetDownloaderTest, BadAnswersEndTheDownloadWithoutAMarker) {
    // The bad package stands between two good ones: main_gui shows that earlier files are kept,
    // towers that the queue stops at the failure.
    const std::vector<AssetDownloadEntry> list = {
        {"$Vmain_gui", 1000001}, {"$Vmenus", 1000014}, {"$Vtowers", 1000001}};
    assets.putList(list, kWidthFolder);
    const std::string menus = "with_abc_obf/v1000014/version_1024/menus.gpk";
    std::string altered = AssetServer::tinyPackage("menus");
    // Changes one bit near the end and leaves the length alone, so this package can be told from a
    // good one only by its content.
    altered[altered.size() - 3] ^= 0x20;
    // The answer function holds this by reference, so each pass changes the reply without
    // restarting the server.
    std::string behaviour;
    assets.answer = [&](const std::string& path, httplib::Response& res) {
        // Returning false leaves the other packages to the server's normal list.
        if (path != menus) return false;
        if (behaviour == "altered") {
            res.set_content(altered, "application/octet-stream");
        } else if (behaviour == "html page") {
            res.set_content("<html><body>Service unavailable</body></html>", "text/html");
        } else if (behaviour == "html error") {
            res.status = 503;
            res.set_content("<html><body>Service unavailable</body></html>", "text/html");
        } else if (behaviour == "truncated") {
            // Announces 4000 bytes, sends 100 and then breaks off, so the body ends short of its
            // stated length.
            res.set_content_provider(4000, "application/octet-stream",
                                     [&](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset > 0) return false;
                                         sink.write(altered.data(), 100);
                                         return true;
                                     });
        } else {  // "missing"
            res.status = 404;
            res.set_content("<html><body><h1>404 Not Found</h1></body></html>", "text/html");
        }
        return true;
    };
    assets.start();
    for (std::string kind : {"altered", "html page", "html error", "truncated", "missing"}) {
        SCOPED_TRACE(kind);
        behaviour = kind;
        events.clear();
        // Also removes what the previous pass stored, so main_gui has to be fetched again in every
        // pass.
        fs::remove_all(folder());
        // An older menus package lies in the folder: a refused download must not leave it in use.
        fs::create_directories(folder() / "version_1024");
        std::ofstream(folder() / "version_1024" / "menus.gpk", std::ios::binary)
            << AssetServer::tinyPackage("menus");
        const int before = assets.requests;
        auto d = make(list);
        d->checkExpansionFiles(kWidthFolder);
        runUntilEnded();
        EXPECT_EQ(events, std::vector<std::string>{"error"});
        EXPECT_EQ(d->errorCount(), 1);
        EXPECT_FALSE(d->lastError().empty());
        EXPECT_FALSE(hasMarker(kVersion));
        // One request for main_gui and one for menus, which also shows that the bad answer is not
        // asked for a second time.
        EXPECT_EQ(assets.requests - before, 2);  // towers is never asked for
        EXPECT_TRUE(fs::exists(folder() / "version_1024" / "main_gui.gpk"));
        EXPECT_FALSE(fs::exists(folder() / "version_1024" / "towers.gpk"));
        // These two replies arrive complete and without an error status, so they are refused for
        // their content, and the older copy is gone afterwards.
        if (kind == "altered" || kind == "html page") {
            EXPECT_FALSE(fs::exists(folder() / "version_1024" / "menus.gpk"));
        }
    }
}

TEST_F(AssetDownloaderTest, OneCheckerAtATime) {
    assets.start();
    auto first = make({});
    // The first downloader has not run yet but already holds the single place.
    EXPECT_THROW(make({}), std::logic_error);
    first->checkExpansionFiles(kWidthFolder);  // nothing listed: complete at once, and released
    EXPECT_EQ(events, std::vector<std::string>{"ready"});
    // first still exists, so it was the end of its run that freed the place, not its destruction.
    // The new one is unnamed and gone at the end of the statement, which frees the place for the
    // next line.
    EXPECT_NO_THROW(make({}));
    // With the place free, the address is the reason for the refusal: ftp is not accepted.
    EXPECT_THROW(AssetDownloader(kVersion, "ftp://host/gdr/gameassets/", {}), std::invalid_argument);
}

}  // namespace

// ctest-label: loader
#include "launcher/FileLoader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "launcher/ApkExpansionMgr.hpp"
#include "launcher/FileLoaderAir.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tests/support/AssetServer.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tests/support/TempDir.hpp"
#include "tools/events/FileLoaderEvent.hpp"
#include "tools/events/LoaderIOErrorEvent.hpp"
#include "tools/events/ProgressValueEvent.hpp"
#include "tools/system/AppFolders.hpp"
#include "tools/system/ScreenInfo.hpp"

using launcher::FileLoader;
using launcher::FileLoaderAir;
using tools::events::FileLoaderEvent;
using tools::events::LoaderIOErrorEvent;
using tools::events::ProgressValueEvent;

namespace {

// What a loader sends, in order: "loaded:<name>", "error:<text>", "all".
struct Recorder {
    // One list holds all three kinds of event, so comparing it whole also checks their order
    // across kinds.
    std::vector<std::string> events;
    // Kept apart from the events, so a test can compare the event list without knowing how many
    // progress steps there were.
    std::vector<double> progress;
    // The listeners capture this Recorder, so it must stay where it was made: the listeners of a
    // copy would still write to the first one.
    platform::Listener onLoaded = platform::makeListenerFor<FileLoaderEvent>(
        [this](FileLoaderEvent& e) { events.push_back("loaded:" + e.fileName); });
    platform::Listener onError = platform::makeListenerFor<LoaderIOErrorEvent>(
        [this](LoaderIOErrorEvent& e) { events.push_back("error:" + e.text); });
    platform::Listener onAll = platform::makeListener([this](platform::Event&) { events.push_back("all"); });
    platform::Listener onProgress = platform::makeListenerFor<ProgressValueEvent>(
        [this](ProgressValueEvent& e) { progress.push_back(e.progress); });

    // Must be called before load(), because a loader with nothing queued sends its end event
    // inside that call and a later listener would miss it.
    void watch(FileLoader& loader) {
        loader.addEventListener(FileLoaderEvent::ONEFILELOADED, onLoaded);
        loader.addEventListener(LoaderIOErrorEvent::IO_ERROR, onError);
        loader.addEventListener(FileLoader::ALL_FILES_LOADED, onAll);
        loader.addEventListener(ProgressValueEvent::PROGRESS, onProgress);
    }
    // Looks at the last event, so anything sent after "all" makes this false.
    bool ended() const { return !events.empty() && events.back() == "all"; }
    int count(const std::string& start) const {
        int n = 0;
        // Searching backwards from position 0 can only match at the start of the text. Each match
        // adds 1, so "error:" counts "error:x" but not "loaded:error:x".
        for (const auto& e : events) n += e.rfind(start, 0) == 0;
        return n;
    }
};

class FileLoaderTest : public test_support::StaticStateTest {
  protected:
    void SetUp() override {
        StaticStateTest::SetUp();
        tools::system::AppFolders::setApplicationFolder(app.path());
        tools::system::AppFolders::setStorageFolder(storage.path());
    }

    // Runs frames until the loader has nothing under way and is no longer busy.
    void runUntilIdle(const FileLoader& loader) {
        // A frame runs between checks because the reads end between frames. ASSERT_TRUE leaves
        // only this helper when it fails, so the calling test still goes on to its own checks.
        ASSERT_TRUE(
            pumpUntil([&] { return !loader.requesting() && !loader.busy(); }, [&] { runtime.runFrame(); }));
    }

    // The name also ends up in the symbol of the package: "pkg" gives "t.pkg.Art", which tests
    // look up in the asset library.
    void writePackage(const std::string& relative, const std::string& name) {
        app.write(relative, AssetServer::tinyPackage(name));
    }

    // Members are destroyed in reverse order, so the runtime goes before the folders that its
    // loads read from.
    TempDir app{"galdrun-app"};
    TempDir storage{"galdrun-storage"};
    platform::Runtime runtime;
};

TEST_F(FileLoaderTest, AnEmptyLoaderEndsInsideLoad) {
    auto loader = std::make_shared<FileLoader>();
    Recorder rec;
    rec.watch(*loader);
    loader->load();
    // No frame has run yet, so the end event can only have been sent by load() itself.
    EXPECT_EQ(rec.events, std::vector<std::string>{"all"});
    EXPECT_FALSE(FileLoader::isAnyLoading());
}

TEST_F(FileLoaderTest, BinariesGoFirstThenTextsThenPackagesAndDuplicatesAreSkipped) {
    writePackage("pkg.gpk", "pkg");
    app.write("t.txt", "text");
    // The length is given because the data starts with a zero byte, at which a plain literal would
    // end and give an empty string.
    app.write("b.bin", std::string("\0\1", 2));
    auto loader = std::make_shared<FileLoader>();
    Recorder rec;
    rec.watch(*loader);
    // The files are queued in the reverse of the order expected below, so that order must come
    // from their kind and not from the order of the calls.
    loader->addSwf("pkg");
    loader->addText("t.txt");
    loader->addText("t.txt");
    loader->addBinary("b.bin");
    // The duplicate counts towards the total, so four calls give 4 although three files are
    // reported as loaded.
    EXPECT_EQ(loader->totalCount(), 4);
    loader->load();
    EXPECT_TRUE(rec.events.empty());  // nothing inside load(): the reads end between frames
    EXPECT_TRUE(FileLoader::isAnyLoading());
    runUntilIdle(*loader);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded:b.bin", "loaded:t.txt", "loaded:pkg", "all"}));
    ASSERT_FALSE(rec.progress.empty());
    // Progress still reaches the end, so the skipped duplicate must count as done.
    EXPECT_DOUBLE_EQ(rec.progress.back(), 1.0);
    EXPECT_EQ(*FileLoader::getLoadedText("t.txt"), "text");
    EXPECT_EQ(FileLoader::getLoaded("b.bin")->data, std::string("\0\1", 2));
    EXPECT_TRUE(platform::AssetLibrary::gI().hasSymbol("t.pkg.Art"));
    EXPECT_FALSE(FileLoader::isAnyLoading());
}

TEST_F(FileLoaderTest, TheVersionFolderIsPartOfTheRequestNotOfTheName) {
    writePackage("version_1024/menus.gpk", "menus");
    writePackage("maps_lvld.gpk", "maps_lvld");
    // Set before the loader is made, as the new loader starts out with this folder as its
    // pathPrefix.
    FileLoader::setVersionFolder(1024);
    EXPECT_EQ(FileLoader::versionFolder(), "version_1024/");
    auto loader = std::make_shared<FileLoader>();
    EXPECT_EQ(loader->pathPrefix, "version_1024/");
    Recorder rec;
    rec.watch(*loader);
    loader->addSwf("menus");
    // The false leaves the prefix out: the event reports "maps_lvld" where the first package is
    // reported as "version_1024/menus".
    loader->addSwf("maps_lvld", false);
    loader->load();
    runUntilIdle(*loader);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded:version_1024/menus", "loaded:maps_lvld", "all"}));
    ASSERT_TRUE(FileLoader::getLoaded("menus"));
    // The short name and the name with its folder lead to the same entry, so callers need not know
    // which version folder was in use.
    EXPECT_EQ(FileLoader::getLoaded("menus"), FileLoader::getLoaded("version_1024/menus"));
    EXPECT_TRUE(FileLoader::getLoadedPackage("maps_lvld"));
    EXPECT_EQ(FileLoader::getLoadedPackageInfos().size(), 2u);
    FileLoader::setVersionFolder();
    EXPECT_EQ(FileLoader::versionFolder(), "");
}

TEST_F(FileLoaderTest, FailedFilesAreSkippedOrEndTheLoaderWithStopOnError) {
    app.write("ok.txt", "fine");
    std::string damaged = AssetServer::tinyPackage("broken");
    // Flipping one bit changes the content but not the size, so the damage has to be found by the
    // checksum.
    damaged.back() ^= 1;
    app.write("broken.gpk", damaged);
    // The path that leaves the application folder is expected to fail just as a missing file does,
    // with one error and nothing cached.
    struct Case {
        std::string bad;
        bool stopOnError;
    } cases[] = {{"missing.txt", false}, {"missing.txt", true}, {"../outside.txt", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bad + (c.stopOnError ? " stop" : " go on"));
        // The first pass loads ok.txt into static storage. Left there, it would break the later
        // passes, which expect it to be absent.
        FileLoader::resetForTests();
        auto loader = std::make_shared<FileLoader>();
        loader->stopOnError = c.stopOnError;
        Recorder rec;
        rec.watch(*loader);
        loader->addText(c.bad);
        // Queued after the bad file, so it shows what happens to the rest of the queue once an
        // error has come up.
        loader->addText("ok.txt");
        loader->load();
        runUntilIdle(*loader);
        EXPECT_EQ(rec.count("error:"), 1);
        EXPECT_EQ(loader->errorCount(), 1);
        EXPECT_FALSE(FileLoader::getLoaded(c.bad));
        EXPECT_FALSE(loader->busy());
        if (c.stopOnError) {
            EXPECT_FALSE(rec.ended());
            // The loader is idle but not finished: ok.txt still waits in its queue and no end
            // event was sent.
            EXPECT_EQ(loader->waitingCount(), 1u);
            EXPECT_FALSE(FileLoader::getLoaded("ok.txt"));
        } else {
            EXPECT_TRUE(rec.ended());
            EXPECT_EQ(*FileLoader::getLoadedText("ok.txt"), "fine");
        }
    }
    // A package that fails its check is refused like a missing file, and never cached.
    auto loader = std::make_shared<FileLoader>();
    Recorder rec;
    rec.watch(*loader);
    loader->addSwf("broken");
    loader->load();
    runUntilIdle(*loader);
    // ASSERT stops the test here if there was no error, which keeps the read of events[0] below
    // inside the list.
    ASSERT_EQ(rec.count("error:"), 1);
    EXPECT_NE(rec.events[0].find("SHA-256"), std::string::npos) << rec.events[0];
    EXPECT_FALSE(FileLoader::getLoaded("broken"));
    EXPECT_TRUE(std::filesystem::exists(app / "broken.gpk"));  // a shipped file is never deleted
}

TEST_F(FileLoaderTest, UnloadingFreesPackagesAndBytesButNotTexts) {
    writePackage("map_1.gpk", "map_1");
    // All three names start with "map_", so the call by prefix below has to choose by kind as well
    // as by name.
    app.write("map_notes.txt", "notes");
    app.write("map_raw.bin", "raw");
    auto loader = std::make_shared<FileLoader>();
    loader->addSwf("map_1");
    loader->addText("map_notes.txt");
    loader->addBinary("map_raw.bin");
    loader->load();
    runUntilIdle(*loader);
    // Only the package is registered in the asset library, the text and the raw bytes are not.
    ASSERT_EQ(platform::AssetLibrary::gI().loadedPackages().size(), 1u);

    // The result counts packages only: 1 of the three matching names. The raw bytes need a call
    // with their own name, as below.
    EXPECT_EQ(FileLoader::unloadAllSWFNamesStartingBy("map_"), 1);
    EXPECT_FALSE(FileLoader::getLoaded("map_1"));
    EXPECT_FALSE(platform::AssetLibrary::gI().hasSymbol("t.map_1.Art"));
    EXPECT_TRUE(FileLoader::getLoaded("map_notes.txt"));
    EXPECT_TRUE(FileLoader::getLoaded("map_raw.bin"));

    FileLoader::unloadSWF("map_notes.txt");  // a text is not freed this way
    EXPECT_TRUE(FileLoader::getLoaded("map_notes.txt"));
    FileLoader::unloadSWF("map_raw.bin");
    EXPECT_FALSE(FileLoader::getLoaded("map_raw.bin"));
    FileLoader::unloadSWF("never_loaded");  // reported to developers only
    // The one matching package is already gone, so a second call finds nothing to free.
    EXPECT_EQ(FileLoader::unloadAllSWFNamesStartingBy("map_"), 0);

    // The menu and game sets swap back and forth: an unloaded package loads again.
    auto again = std::make_shared<FileLoader>();
    Recorder rec;
    rec.watch(*again);
    again->addSwf("map_1");
    again->load();
    runUntilIdle(*again);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded:map_1", "all"}));
    EXPECT_TRUE(platform::AssetLibrary::gI().hasSymbol("t.map_1.Art"));
}

TEST_F(FileLoaderTest, AStoredPackageThatFailsItsCheckIsDeletedAndSkippedWhateverStopOnError) {
    tools::system::ScreenInfo::appId = "com.quorl.brastel";
    auto mgr = std::make_shared<launcher::ApkExpansionMgr>(1000014);
    const auto folder = mgr->storageFolder() / "version_1024";
    std::filesystem::create_directories(folder);
    std::string damaged = AssetServer::tinyPackage("menus");
    // One flipped bit in the middle keeps the file at its full length, so only its check can
    // refuse it.
    damaged[damaged.size() / 2] ^= 1;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(folder / "menus.gpk", std::ios::binary) << damaged;
    std::ofstream(folder / "main_gui.gpk", std::ios::binary) << AssetServer::tinyPackage("main_gui");

    // A static default, so it is set before the loader is made.
    FileLoaderAir::defaultLoadFromFile = true;
    auto loader = std::make_shared<FileLoaderAir>();
    // The prefix goes straight in front of the file name, so it has to end with a slash.
    loader->pathPrefix = folder.string() + "/";
    // With a shipped file this would end the loader at the first error. Here the damaged stored
    // package is passed over, main_gui still loads and "all" is sent.
    loader->stopOnError = true;
    Recorder rec;
    rec.watch(*loader);
    loader->addSwf("menus");
    loader->addSwf("main_gui");
    loader->load();
    runUntilIdle(*loader);
    EXPECT_EQ(rec.count("error:"), 1);
    EXPECT_TRUE(rec.ended());
    // Deleting the damaged copy keeps it from failing again at the next load, and the good package
    // beside it stays.
    EXPECT_FALSE(std::filesystem::exists(folder / "menus.gpk"));
    EXPECT_TRUE(std::filesystem::exists(folder / "main_gui.gpk"));
    EXPECT_TRUE(FileLoader::getLoadedPackage("main_gui"));
    EXPECT_FALSE(FileLoader::getLoaded("menus"));
}

TEST_F(FileLoaderTest, WebAddressesComeThroughTheHttpClient) {
    AssetServer assets;
    assets.put("cfg.xml", "<config/>");
    assets.start();
    auto loader = std::make_shared<FileLoader>();
    // An empty prefix leaves the full addresses below as they are.
    loader->pathPrefix = "";
    Recorder rec;
    rec.watch(*loader);
    loader->addText(assets.baseUrl() + "cfg.xml");
    loader->addText(assets.baseUrl() + "absent.xml");
    loader->load();
    runUntilIdle(*loader);
    // The text is kept under its full address, the same string that was queued.
    EXPECT_EQ(*FileLoader::getLoadedText(assets.baseUrl() + "cfg.xml"), "<config/>");
    ASSERT_EQ(rec.count("error:"), 1);
    // cfg.xml was queued first, so its "loaded" event is at index 0 and the error for the absent
    // file at index 1.
    EXPECT_NE(rec.events[1].find("HTTP 404"), std::string::npos) << rec.events[1];
    EXPECT_TRUE(rec.ended());
}

TEST_F(FileLoaderTest, LoadOneSwfCallsBackOnce) {
    writePackage("fps.gpk", "fps");
    int called = 0;
    // This one call makes the loader, queues the package and starts it. The loader is returned, so
    // the test can wait for it.
    auto loader = FileLoader::loadOneSwf("fps", [&] { ++called; });
    runUntilIdle(*loader);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(FileLoader::getLoadedPackage("fps"));
    loader->load();  // nothing queued: ends at once, and the callback is not called again
    EXPECT_EQ(called, 1);
}

}  // namespace

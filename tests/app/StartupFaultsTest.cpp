// ctest-label: quality
// The start-up's faults that a new player meets: a full storage stops on the error screen with its own
// text and leaves the saves as they were; an empty or damaged schema script stops
// as a missing one does, naming the script.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <filesystem>
#include <fstream>

#include "brast/game/PlaceholderScreen.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/Stage.hpp"
#include "platform/text/TextField.hpp"
#include "tests/support/AppFolderCopy.hpp"
#include "tests/support/DbTestSupport.hpp"
#include "tests/support/StartupRun.hpp"

using app::BrastelLauncher;
using brast::game::AppFlowMgr;
using brast::game::PlaceholderScreen;
namespace fs = std::filesystem;

namespace {

// The screen is looked up on the stage by name and the field inside the screen. If either is
// missing or of another type the result is an empty string, so a caller comparing it with the
// expected text gets a failed check instead of a null access.
std::string errorScreenText(test_support::StartupRun& run) {
    auto screen = std::dynamic_pointer_cast<PlaceholderScreen>(
        run.runtime().stage().getChildByName(BrastelLauncher::ERROR_SCREEN));
    auto tf = std::dynamic_pointer_cast<platform::TextField>(
        screen ? screen->getChildByName(PlaceholderScreen::MESSAGE_FIELD) : nullptr);
    return tf ? tf->text() : std::string();
}

// A storage folder of a few kilobytes, on a file system of its own: a real full storage.
class SmallStorage {
  public:
    // The size string goes to tmpfs as its mount data, for example "size=16k". Mounting needs a
    // privilege the test process may lack, so the result is kept for the caller to check instead
    // of failing here.
    explicit SmallStorage(const char* size) {
        mounted_ = ::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, size) == 0;
    }
    // The destructor's body runs before the members are destroyed, so the file system is unmounted
    // while dir_ still holds its folder.
    ~SmallStorage() {
        if (mounted_) ::umount(dir_.path().c_str());
    }
    bool mounted() const { return mounted_; }
    // Only a path inside the mount: this class does not create the folder.
    fs::path folder() const { return dir_.path() / "storage"; }

  private:
    TempDir dir_{"galdrun-small-storage"};
    bool mounted_ = false;
};

std::string bytesOf(const fs::path& f) {
    return dbtest::readText(f);
}

}  // namespace

TEST(StartupFaults, AFullStorageIsToldOnTheErrorScreenAndNothingIsLost) {
    {
        // Declared before the run, so the run is destroyed first and the unmount comes after it.
        SmallStorage storage("size=16k");
        if (!storage.mounted()) GTEST_SKIP() << "mounting a small storage needs the right to mount";
        test_support::StartupRun run(storage.folder());
        run.start();
        // True means only that the start-up came to an end, a failed one included; the state is
        // checked separately.
        ASSERT_TRUE(run.runStartup());
        EXPECT_EQ(run.launcher()->state(), BrastelLauncher::State::Failed);
        EXPECT_EQ(run.flow(), nullptr);
        const std::string told = errorScreenText(run);
        EXPECT_EQ(told, i18n::I18n::tr(BrastelLauncher::TEXT_STORAGE_FULL));
        // Without this, the comparison above would also pass if tr() gave back the key itself.
        EXPECT_NE(told, BrastelLauncher::TEXT_STORAGE_FULL) << "the text is in the language file";
        EXPECT_EQ(run.launcher()->errorText(), told);
        run.frames(5);  // it stays there
        EXPECT_EQ(run.quits, 0);
        // A full storage must not be taken for a damaged database, which would leave a file with
        // "unreadable" in its name.
        for (const auto& e : fs::directory_iterator(storage.folder()))
            EXPECT_EQ(e.path().filename().string().find("unreadable"), std::string::npos) << e.path();
    }
}

TEST(StartupFaults, AFullStorageLeavesAnExistingDatabaseAsItWas) {
    // Large enough for a whole first start, which has to succeed before the rest can be filled.
    SmallStorage storage("size=512k");
    if (!storage.mounted()) GTEST_SKIP() << "mounting a small storage needs the right to mount";
    {
        // This run ends with the block, before the file's bytes are read and a second run starts
        // on the same folder.
        test_support::StartupRun first(storage.folder());
        first.start();
        ASSERT_TRUE(first.runStartup());
        ASSERT_TRUE(first.flow());
    }
    const fs::path file = storage.folder() / AppFlowMgr::DATABASE_FILE;
    ASSERT_TRUE(fs::exists(file));
    const std::string before = bytesOf(file);
    // Fill the rest of the storage.
    {
        std::ofstream fill(storage.folder() / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        // 1024 blocks of 4096 bytes make 4 MiB, eight times the 512 KiB storage, so the writing
        // has to fail; the stream's state then ends the loop early.
        for (int i = 0; i < 1024 && fill; ++i) fill.write(block.data(), block.size());
    }
    test_support::StartupRun again(storage.folder());
    again.start();
    ASSERT_TRUE(again.runStartup());
    // The engine cannot make its log beside the file: the player is told, and the saves stay as they were.
    EXPECT_EQ(again.launcher()->state(), BrastelLauncher::State::Failed);
    EXPECT_EQ(errorScreenText(again), i18n::I18n::tr(BrastelLauncher::TEXT_STORAGE_FULL));
    // Stopped before the comparison, so anything written while stopping counts too.
    again.stop();
    // Compared inside EXPECT_TRUE so that a failure does not print the binary contents.
    EXPECT_TRUE(bytesOf(file) == before);
    for (const auto& e : fs::directory_iterator(storage.folder())) {
        const std::string name = e.path().filename().string();
        EXPECT_EQ(name.find("unreadable"), std::string::npos) << name;
        EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
    }
}

TEST(StartupFaults, AnEmptyOrDamagedSchemaScriptStopsAsAMissingOne) {
    // The last script holds nothing but SQL comment lines: it has no faulty statement, yet it
    // makes no table, so an error from the engine cannot be the only thing looked for.
    const char* scripts[] = {"", "\x89PNG\r\n\x1a\n not a script at all",
                             "-- ****\n-- ==>> DB-VERSION: 1\n\n"};
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        TempDir copy("galdrun-schema-app");
        test_support::linkAppFolder(copy.path(), {}, {{AppFlowMgr::SCHEMA_FILE, script}});
        // A new data folder for each script: with no database there yet, the start-up has to use
        // the schema script.
        TempDir data("galdrun-schema-data");
        test_support::StartupRun run(data.path(), copy.path());
        run.start();
        ASSERT_TRUE(run.runStartup());
        EXPECT_EQ(run.launcher()->state(), BrastelLauncher::State::Failed);
        EXPECT_EQ(run.flow(), nullptr) << "no slot screen over a database without tables";
        EXPECT_NE(run.launcher()->errorText().find(AppFlowMgr::SCHEMA_FILE), std::string::npos)
            << run.launcher()->errorText();
        EXPECT_EQ(errorScreenText(run), run.launcher()->errorText());
        // A file left behind here would be met by the next start as an existing database.
        EXPECT_FALSE(fs::exists(data.path() / AppFlowMgr::DATABASE_FILE));
    }
}

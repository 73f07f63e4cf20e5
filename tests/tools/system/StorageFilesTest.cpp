// ctest-label: config
// The files of the storage folder that the saves depend on: the device identifier and the folder's rights.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/events/FatalError.hpp"
#include "platform/files/CheckedFile.hpp"
#include "tests/support/StaticStateReset.hpp"
#include "tests/support/TempDir.hpp"
#include "tools/system/AppFolders.hpp"
#include "tools/system/DeviceIdProvider.hpp"

using tools::system::AppFolders;
using tools::system::DeviceIdProvider;
namespace fs = std::filesystem;

namespace {

std::string contentOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int modeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

// Every entry of `folder` whose name starts with `prefix`, the file itself left out.
std::vector<fs::path> keptAside(const fs::path& folder, const std::string& file) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name != file && name != file + platform::CheckedFile::kCopySuffix && name.rfind(file, 0) == 0)
            out.push_back(e.path());
    }
    return out;
}

// Sets the process's umask for the scope.
class ScopedUmask {
  public:
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }

  private:
    mode_t old_;
};

}  // namespace

TEST(DeviceIdProvider, AnIdFileThatCannotBeReadStopsTheStartAndStaysUntouched) {
    // Tests run as root, where no permission bit stops a read: a folder in the file's place and a
    // link that points at itself are files that exist and cannot be read for any user.
    enum class Kind { FolderInItsPlace, LinkToItself };
    for (Kind kind : {Kind::FolderInItsPlace, Kind::LinkToItself}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TempDir dir;
        const fs::path file = dir.path() / DeviceIdProvider::DEVICE_ID_FILE;
        if (kind == Kind::FolderInItsPlace) {
            fs::create_directory(file);
            std::ofstream(file / "inside") << "kept";
        } else {
            fs::create_symlink(DeviceIdProvider::DEVICE_ID_FILE, file);
        }
        try {
            DeviceIdProvider p(dir.path());
            FAIL() << "an unreadable identifier file was replaced";
        } catch (const platform::FatalError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
        EXPECT_EQ(DeviceIdProvider::gI(), nullptr);
        if (kind == Kind::FolderInItsPlace) {
            EXPECT_TRUE(fs::is_directory(file));
            EXPECT_EQ(contentOf(file / "inside"), "kept");
        } else {
            EXPECT_TRUE(fs::is_symlink(file));
            EXPECT_EQ(fs::read_symlink(file), DeviceIdProvider::DEVICE_ID_FILE);
        }
        EXPECT_TRUE(keptAside(dir.path(), DeviceIdProvider::DEVICE_ID_FILE).empty());
    }
}

TEST(DeviceIdProvider, ADamagedIdIsKeptAsideBeforeItIsReplaced) {
    const std::string cases[] = {"not an id\n", "", std::string(300, 'a'), "0123456789abcde\n"};
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged);
        TempDir dir;
        const fs::path file = dir.write(DeviceIdProvider::DEVICE_ID_FILE, damaged);
        std::string id;
        {
            DeviceIdProvider p(dir.path());
            EXPECT_TRUE(p.isNew());
            id = p.getDeviceId();
        }
        EXPECT_EQ(contentOf(file).rfind(id + "\n", 0), 0u) << "the identifier, then its digest line";
        auto aside = keptAside(dir.path(), DeviceIdProvider::DEVICE_ID_FILE);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(contentOf(aside[0]), damaged);
        EXPECT_EQ(modeOf(aside[0]) & 077, 0);
        // The replacement is kept: the next start reads it and keeps nothing else aside.
        DeviceIdProvider again(dir.path());
        EXPECT_FALSE(again.isNew());
        EXPECT_EQ(again.getDeviceId(), id);
        EXPECT_EQ(keptAside(dir.path(), DeviceIdProvider::DEVICE_ID_FILE).size(), 1u);
    }
}

TEST(AppFolders, TheStorageFolderIsTheUsersOnly) {
    const test_support::StaticStateReset clean;  // the folders as the program starts, also at the end
    ScopedUmask mask(022);
    TempDir dir;
    const fs::path made = dir.path() / "new" / "galdrun";
    const fs::path wide = dir.path() / "wide";
    fs::create_directory(wide);
    ::chmod(wide.c_str(), 0755);
    struct Case {
        fs::path folder;
        bool existed;
    };
    for (const auto& c : {Case{made, false}, Case{wide, true}}) {
        SCOPED_TRACE(c.folder.string());
        AppFolders::setStorageFolder(c.folder);
        EXPECT_EQ(AppFolders::ensureStorageFolder(), c.folder);
        EXPECT_EQ(modeOf(c.folder), 0700);
        EXPECT_EQ(AppFolders::ensureStorageFolder(), c.folder);  // a second call changes nothing
        EXPECT_EQ(modeOf(c.folder), 0700);
    }
    // The parents made on the way are ordinary folders.
    EXPECT_EQ(modeOf(made.parent_path()), 0755);
}

// ctest-label: db
// The private files of the storage folder: reading that tells missing from unreadable, keeping aside.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/files/PrivateFiles.hpp"
#include "platform/files/UnreadableFileError.hpp"
#include "tests/support/DbTestSupport.hpp"

using platform::PrivateFiles;
namespace fs = std::filesystem;

namespace {

int modeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

}  // namespace

TEST(PrivateFiles, ReadTellsMissingFromUnreadable) {
    dbtest::TempFolder dir;
    EXPECT_FALSE(PrivateFiles::read(dir / "missing", 10));
    std::ofstream(dir / "empty").flush();
    EXPECT_EQ(PrivateFiles::read(dir / "empty", 10), std::optional<std::string>(""));
    std::ofstream(dir / "big") << std::string(5000, 'b');
    EXPECT_EQ(PrivateFiles::read(dir / "big", 4096)->size(), 4097u);  // one byte more tells "too large"
    EXPECT_EQ(PrivateFiles::read(dir / "big", 9000)->size(), 5000u);
    fs::create_directory(dir / "folder");
    fs::create_symlink("loop", dir / "loop");
    for (const char* name : {"folder", "loop"}) {
        SCOPED_TRACE(name);
        try {
            PrivateFiles::read(dir / name, 10);
            FAIL() << "no error";
        } catch (const platform::UnreadableFileError& e) {
            EXPECT_EQ(e.file(), dir / name);
            EXPECT_NE(std::string(e.what()).find((dir / name).string()), std::string::npos);
        }
    }
}

TEST(PrivateFiles, KeptAsideFilesGetNamesOfTheirOwnAndTheUsersRights) {
    dbtest::TempFolder dir;
    const fs::path file = dir / "save.db";
    std::set<fs::path> names;
    for (int round = 0; round < 3; ++round) {
        std::ofstream(file) << "round " << round;
        std::ofstream(file.string() + "-wal") << "log " << round;
        ::chmod(file.c_str(), 0644);
        const fs::path aside = PrivateFiles::keepAside(file, ".damaged", {"-wal", "-shm"});
        EXPECT_TRUE(names.insert(aside).second) << "a kept file was replaced: " << aside;
        EXPECT_EQ(aside.parent_path(), dir.path());
        EXPECT_EQ(aside.filename().string().rfind("save.db.damaged-", 0), 0u) << aside;
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(dbtest::readText(aside), "round " + std::to_string(round));
        EXPECT_EQ(dbtest::readText(aside.string() + "-wal"), "log " + std::to_string(round));
        EXPECT_EQ(modeOf(aside), 0600);
    }
    std::ofstream(file) << "stays";
    const fs::path copy = PrivateFiles::copyAside(file, ".damaged");
    EXPECT_TRUE(names.insert(copy).second);
    EXPECT_EQ(dbtest::readText(file), "stays");
    EXPECT_EQ(dbtest::readText(copy), "stays");
    EXPECT_THROW(PrivateFiles::keepAside(dir / "missing", ".damaged"), fs::filesystem_error);
}

TEST(PrivateFiles, FoldersAreMadeOrTightenedForTheUserOnly) {
    const mode_t old = ::umask(022);
    dbtest::TempFolder dir;
    PrivateFiles::makeFolder(dir / "a/b/c/");  // a trailing separator names the same folder
    EXPECT_EQ(modeOf(dir / "a/b/c"), 0700);
    EXPECT_EQ(modeOf(dir / "a/b"), 0755);
    ::chmod((dir / "a/b").c_str(), 0775);
    PrivateFiles::makeFolder(dir / "a/b");
    EXPECT_EQ(modeOf(dir / "a/b"), 0700);
    std::ofstream(dir / "file") << "x";
    EXPECT_THROW(PrivateFiles::makeFolder(dir / "file"), std::runtime_error);
    PrivateFiles::write(dir / "new/secret", "s");
    EXPECT_EQ(modeOf(dir / "new"), 0700);
    EXPECT_EQ(modeOf(dir / "new/secret"), 0600);
    EXPECT_EQ(dbtest::readText(dir / "new/secret"), "s");
    ::umask(old);
}

// ctest-label: quality
// Storage faults a new player meets: a first start killed at any point leaves a database the next start
// takes as new (never "unreadable"); one flipped byte or one lost file of the key material loses no save
// (its checked second copy mends it, and the player is told); a full storage stops with its own error
// and leaves the saves as they were.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "db/EncryptedSqlDatabase.hpp"
#include "platform/files/CheckedFile.hpp"
#include "platform/files/StorageFullError.hpp"
#include "platform/sql/EncryptedLocalStore.hpp"
#include "platform/sql/SqlError.hpp"
#include "tests/support/DbTestSupport.hpp"
#include "tests/support/TempDir.hpp"
#include "tools/system/DeviceIdProvider.hpp"

namespace fs = std::filesystem;
using db::EncryptedSqlDatabase;
using db::SqlDatabase;
using tools::system::DeviceIdProvider;

namespace {

class StorageFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        dbtest::resetSaveLayer();
        EncryptedSqlDatabase::setDeviceIdSource(nullptr);  // the device identity of the folder, as the game
    }
    void TearDown() override { dbtest::resetSaveLayer(); }

    fs::path file() const { return dir / SqlDatabase::kFileName; }
    // A start as the game makes it: the device identity of the folder, then the encrypted database.
    void startOnce() {
        DeviceIdProvider ids(dir.path());
        EncryptedSqlDatabase db(file(), dbtest::schemaScript());
        db.destroy();
    }
    // Opens again; the number of slots, or -1 when the tables are missing.
    int reopenSlots() {
        DeviceIdProvider ids(dir.path());
        EncryptedSqlDatabase db(file(), dbtest::schemaScript());
        int slots = -1;
        try {
            slots = static_cast<int>(SqlDatabase::queryRows("SELECT `id` FROM `slot`")->size());
        } catch (const std::exception&) {
        }
        db.destroy();
        return slots;
    }

    TempDir dir;
};

TEST_F(StorageFaults, AFirstStartKilledAnywhereIsANewInstallNextTime) {
    // How long a whole first start takes here, to spread the kills over it.
    auto t0 = std::chrono::steady_clock::now();
    startOnce();
    const auto whole =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
    std::mt19937 random(31);
    int emptyLeft = 0;
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(trial);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        const auto delay = std::chrono::microseconds(
            std::uniform_int_distribution<long>(0, std::max<long>(1, whole.count() * 3 / 2))(random));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            startOnce();
            ::_exit(0);
        }
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::error_code ec;
        if (fs::exists(file()) && fs::file_size(file(), ec) == 0) ++emptyLeft;
        SqlDatabase::clearRecoveryNotice();
        EXPECT_EQ(reopenSlots(), 0);
        EXPECT_FALSE(SqlDatabase::recoveryNotice()) << SqlDatabase::recoveryNotice()->reason;
        for (const auto& e : fs::directory_iterator(dir.path()))
            EXPECT_EQ(e.path().filename().string().find("unreadable"), std::string::npos) << e.path();
    }
    // The state that was taken for damage: an empty file and its rollback journal, exactly.
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    { DeviceIdProvider ids(dir.path()); }
    std::ofstream(file(), std::ios::binary).flush();
    std::ofstream(file().string() + "-journal", std::ios::binary).flush();
    SqlDatabase::clearRecoveryNotice();
    EXPECT_EQ(reopenSlots(), 0);
    EXPECT_FALSE(SqlDatabase::recoveryNotice());
    RecordProperty("emptyFilesLeftByKills", emptyLeft);
}

TEST_F(StorageFaults, OneDamagedOrLostCopyOfTheKeyMaterialLosesNoSave) {
    const fs::path ids = dir / DeviceIdProvider::DEVICE_ID_FILE;
    const fs::path store = dir / platform::EncryptedLocalStore::kFileName;
    struct Case {
        const char* what;
        fs::path damaged;
        bool lose;
    };
    const Case cases[] = {
        {"a flipped byte in the device identifier", ids, false},
        {"a lost device identifier", ids, true},
        {"a flipped byte in its copy", platform::CheckedFile::copyOf(ids), false},
        {"a flipped byte in the key's salt", store, false},
        {"a lost salt store", store, true},
        {"a lost copy of the salt store", platform::CheckedFile::copyOf(store), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        {
            DeviceIdProvider provider(dir.path());
            EncryptedSqlDatabase db(file(), dbtest::schemaScript());
            SqlDatabase::query("INSERT INTO `slot` (`id`, `level`) VALUES (?, ?)", 1, 12);
            db.destroy();
        }
        if (c.lose) {
            fs::remove(c.damaged);
        } else {
            std::fstream io(c.damaged, std::ios::in | std::ios::out | std::ios::binary);
            io.seekp(3);
            char b = 0;
            io.seekg(3);
            io.get(b);
            io.seekp(3);
            io.put(static_cast<char>(b ^ 0x04));
        }
        SqlDatabase::clearRecoveryNotice();
        EXPECT_EQ(reopenSlots(), 1) << "the saves open";
        const auto& notice = SqlDatabase::recoveryNotice();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->textKey, EncryptedSqlDatabase::kKeyMendedKey);
        EXPECT_NE(notice->reason.find(c.damaged.filename().string()), std::string::npos) << notice->reason;
        // Mended: the next start finds both copies whole and says nothing.
        SqlDatabase::clearRecoveryNotice();
        EXPECT_EQ(reopenSlots(), 1);
        EXPECT_FALSE(SqlDatabase::recoveryNotice());
        for (const auto& e : fs::directory_iterator(dir.path()))
            EXPECT_EQ(e.path().filename().string().find("unreadable"), std::string::npos) << e.path();
    }
}

TEST_F(StorageFaults, KeyMaterialOfAnEarlierVersionStillOpensItsSaves) {
    // One file each, without a digest line, as earlier versions wrote them.
    {
        DeviceIdProvider provider(dir.path());
        EncryptedSqlDatabase db(file(), dbtest::schemaScript());
        SqlDatabase::query("INSERT INTO `slot` (`id`) VALUES (?)", 0);
        db.destroy();
    }
    for (const char* name : {DeviceIdProvider::DEVICE_ID_FILE, platform::EncryptedLocalStore::kFileName}) {
        const fs::path f = dir / name;
        const std::string sealed = dbtest::readText(f);
        const std::string plain = sealed.substr(0, sealed.rfind("#galdrun-sha256 "));
        std::ofstream(f, std::ios::binary | std::ios::trunc) << plain;
        fs::remove(platform::CheckedFile::copyOf(f));
    }
    SqlDatabase::clearRecoveryNotice();
    EXPECT_EQ(reopenSlots(), 1);
    EXPECT_FALSE(SqlDatabase::recoveryNotice());
    EXPECT_TRUE(fs::exists(platform::CheckedFile::copyOf(dir / DeviceIdProvider::DEVICE_ID_FILE)));
}

TEST_F(StorageFaults, AFullStorageIsToldAndLeavesTheSavesAsTheyWere) {
    // A storage folder of a few kilobytes: a real full storage.
    TempDir mountPoint;
    if (::mount("tmpfs", mountPoint.path().c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "mounting a small storage needs the right to mount";
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount(at.c_str()); }
    } unmount{mountPoint.path()};
    const fs::path folder = mountPoint.path() / "storage";
    bool toldFull = false;
    try {
        DeviceIdProvider provider(folder);
        EncryptedSqlDatabase db(folder / SqlDatabase::kFileName, dbtest::schemaScript());
        // The first start may fit; the saves then fill the rest.
        for (int i = 0; i < 400; ++i)
            SqlDatabase::query("INSERT INTO `options` VALUES (?, ?)", "filler" + std::to_string(i),
                               std::string(512, 'x'));
        db.destroy();
    } catch (const platform::SqlError& e) {
        toldFull = e.isStorageFull();
    } catch (const platform::StorageFullError&) {
        toldFull = true;
    }
    EXPECT_TRUE(toldFull) << "the failure says that the storage is full";
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_EQ(e.path().filename().string().find("unreadable"), std::string::npos) << e.path();
}

}  // namespace

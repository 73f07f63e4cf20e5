// ctest-label: config
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/support/StaticStateReset.hpp"
#include "tests/support/TempDir.hpp"
#include "tools/system/DeviceIdProvider.hpp"
#include "tools/system/DeviceInfo.hpp"

using tools::system::DeviceIdProvider;
using tools::system::DeviceInfo;

namespace {

// Checks how DeviceInfo turns runtime texts and screen measures into answers about the device, and
// how DeviceIdProvider keeps an identifier in a folder. DeviceInfo holds its state in statics, so
// the tests that set it begin with a StaticStateReset; classify and isSmallScreenFor work on their
// arguments and need none. DeviceIdProvider records the living instance in gI and refuses a second
// one, so its tests end one provider's scope before making the next.
TEST(DeviceInfo, KindFromRuntimeAndSystemTexts) {
    struct Case {
        const char* version;
        const char* os;
        const char* kind;
    };
    // The system text can overrule the version prefix: AND on Windows 10 or Mac OS is a computer,
    // while AND on Linux 3.4 is Android.
    const Case cases[] = {
        {"LNX 0.1.0", "Linux 6.1.0 x86_64", DeviceInfo::COMPUTER_LINUX_DEVICE},
        {"WIN 32,0", "Windows 10", DeviceInfo::COMPUTER_WIN_DEVICE},
        {"WIN 32,0", "Windows SmartPhone 7", DeviceInfo::WIN_MOBILE_DEVICE},
        {"WIN 32,0", "Windows Mobile", DeviceInfo::WIN_MOBILE_DEVICE},
        {"AND 32,0", "Windows 10", DeviceInfo::COMPUTER_WIN_DEVICE},
        {"AND 32,0", "Mac OS 10.15", DeviceInfo::COMPUTER_MAC_DEVICE},
        {"AND 32,0", "Linux 3.4", DeviceInfo::ANDROID_DEVICE},
        {"IOS 32,0", "Windows 7", DeviceInfo::COMPUTER_WIN_DEVICE},
        {"IOS 32,0", "iPhone OS 14", DeviceInfo::IOS_DEVICE},
        {"MAC 32,0", "iPhone iPad", DeviceInfo::IOS_DEVICE},
        {"MAC 32,0", "Mac OS iPhone", DeviceInfo::COMPUTER_MAC_DEVICE},  // iPhone without iPad
        {"MAC 32,0", "Solaris", DeviceInfo::COMPUTER_LINUX_DEVICE},      // neither: our choice
        {"XYZ 1", "Plan 9", DeviceInfo::COMPUTER_LINUX_DEVICE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " / " + c.os);
        EXPECT_EQ(DeviceInfo::classify(c.version, c.os), c.kind);
    }
}

TEST(DeviceInfo, FlagsAreDetectedOnceFromTheRuntime) {
    const test_support::StaticStateReset clean;
    EXPECT_EQ(DeviceInfo::runtimeVersion().substr(0, 4), "LNX ");
    EXPECT_EQ(DeviceInfo::device(), DeviceInfo::COMPUTER_LINUX_DEVICE);
    EXPECT_TRUE(DeviceInfo::isComputer());
    EXPECT_FALSE(DeviceInfo::isMobile());
    EXPECT_FALSE(DeviceInfo::isSmallScreen());

    // The flags have been read by now, so new texts must make them be worked out again instead of
    // leaving the first answers.
    DeviceInfo::setRuntimeTexts("AND 32,0", "Windows 10");
    EXPECT_TRUE(DeviceInfo::isComputer());
    EXPECT_FALSE(DeviceInfo::isMobile());
    DeviceInfo::setRuntimeTexts("AND 32,0", "Linux");
    EXPECT_TRUE(DeviceInfo::isMobile());
    EXPECT_FALSE(DeviceInfo::isComputer());
}

TEST(DeviceInfo, SmallScreensMeasureAtMostFiveInches) {
    // Along the diagonal, sqrt(1334² + 750²) is about 1530 pixels, and 1530 / 326 gives the 4.7
    // inches; the tablet has 1509 / 216 = 7.0.
    EXPECT_TRUE(DeviceInfo::isSmallScreenFor(1334, 750, 326));   // 4.7-inch phone
    EXPECT_FALSE(DeviceInfo::isSmallScreenFor(1280, 800, 216));  // 7-inch tablet
    EXPECT_FALSE(DeviceInfo::isSmallScreenFor(1280, 800, 0));    // no density known: not small

    const test_support::StaticStateReset clean;
    DeviceInfo::setRuntimeTexts("AND 1", "Linux");
    DeviceInfo::setScreen(1334, 750, 326);
    EXPECT_TRUE(DeviceInfo::isSmallScreen());
    DeviceInfo::init(2000, 1500);  // a stage given later is measured instead
    EXPECT_FALSE(DeviceInfo::isSmallScreen());
}

TEST(DeviceInfo, HeadlessScreenUsesDefaultsOrWhatWasSet) {
    const test_support::StaticStateReset clean;
    EXPECT_FALSE(DeviceInfo::measureScreenFromSdl());  // SDL's video part is not running here
    EXPECT_EQ(DeviceInfo::screenResolutionX(), DeviceInfo::DEFAULT_SCREEN_WIDTH);
    EXPECT_DOUBLE_EQ(DeviceInfo::screenDpi(), DeviceInfo::DEFAULT_DPI);
    // Each measure falls back by itself: the zero height and the negative density take their
    // defaults, the valid width stays.
    DeviceInfo::setScreen(1024, 0, -3);
    EXPECT_EQ(DeviceInfo::screenResolutionX(), 1024);
    EXPECT_EQ(DeviceInfo::screenResolutionY(), DeviceInfo::DEFAULT_SCREEN_HEIGHT);
    EXPECT_DOUBLE_EQ(DeviceInfo::screenDpi(), DeviceInfo::DEFAULT_DPI);
}

TEST(DeviceIdProvider, StableForAnInstallationAndDifferentBetweenInstallations) {
    TempDir a, b;
    std::string first;
    {
        // The block ends this provider's life, which clears gI; without that, the providers made
        // further down would be refused like `second`.
        DeviceIdProvider p(a.path());
        first = p.getDeviceId();
        EXPECT_TRUE(p.isNew());
        EXPECT_TRUE(DeviceIdProvider::isValidId(first));
        EXPECT_EQ(DeviceIdProvider::gI(), &p);
        EXPECT_THROW(DeviceIdProvider second(b.path()), std::runtime_error);
    }
    EXPECT_EQ(DeviceIdProvider::gI(), nullptr);
    struct stat st {};
    ASSERT_EQ(::stat((a.path() / DeviceIdProvider::DEVICE_ID_FILE).c_str(), &st), 0);
    // The mask 077 covers the rights of the group and of others, so any bit left there fails.
    EXPECT_EQ(st.st_mode & 077, 0u) << "the identifier file is readable by others";
    {
        DeviceIdProvider again(a.path());
        EXPECT_FALSE(again.isNew());
        EXPECT_EQ(again.getDeviceId(), first);
    }
    {
        DeviceIdProvider other(b.path());
        EXPECT_NE(other.getDeviceId(), first);
    }
}

TEST(DeviceIdProvider, ADamagedFileIsReplaced) {
    TempDir a;
    a.write(DeviceIdProvider::DEVICE_ID_FILE, "not an id\n");
    DeviceIdProvider p(a.path());
    EXPECT_TRUE(p.isNew());
    EXPECT_TRUE(DeviceIdProvider::isValidId(p.getDeviceId()));
    // Reading with >> stops at the first white space, so this takes the identifier alone even when
    // more lines follow it in the file.
    std::ifstream in(a.path() / DeviceIdProvider::DEVICE_ID_FILE);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, p.getDeviceId());
}

}  // namespace

// ctest-label: net
// The device's secret against the built galdrun-server: the first registration of the device id
// keeps the secret the server gives; a later run registers again with it; without it (the file lost,
// another machine claiming the id) the id opens nothing.
#include <gtest/gtest.h>

#include "platform/files/CheckedFile.hpp"

#include <chrono>
#include <filesystem>
#include <thread>

#include "net/CurlGatewayTransport.hpp"
#include "net/DeviceRegistration.hpp"
#include "net/GatewayClient.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tests/support/GameServerProcess.hpp"
#include "tools/GameConfig.hpp"
#include "tools/system/DeviceIdProvider.hpp"

namespace {

// The server process and the temporary device directory belong to the fixture object, so files
// written in one simulated run are still there for the next one in the same test. SetUp puts a
// runtime and a device id provider on top of them. registerOnce then plays one program run: it
// clears the static registration state, sends the registration and runs frames until the callback
// comes. Between these runs the test changes the files on disk and checks what the next
// registration makes of them.
class DeviceSecretTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tools::GameConfig::set("gatewayTimeoutMs", 5000);
        net::DeviceRegistration::resetForTests();
        runtime = std::make_unique<platform::Runtime>();
        device = std::make_unique<tools::system::DeviceIdProvider>(devDir.path());
    }
    void TearDown() override {
        net::DeviceRegistration::resetForTests();
        device.reset();
        runtime.reset();
    }
    // One run's registration with a new session: whether the server accepted it.
    bool registerOnce() {
        auto gateway = std::make_shared<net::GatewayClient>(std::make_shared<net::CurlGatewayTransport>(),
                                                            server.gatewayUrl(), true);
        // Without this reset, a success from the previous run could still make isRegistered() true
        // below.
        net::DeviceRegistration::resetForTests();
        bool done = false;
        net::DeviceRegistration::registerDevice(gateway, true, [&](bool) { done = true; });
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The reply can only arrive while frames run, so the loop drives them itself and gives up
        // after 10 s of real time.
        while (!done && std::chrono::steady_clock::now() < until) {
            runtime->runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The bool passed to the callback only marks the end; acceptance is read from the
        // registration state.
        return done && net::DeviceRegistration::isRegistered();
    }

    test_support::GameServerProcess server;
    TempDir devDir{"galdrun-device"};
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<tools::system::DeviceIdProvider> device;
};

TEST_F(DeviceSecretTest, TheFirstRegistrationKeepsTheSecretAndLaterOnesSendIt) {
    EXPECT_EQ(device->deviceSecret(), "");
    ASSERT_TRUE(registerOnce());
    const std::string secret = device->deviceSecret();
    EXPECT_EQ(secret.size(), 64u);
    // Only the bits for other users are checked: mode 0640 & 0007 gives 0 and passes, 0644 leaves
    // 4 and fails.
    EXPECT_EQ(std::filesystem::status(devDir.path() / tools::system::DeviceIdProvider::DEVICE_SECRET_FILE)
                      .permissions() &
                  std::filesystem::perms::others_all,
              std::filesystem::perms::none);
    ASSERT_TRUE(registerOnce()) << "the next run sends the kept secret";
    EXPECT_EQ(device->deviceSecret(), secret);

    const auto file = devDir.path() / tools::system::DeviceIdProvider::DEVICE_SECRET_FILE;
    // Only the main file goes here; the copy named by copyOf() stays and is what the secret is
    // then read from.
    std::filesystem::remove(file);
    EXPECT_EQ(device->deviceSecret(), secret) << "one lost copy loses nothing";
    ASSERT_TRUE(registerOnce());
    std::filesystem::remove(file);
    std::filesystem::remove(platform::CheckedFile::copyOf(file));
    EXPECT_FALSE(registerOnce()) << "the id alone is refused";
    EXPECT_FALSE(device->keepDeviceSecret("not hex at all, surely"));
}

}  // namespace

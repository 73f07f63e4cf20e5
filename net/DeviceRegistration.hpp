#pragma once
// The device's registration with the game server, once a run: the device id, its kind, the
// application's id and version, and the device's secret ("Device_registerDevice"): the server gives
// the secret at the first registration of the id, the device keeps it privately and sends it from then
// on. The server binds the session to the device,
// which the save copy needs. `next` always runs: with true when the server answered, with false when it
// could not be reached (no server, no network), so the start-up never waits on it.
#include <functional>
#include <memory>

namespace net {

class AGatewayClient;

class DeviceRegistration {
  public:
    static constexpr const char* ACTION = "Device_registerDevice";
    // The reply field of the secret given at the first registration, kept by DeviceIdProvider.
    static constexpr const char* SECRET_FIELD = "deviceSecret";

    DeviceRegistration() = delete;

    // Registers the device unless it was already registered this run (or `forced`); a registration
    // already made runs `next(true)` at once.
    static void registerDevice(const std::shared_ptr<AGatewayClient>& gateway, bool forced,
                               std::function<void(bool answered)> next);
    static bool isRegistered() { return registered_; }
    static void resetForTests() { registered_ = false; }

  private:
    static inline bool registered_ = false;
};

}  // namespace net

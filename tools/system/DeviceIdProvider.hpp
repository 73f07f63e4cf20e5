#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace tools::system {

// The identifier of this installation. Server calls carry it and the local database's key is
// derived in part from it, so it must stay the same from one run to the next: it is made once from
// the system's cryptographic random source and kept in the storage folder (file DEVICE_ID_FILE and
// its checked second copy, see platform::CheckedFile, readable by the user only). It is never written to the
// trace or the logs.
class DeviceIdProvider {
  public:
    static constexpr const char* DEVICE_ID_FILE = "device_id.txt";
    // The secret the game server gave this device at its first registration (readable by the user
    // only): the server asks for it whenever the id registers again.
    static constexpr const char* DEVICE_SECRET_FILE = "device_secret.txt";

    // Reads the identifier kept in `storageFolder`, or makes and keeps a new one when there is none
    // or the kept one is damaged (that file is then kept aside, never overwritten). A file that exists
    // and cannot be read throws platform::UnreadableFileError naming it, and stays as it is. A second
    // instance while one exists throws "singleton".
    explicit DeviceIdProvider(const std::filesystem::path& storageFolder);
    // With the storage folder of AppFolders.
    DeviceIdProvider();
    ~DeviceIdProvider();

    DeviceIdProvider(const DeviceIdProvider&) = delete;
    DeviceIdProvider& operator=(const DeviceIdProvider&) = delete;

    // The provider, or nullptr before one was made.
    static DeviceIdProvider* gI();
    // The provider, made with the storage folder of AppFolders when there is none yet; that one lives
    // until releaseInstance() or the end of the program.
    static DeviceIdProvider& ensure();
    // Drops the provider made by ensure() (tests, or a change of storage folder).
    static void releaseInstance();

    const std::string& getDeviceId() const { return deviceId_; }

    // The kept server secret, or "" when there is none (or it cannot be read).
    std::string deviceSecret() const;
    // Keeps a secret given by the server (16 to 128 hexadecimal digits); false when it is not one or
    // cannot be written.
    bool keepDeviceSecret(const std::string& secret) const;

    // True when the last construction had to make a new identifier.
    bool isNew() const { return isNew_; }
    // What the construction mended (one of the two copies of the identifier was damaged or lost), or
    // empty.
    const std::string& mended() const { return mended_; }

    // 32 lower-case hexadecimal digits (128 random bits).
    static std::string generateId();
    // A kept identifier is 16 to 64 hexadecimal digits.
    static bool isValidId(const std::string& id);

  private:
    static constexpr std::size_t kMaxFileBytes = 256;

    std::string deviceId_;
    std::filesystem::path folder_;
    bool isNew_ = false;
    std::string mended_;

    static inline DeviceIdProvider* instance_ = nullptr;
    static std::unique_ptr<DeviceIdProvider>& owned();
};

}  // namespace tools::system

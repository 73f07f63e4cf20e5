#include "tools/system/DeviceIdProvider.hpp"

#include "platform/files/CheckedFile.hpp"
#include "platform/files/PrivateFiles.hpp"
#include "platform/files/StorageFullError.hpp"
#include "utils/Strings.hpp"

#include <cstdio>
#include <random>
#include <stdexcept>

#include <openssl/rand.h>

#include "tools/system/AppFolders.hpp"

namespace tools::system {

namespace fs = std::filesystem;

namespace {

// Kept in two checked copies, each written beside its final name and renamed into place (a crash never
// leaves half a file), readable by the user only from its creation on.
bool writeIdFile(const fs::path& folder, const std::string& id) {
    try {
        platform::CheckedFile::write(folder / DeviceIdProvider::DEVICE_ID_FILE, id + "\n");
        return true;
    } catch (const platform::StorageFullError&) {
        throw;  // a key made from an identifier that is not kept would lose the saves made with it
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::unique_ptr<DeviceIdProvider>& DeviceIdProvider::owned() {
    static std::unique_ptr<DeviceIdProvider> p;
    return p;
}

DeviceIdProvider::DeviceIdProvider(const fs::path& storageFolder) : folder_(storageFolder) {
    if (instance_) throw std::runtime_error("singleton");
    fs::path file = storageFolder / DEVICE_ID_FILE;
    // The database key is made from this identifier: one that exists and cannot be read is not
    // replaced (platform::UnreadableFileError stops the start and names the file).
    // One damaged or lost copy is mended from the other (mended() tells it).
    const auto read = platform::CheckedFile::read(
        file, kMaxFileBytes, [](const std::string& text) { return isValidId(utils::trimmed(text)); });
    using State = platform::CheckedFile::Contents::State;
    const std::string kept = read.state == State::Good ? utils::trimmed(read.text) : std::string();
    mended_ = read.mended;
    if (isValidId(kept)) {
        deviceId_ = kept;
    } else {
        if (read.state != State::Missing) {
            // Damaged: kept aside, never overwritten, so the saves made with it can still be opened
            // by hand.
            const fs::path aside = platform::CheckedFile::keepAside(file, ".damaged");
            std::fprintf(
                stderr,
                "DeviceIdProvider: the kept device identifier in %s is damaged; it was kept aside as "
                "%s and a new one is made\n",
                file.string().c_str(), aside.filename().string().c_str());
        }
        deviceId_ = generateId();
        isNew_ = true;
        if (!writeIdFile(storageFolder, deviceId_))
            std::fprintf(
                stderr,
                "DeviceIdProvider: cannot write %s; the device identifier will change on the next start\n",
                file.string().c_str());
    }
    instance_ = this;
}

DeviceIdProvider::DeviceIdProvider() : DeviceIdProvider(AppFolders::storageFolder()) {}

DeviceIdProvider::~DeviceIdProvider() {
    if (instance_ == this) instance_ = nullptr;
}

DeviceIdProvider* DeviceIdProvider::gI() {
    return instance_;
}

DeviceIdProvider& DeviceIdProvider::ensure() {
    if (instance_) return *instance_;
    owned() = std::make_unique<DeviceIdProvider>();
    return *owned();
}

void DeviceIdProvider::releaseInstance() {
    // Only the provider made here: one made by someone else is theirs to end.
    owned().reset();
}

std::string DeviceIdProvider::generateId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        std::random_device rd;
        for (auto& b : bytes) b = static_cast<unsigned char>(rd() & 0xFFu);
    }
    static const char* hex = "0123456789abcdef";
    std::string id;
    id.reserve(32);
    for (unsigned char b : bytes) {
        id += hex[b >> 4];
        id += hex[b & 0x0F];
    }
    return id;
}

std::string DeviceIdProvider::deviceSecret() const {
    // The secret is the only credential of the device's server copy: kept in two checked copies like
    // the id, so one damaged or lost file loses nothing.
    const auto wellFormed = [](const std::string& text) {
        const std::string kept = utils::trimmed(text);
        return kept.size() >= 16 && kept.size() <= 128 && isValidId(kept.substr(0, 64));
    };
    try {
        const auto read =
            platform::CheckedFile::read(folder_ / DEVICE_SECRET_FILE, kMaxFileBytes, wellFormed);
        if (read.state != platform::CheckedFile::Contents::State::Good || !wellFormed(read.text)) return {};
        return utils::trimmed(read.text);
    } catch (const std::exception&) {
        return {};
    }
}

bool DeviceIdProvider::keepDeviceSecret(const std::string& secret) const {
    if (secret.size() < 16 || secret.size() > 128) return false;
    for (char c : secret)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    try {
        platform::CheckedFile::write(folder_ / DEVICE_SECRET_FILE, secret + "\n");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool DeviceIdProvider::isValidId(const std::string& id) {
    if (id.size() < 16 || id.size() > 64) return false;
    for (char c : id) {
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!ok) return false;
    }
    return true;
}

}  // namespace tools::system

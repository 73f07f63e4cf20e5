#include "tools/system/DeviceIdProvider.hpp"

#include "platform/sql/EncryptedLocalStore.hpp"
#include "utils/Strings.hpp"

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <openssl/rand.h>

#include "tools/system/AppFolders.hpp"

namespace tools::system {

namespace fs = std::filesystem;

namespace {

std::string readSmallFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string text(256, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// Written beside its final name, then renamed into place (a crash never leaves half a file), and
// made readable by the user only from its creation on.
bool writeIdFile(const fs::path& folder, const std::string& id) {
    try {
        platform::EncryptedLocalStore::writePrivateFile(folder / DeviceIdProvider::DEVICE_ID_FILE, id + "\n");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::unique_ptr<DeviceIdProvider>& DeviceIdProvider::owned() {
    static std::unique_ptr<DeviceIdProvider> p;
    return p;
}

DeviceIdProvider::DeviceIdProvider(const fs::path& storageFolder) {
    if (instance_) throw std::runtime_error("singleton");
    fs::path file = storageFolder / DEVICE_ID_FILE;
    std::error_code ec;
    bool existed = fs::exists(file, ec);
    std::string kept = existed ? utils::trimmed(readSmallFile(file)) : std::string();
    if (isValidId(kept)) {
        deviceId_ = kept;
    } else {
        if (existed)
            std::fprintf(stderr,
                         "DeviceIdProvider: the kept device identifier in %s is damaged; a new one is made\n",
                         file.string().c_str());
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

bool DeviceIdProvider::isValidId(const std::string& id) {
    if (id.size() < 16 || id.size() > 64) return false;
    for (char c : id) {
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!ok) return false;
    }
    return true;
}

}  // namespace tools::system

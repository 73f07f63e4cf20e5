/*
 * Opens the local database file with a key made from a password and a stored salt, and manages the
 * one instance that the program owns. openDatabase prepares the folder and the device identity,
 * then builds the instance. The opening itself assembles the password, derives the key and hands
 * both key and page size to the base class as options. If key material had to be mended on the
 * way, the player is told once the file is open.
 */
#include "db/EncryptedSqlDatabase.hpp"

#include <stdexcept>

#include "platform/files/PrivateFiles.hpp"
#include "platform/sql/EncryptedLocalStore.hpp"
#include "platform/sql/Pbkdf2KeyGenerator.hpp"
#include "tools/GameConfig.hpp"
#include "tools/system/DeviceIdProvider.hpp"

namespace db {

EncryptedSqlDatabase::EncryptedSqlDatabase(const std::filesystem::path& file,
                                           const std::vector<std::uint8_t>& script, bool autoCompact,
                                           bool deleteFirst)
    : SqlDatabase(DeferOpen{}) {
    // Called here and not from the base constructor, because a virtual call made while the base is
    // being built would not reach the openFile of this class.
    construct(file, script, autoCompact, deleteFirst);
}

void EncryptedSqlDatabase::setDeviceIdSource(std::function<std::string()> source) {
    deviceIdSource_ = std::move(source);
}

std::string EncryptedSqlDatabase::deviceId() {
    if (deviceIdSource_) return deviceIdSource_();
    auto* provider = tools::system::DeviceIdProvider::gI();
    // Reached only when neither a source was set nor the provider exists; openDatabase avoids this
    // by calling ensure first.
    if (!provider) throw std::logic_error("EncryptedSqlDatabase: the device identity service is not ready");
    return provider->getDeviceId();
}

std::string EncryptedSqlDatabase::buildPassword(const std::string& id) {
    // An identifier shorter than 24 characters is used whole. With the default prefix and suffix,
    // one of 36 characters gives a password of 4 + 24 + 3 = 31. A change to any of the three parts
    // changes the key, and files written before no longer open with it.
    return tools::GameConfig::getString(kPrefixSetting, kDefaultPrefix) + id.substr(0, 24) +
           tools::GameConfig::getString(kSuffixSetting, kDefaultSuffix);
}

void EncryptedSqlDatabase::openFile(const std::filesystem::path& file, bool autoCompact, bool deleteFirst) {
    openEncrypted(file, autoCompact, deleteFirst);
}

void EncryptedSqlDatabase::openEncrypted(const std::filesystem::path& file, bool autoCompact,
                                         bool deleteFirst) {
    auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    // Measured before opening, which may create the file. For a missing file file_size returns the
    // largest value, which is above 0, so the error code must be tested as well.
    const bool holdsSaves = std::filesystem::file_size(file, ec) > 0 && !ec;
    std::string mended;
    // With a source set by setDeviceIdSource the provider plays no part in the password, so its
    // notice is not asked for.
    if (auto* provider = tools::system::DeviceIdProvider::gI(); provider && !deviceIdSource_)
        mended = provider->mended();
    openKeepingAside(file, autoCompact, deleteFirst, [&folder, &mended](bool compact) {
        platform::EncryptedLocalStore store(folder);
        platform::Pbkdf2KeyGenerator generator(store);
        platform::SqlOpenOptions o;
        o.autoCompact = compact;
        o.pageSize = kPageSize;
        o.key = generator.getEncryptionKey(buildPassword(deviceId()), kSaltItemName);
        // The notice about the identifier takes precedence; that of the salt store is used only
        // when there is none.
        if (mended.empty()) mended = store.mended();
        return o;
    });
    // The key material stood in a second copy: the saves open as before, and the player is told that a
    // copy was mended (when there were saves to protect).
    if (!mended.empty() && holdsSaves) tellRecovery({kKeyMendedKey, {}, mended});
}

SqlDatabase& EncryptedSqlDatabase::openDatabase(const std::filesystem::path& file,
                                                const std::vector<std::uint8_t>& script) {
    // The storage folder holds the saves and their key material: the user's only.
    if (file.has_parent_path()) platform::PrivateFiles::makeFolder(file.parent_path());
    if (!tools::system::DeviceIdProvider::gI() && !deviceIdSource_) tools::system::DeviceIdProvider::ensure();
    auto& owned = ownedInstance();
    // The old instance is gone before the new one opens its file, and if that opening throws, no
    // instance is owned.
    owned.reset();
    owned = std::make_unique<EncryptedSqlDatabase>(file, script, true, false);
    return *owned;
}

void EncryptedSqlDatabase::closeOwned() {
    auto& owned = ownedInstance();
    // A second call finds nothing owned and does nothing.
    if (owned) owned->destroy();
    owned.reset();
}

}  // namespace db

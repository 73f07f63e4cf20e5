#pragma once
// The local database opened with a key (SQLCipher, page size 1024). The key is made from a password
// (prefix + first 24 characters of the device identifier + suffix) and the device's salt by the key
// generator. The prefix and suffix are settings of the game configuration ("dbPasswordPrefix",
// "dbPasswordSuffix"); the password and key are never logged.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/SqlDatabase.hpp"

namespace db {

class EncryptedSqlDatabase : public SqlDatabase {
  public:
    static constexpr int kPageSize = 1024;
    static constexpr const char* kSaltItemName = "com.quorl::EncryptedDBSalt$$$";
    static constexpr const char* kPrefixSetting = "dbPasswordPrefix";
    static constexpr const char* kSuffixSetting = "dbPasswordSuffix";
    static constexpr const char* kDefaultPrefix = "GaLd";
    static constexpr const char* kDefaultSuffix = "#%!";
    // Text key shown to the player when a damaged or lost copy of the key material was mended.
    static constexpr const char* kKeyMendedKey = "_DB_KEY_COPY_MENDED";

    EncryptedSqlDatabase(const std::filesystem::path& file, const std::vector<std::uint8_t>& script,
                         bool autoCompact = true, bool deleteFirst = false);

    // The database hook of the entry object: makes the file's folder the user's only (0700), makes the
    // device identity service ready (DeviceIdProvider::ensure, in the storage folder of AppFolders) and
    // opens the encrypted database with auto-compaction; the salt of its key is kept beside the file.
    // A device identifier or salt file that exists and cannot be read stops it with
    // platform::UnreadableFileError (a platform::FatalError naming the file). The database is kept until
    // destroy() / closeOwned().
    static SqlDatabase& openDatabase(const std::filesystem::path& file,
                                     const std::vector<std::uint8_t>& script);
    static void closeOwned();

    // The device identifier used for the password; by default that of DeviceIdProvider. Tests set
    // their own source (an empty function restores the default).
    static void setDeviceIdSource(std::function<std::string()> source);

    // prefix + first 24 characters of the identifier + suffix.
    static std::string buildPassword(const std::string& deviceId);

  protected:
    explicit EncryptedSqlDatabase(DeferOpen d) : SqlDatabase(d) {}
    void openFile(const std::filesystem::path& file, bool autoCompact, bool deleteFirst) override;
    void openEncrypted(const std::filesystem::path& file, bool autoCompact, bool deleteFirst);

  private:
    static std::string deviceId();
    static inline std::function<std::string()> deviceIdSource_;
};

}  // namespace db

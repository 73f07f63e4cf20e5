#pragma once
// Opens a plain or an encrypted file, and can move a plain one into an encrypted one.
#include <filesystem>
#include <functional>
#include <vector>

#include "db/EncryptedSqlDatabase.hpp"

namespace db {

class MigratingSqlDatabase : public EncryptedSqlDatabase {
  public:
    MigratingSqlDatabase(const std::filesystem::path& file, const std::vector<std::uint8_t>& script,
                         bool autoCompact = true, bool deleteFirst = false);

    bool openedEncrypted() const { return openedEncrypted_; }

    // True when the open instance is a MigratingSqlDatabase that opened its file plain.
    static bool isPlainMigratable();
    // Forwarded to the instance (nothing when it is not a MigratingSqlDatabase).
    static void migrateToEncrypted(const std::function<void()>& read, const std::function<void()>& write);

    // read() takes out the data; the plain file is kept aside (never deleted); a new encrypted file is
    // made with the whole script; write() puts the data back. Does nothing when opened encrypted.
    void migrate(const std::function<void()>& read, const std::function<void()>& write);
    // Closes, opens an encrypted database on the kept file, calls done.
    void reopenEncrypted(const std::function<void()>& done);

  protected:
    void openFile(const std::filesystem::path& file, bool autoCompact, bool deleteFirst) override;

  private:
    void makeEncryptedInstance();

    std::filesystem::path file_;
    std::vector<std::uint8_t> script_;
    bool autoCompact_ = true;
    bool openedEncrypted_ = false;
};

}  // namespace db

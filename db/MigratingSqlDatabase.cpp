/*
 * Opens a database file that may be plain or encrypted, and can replace the running instance with
 * an encrypted one. openFile tries the plain way first and falls back to the encrypted way,
 * recording the outcome in openedEncrypted_, which decides whether migrate has work to do. Both
 * replacement paths close this database, build an EncryptedSqlDatabase from the kept path, script
 * and compact flag, and then call back.
 */
#include "db/MigratingSqlDatabase.hpp"

#include <stdexcept>

#include "platform/events/ErrorLog.hpp"

namespace db {

MigratingSqlDatabase::MigratingSqlDatabase(const std::filesystem::path& file,
                                           const std::vector<std::uint8_t>& script, bool autoCompact,
                                           bool deleteFirst)
    : EncryptedSqlDatabase(DeferOpen{}), file_(file), script_(script), autoCompact_(autoCompact) {
    // Called in this body because a virtual call made while the base constructor runs would not
    // reach this class's openFile.
    construct(file, script, autoCompact, deleteFirst);
}

void MigratingSqlDatabase::openFile(const std::filesystem::path& file, bool autoCompact, bool deleteFirst) {
    platform::SqlOpenOptions plain;
    plain.autoCompact = autoCompact;
    if (!deleteFirst) keepAsideIfEmpty(file);
    try {
        conn_.open(file, plain);
        checkIntegrity();
        useWriteAheadLog();
        openedEncrypted_ = false;
    } catch (const platform::SqlError& e) {
        // Only an unreadable file leads to the encrypted attempt; other errors go to the caller,
        // as does every error when deleteFirst is set.
        if (!e.isUnreadableFile() || deleteFirst) throw;
        openEncrypted(file, autoCompact, false);
        openedEncrypted_ = true;
    }
}

bool MigratingSqlDatabase::isPlainMigratable() {
    auto* m = dynamic_cast<MigratingSqlDatabase*>(instance());
    return m && !m->openedEncrypted_;
}

void MigratingSqlDatabase::migrateToEncrypted(const std::function<void()>& read,
                                              const std::function<void()>& write) {
    if (auto* m = dynamic_cast<MigratingSqlDatabase*>(instance())) m->migrate(read, write);
}

void MigratingSqlDatabase::makeEncryptedInstance() {
    auto& owned = ownedInstance();
    // Assigning to the owner deletes the object it held. Were that this object, the callers' later
    // script_.clear() would touch a destroyed member.
    if (owned.get() == this) throw std::logic_error("MigratingSqlDatabase: must be owned by its caller");
    owned = std::make_unique<EncryptedSqlDatabase>(file_, script_, autoCompact_, false);
}

void MigratingSqlDatabase::migrate(const std::function<void()>& read, const std::function<void()>& write) {
    if (openedEncrypted_) return;
    // Must run before destroy(), while the plain database is still open to be read.
    if (read) read();
    destroy();
    // The data is in the caller's hands now; the plain file stays beside the new one as a backup.
    auto aside = keepAside(file_, ".plain");
    platform::ErrorLog::report("MigratingSqlDatabase::migrate",
                               "plain file kept as " + aside.filename().string());
    makeEncryptedInstance();
    if (write) write();
    script_.clear();
}

void MigratingSqlDatabase::reopenEncrypted(const std::function<void()>& done) {
    destroy();
    makeEncryptedInstance();
    if (done) done();
    script_.clear();
}

}  // namespace db

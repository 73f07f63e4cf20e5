/*
 * Keeps one local SQLite connection behind static operations. Opening runs in a fixed order: claim
 * the instance, clear away an empty or unwanted file, open and check it, switch to the write-ahead
 * log, read the stored version, then apply the newer schema steps. Queries go through
 * requireInstance, which throws when nothing is open. ReadScope and rollbackQuietly log their
 * errors instead, so that they can run during cleanup.
 */
#include "db/SqlDatabase.hpp"

#include <charconv>

#include "db/DbAssert.hpp"
#include "db/DbUpdateStep.hpp"
#include "platform/events/ErrorLog.hpp"
#include "platform/files/PrivateFiles.hpp"

namespace db {

SqlDatabase::SqlDatabase(DeferOpen) {}

SqlDatabase::SqlDatabase(const std::filesystem::path& file, const std::vector<std::uint8_t>& script,
                         bool autoCompact, bool deleteFirst)
    : SqlDatabase(DeferOpen{}) {
    // The delegated constructor has finished by now, so a throw from construct still runs the
    // destructor, and conn_.close() is then reached a second time.
    construct(file, script, autoCompact, deleteFirst);
}

SqlDatabase::~SqlDatabase() {
    if (instance_ == this) instance_ = nullptr;
    conn_.close();
}

void SqlDatabase::destroy() {
    conn_.close();
    if (instance_ == this) instance_ = nullptr;
}

std::unique_ptr<SqlDatabase>& SqlDatabase::ownedInstance() {
    static std::unique_ptr<SqlDatabase> owned;
    return owned;
}

void SqlDatabase::construct(const std::filesystem::path& file, const std::vector<std::uint8_t>& script,
                            bool autoCompact, bool deleteFirst) {
    // Thrown before instance_ is touched, so the database already open stays in use; the refused
    // object's destructor leaves instance_ alone because it points elsewhere.
    if (instance_) throw std::logic_error("SqlDatabase: a database is open already");
    instance_ = this;
    try {
        openAndUpdate(file, script, autoCompact, deleteFirst);
    } catch (...) {
        // A constructor that throws leaves no object behind: no instance either.
        conn_.close();
        instance_ = nullptr;
        throw;
    }
}

void SqlDatabase::openAndUpdate(const std::filesystem::path& file, const std::vector<std::uint8_t>& script,
                                bool autoCompact, bool deleteFirst) {
    openFile(file, autoCompact, deleteFirst);

    const std::uint64_t stored = readStoredVersion();
    versionAtOpen_ = stored;

    const std::string text(script.begin(), script.end());
    for (const auto& step : DbUpdateStep::parseScript(text)) {
        // With 12 stored, step 12 is skipped and 13 and 14 run, in the order parseScript returns
        // them.
        if (step.version <= stored) continue;
        std::string error;
        if (!step.apply(conn_, &error)) {
            // The engine's message goes to the log first, since the text raised below is fixed and
            // does not name the step.
            platform::ErrorLog::report("SqlDatabase::construct",
                                       "schema step " + std::to_string(step.version) + " failed: " + error);
            DbAssert::raise(kSchemaFailedMessage, 0);
            // Should raise come back, later steps must not run on a schema that lacks this one.
            return;
        }
    }
}

void SqlDatabase::openFile(const std::filesystem::path& file, bool autoCompact, bool deleteFirst) {
    openKeepingAside(file, autoCompact, deleteFirst, [](bool compact) {
        platform::SqlOpenOptions o;
        o.autoCompact = compact;
        return o;
    });
}

std::uint64_t SqlDatabase::readStoredVersion() {
    try {
        auto r = conn_.execute("SELECT `value` FROM `options` WHERE `key` = 'dbVersion'");
        // An answer that cannot be used counts as version 0, which makes every step above 0 run.
        if (r.rows.size() != 1 || r.rows[0].empty()) return 0;
        const auto& v = r.rows[0][0];
        if (auto* i = std::get_if<std::int64_t>(&v)) return *i > 0 ? static_cast<std::uint64_t>(*i) : 0;
        auto* s = std::get_if<std::string>(&v);
        if (!s || s->empty()) return 0;
        std::uint64_t out = 0;
        // The value may also be stored as text, and then all of it must be digits: "13" gives 13,
        // while "13a" and "-3" give 0.
        auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), out);
        if (ec != std::errc() || p != s->data() + s->size()) return 0;
        return out;
    } catch (const std::exception&) {
        return 0;  // a new file has no options table
    }
}

SqlDatabase& SqlDatabase::requireInstance() {
    // Both tests are needed: while a file is being opened, the instance is set but its connection
    // is not open yet.
    if (!instance_ || !instance_->conn_.isOpen()) throw std::logic_error("SqlDatabase: no database is open");
    return *instance_;
}

platform::SqlResult SqlDatabase::queryWith(const std::string& sql,
                                           const std::vector<platform::SqlValue>& values) {
    return requireInstance().conn_.execute(sql, values);
}

std::optional<std::vector<platform::SqlValue>> SqlDatabase::columnOf(const platform::SqlResult& r,
                                                                     const std::string& column) {
    // Nothing means the statement was no query; a query without rows gives an empty vector. An
    // unknown column gives one NULL per row, so 3 rows give 3 NULLs.
    if (!r.returnsRows()) return std::nullopt;
    std::vector<platform::SqlValue> out;
    int c = r.columnIndex(column);
    out.reserve(r.rows.size());
    for (const auto& row : r.rows)
        out.push_back(c < 0 ? platform::SqlValue() : row[static_cast<std::size_t>(c)]);
    return out;
}

void SqlDatabase::startTransaction() {
    // An immediate transaction asks for SQLite's write lock here, so a busy database fails at the
    // start and not at the first write.
    requireInstance().conn_.beginImmediate();
}

void SqlDatabase::endTransaction(bool commit) {
    auto& db = requireInstance();
    if (commit)
        db.conn_.commit();
    else
        db.conn_.rollback();
}

bool SqlDatabase::inTransaction() {
    // Answers false when no database is open, where requireInstance would throw; rollbackQuietly
    // relies on that.
    return instance_ && instance_->conn_.inTransaction();
}

SqlDatabase::ReadScope::ReadScope() {
    // Inside an open transaction own_ stays false, so a nested scope never ends the transaction of
    // its caller.
    if (!instance_ || !instance_->conn_.isOpen() || instance_->conn_.inTransaction()) return;
    try {
        instance_->conn_.execute("BEGIN DEFERRED");
        own_ = true;
    } catch (const std::exception& e) {
        reportSwallowed("BEGIN DEFERRED", e.what());  // the reads run one by one
    }
}

SqlDatabase::ReadScope::~ReadScope() {
    // The transaction is looked up again because code inside the scope may have ended it already.
    if (!own_ || !instance_ || !instance_->conn_.inTransaction()) return;
    try {
        instance_->conn_.commit();
    } catch (const std::exception& e) {
        reportSwallowed("COMMIT", e.what());
        // A failed COMMIT can leave the transaction open, which would make the next BEGIN fail.
        rollbackQuietly();
    }
}

void SqlDatabase::rollbackQuietly() {
    try {
        if (inTransaction()) endTransaction(false);
    } catch (const std::exception& e) {
        platform::ErrorLog::report("SqlDatabase::rollbackQuietly", e.what());
    }
}

void SqlDatabase::reportSwallowed(const std::string& sql, const std::string& error) {
    platform::ErrorLog::report("SqlDatabase::queryFirstRow", error + " in: " + sql.substr(0, 120));
}

void SqlDatabase::noteRecovery(const std::filesystem::path& file, const std::filesystem::path& aside,
                               const std::string& reason) {
    platform::ErrorLog::report("SqlDatabase::openFile", file.filename().string() + " could not be read (" +
                                                            reason + "); kept aside as " +
                                                            aside.filename().string());
}

void SqlDatabase::checkIntegrity() {
    platform::SqlResult r;
    try {
        // quick_check answers with the single row "ok" when it finds no damage, and with
        // descriptions of the problems otherwise.
        r = conn_.execute("PRAGMA quick_check");
    } catch (...) {
        conn_.close();  // a damaged page tells itself (isUnreadableFile); other errors pass as they are
        throw;
    }
    const bool ok =
        r.rows.size() == 1 && r.rows[0].size() == 1 && r.rows[0][0] == platform::SqlValue(std::string("ok"));
    if (!ok) {
        // Closed before the throw, so that openKeepingAside can move a file that is no longer in
        // use.
        conn_.close();
        throw platform::SqlError(platform::SqlError::kCorrupt, "integrity check failed: the file is damaged");
    }
}

void SqlDatabase::useWriteAheadLog() {
    // This can write to the file, so it comes after the integrity check. WAL mode is stored in the
    // file, but synchronous belongs to the connection and has to be set at each open.
    conn_.execute("PRAGMA journal_mode = WAL");
    conn_.execute("PRAGMA synchronous = NORMAL");
}

void SqlDatabase::removeFile(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    // Side files must go too: SQLite could take a leftover journal or log as belonging to the new
    // file of that name. The suffix is joined without a separator, as in "x.sqlite-wal". Errors
    // are not reported.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        auto side = file;
        side += suffix;
        std::filesystem::remove(side, ec);
    }
}

std::filesystem::path SqlDatabase::keepAside(const std::filesystem::path& file, const std::string& tag) {
    // The side files move along because the write-ahead log may hold commits that have not reached
    // the main file.
    return platform::PrivateFiles::keepAside(file, tag, {"-journal", "-wal", "-shm"});
}

void SqlDatabase::keepAsideIfEmpty(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) != 0 || ec)
        return;
    // A first start stopped before its first commit leaves a file of zero bytes, with at most a rollback
    // journal of nothing: no save was ever in it, so it is a new install. Only a write-ahead log with
    // content beside it may hold saves: then the file is kept aside and the player told.
    auto wal = file;
    wal += "-wal";
    const auto walSize = std::filesystem::file_size(wal, ec);
    // file_size also sets ec when there is no log, so a missing log and an empty one take the same
    // path.
    if (ec || walSize == 0) {
        platform::ErrorLog::report("SqlDatabase::openFile",
                                   file.filename().string() +
                                       " is empty: a first start that did not finish; "
                                       "it is made again");
        removeFile(file);
        return;
    }
    const std::string reason =
        "the file is empty (0 bytes) beside a write-ahead log of " + std::to_string(walSize) + " bytes";
    // Runs before the file is opened and outside the try of openKeepingAside, so a failed move
    // ends the opening with both files still in place.
    auto aside = keepAside(file, ".unreadable");
    recoveryNotice_ = RecoveryNotice{kUnreadableKeptAsideKey, aside, reason};
    noteRecovery(file, aside, reason);
}

}  // namespace db

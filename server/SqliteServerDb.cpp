/*
 * Statements, begin, commit and upkeep pass through guarded(), which turns the busy and locked
 * codes into DbConflict, the exception on which ServerStore::runTransaction() starts over. Other
 * SQL errors go on unchanged.
 */
#include "server/SqliteServerDb.hpp"

#include "platform/sql/SqlError.hpp"

namespace server {

namespace {

constexpr int SQLITE_BUSY_CODE = 5;
constexpr int SQLITE_LOCKED_CODE = 6;

template <class F>
auto guarded(F&& f) {
    try {
        return f();
    } catch (const platform::SqlError& e) {
        if (e.code() == SQLITE_BUSY_CODE || e.code() == SQLITE_LOCKED_CODE) throw DbConflict(e.what());
        throw;
    }
}

}  // namespace

SqliteServerDb::SqliteServerDb(const std::filesystem::path& file) {
    platform::SqlOpenOptions options;
    options.autoCompact = false;
    connection_.open(file, options);
    connection_.execute("PRAGMA journal_mode = WAL");
    // In write-ahead-log mode this spares a disk sync at each commit: a power cut may lose the
    // latest commits but does not corrupt the file.
    connection_.execute("PRAGMA synchronous = NORMAL");
    // Another connection's lock is waited for up to ten seconds before busy is reported.
    connection_.execute("PRAGMA busy_timeout = 10000");
    // Commits leave the log to maintain(); only a log grown this long (pages) is copied at a commit.
    connection_.execute("PRAGMA wal_autocheckpoint = 20000");
}

void SqliteServerDb::maintain() {
    guarded([&] {
        connection_.execute("PRAGMA wal_checkpoint(PASSIVE)");
        return 0;
    });
}

DbRows SqliteServerDb::run(const std::string& sql, const std::vector<DbValue>& values) {
    return guarded([&] {
        auto r = connection_.execute(sql, values);
        DbRows out;
        out.columns = std::move(r.columns);
        out.rows = std::move(r.rows);
        out.changes = r.changes;
        return out;
    });
}

std::int64_t SqliteServerDb::insert(const std::string& sql, const std::vector<DbValue>& values,
                                    const std::string&) {
    return guarded([&] { return connection_.execute(sql, values).lastInsertRowId; });
}

void SqliteServerDb::begin() {
    guarded([&] {
        // A conflict over the write lock shows here, before the work has run.
        connection_.beginImmediate();
        return 0;
    });
}

void SqliteServerDb::commit() {
    guarded([&] {
        connection_.commit();
        return 0;
    });
}

void SqliteServerDb::rollback() {
    try {
        // No transaction is open when begin() itself failed. Errors are swallowed because
        // ServerStore calls this while handling an exception that it must still pass on.
        if (connection_.inTransaction()) connection_.rollback();
    } catch (const std::exception&) {
    }
}

}  // namespace server

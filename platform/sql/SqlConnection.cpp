#include "platform/sql/SqlConnection.hpp"

#include <fcntl.h>
#include <sqlcipher/sqlite3.h>
#include <unistd.h>

#include <system_error>

#include "platform/files/PrivateFiles.hpp"

#include "platform/sql/SqlError.hpp"

namespace platform {

SqlConnection::~SqlConnection() {
    close();
}

void SqlConnection::requireOpen() const {
    if (!db_) throw SqlError(SQLITE_MISUSE, "SqlConnection: no database is open");
}

namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool isFileName(const std::filesystem::path& file) {
    const std::string name = file.string();
    return !name.empty() && name != ":memory:" && name.rfind("file:", 0) != 0;
}

// A new file is made readable and writable by its user only before the engine opens it: its log and
// index files take the rights of the database file when the engine makes them.
bool createPrivate(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace

void SqlConnection::open(const std::filesystem::path& file, const SqlOpenOptions& options) {
    close();
    const bool named = isFileName(file);
    const bool created = named && options.create && createPrivate(file);
    try {
        openEngine(file, options);
    } catch (...) {
        // A file made here that the engine never wrote to is not left behind as an empty file.
        std::error_code ec;
        if (created && std::filesystem::file_size(file, ec) == 0 && !ec) std::filesystem::remove(file, ec);
        throw;
    }
    if (named) {
        // Files made by an older run with wider rights are tightened.
        PrivateFiles::restrictToOwner(file);
        for (const char* suffix : kCompanions) PrivateFiles::restrictToOwner(file.string() + suffix);
    }
}

void SqlConnection::openEngine(const std::filesystem::path& file, const SqlOpenOptions& options) {
    int flags = SQLITE_OPEN_READWRITE | (options.create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.string().c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
        int code = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close(db);
        throw SqlError(code, "SqlConnection::open: " + msg);
    }
    db_ = db;
    file_ = file;
    try {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);
        if (options.key) {
            const auto& k = *options.key;
            if (k.empty()) throw SqlError(SQLITE_MISUSE, "SqlConnection::open: empty key");
            rc = sqlite3_key(db_, k.data(), static_cast<int>(k.size()));
            if (rc != SQLITE_OK) throw SqlError(rc, "SqlConnection::open: the key was refused");
            if (options.pageSize > 0)
                execute("PRAGMA cipher_page_size = " + std::to_string(options.pageSize));
        } else if (options.pageSize > 0) {
            execute("PRAGMA page_size = " + std::to_string(options.pageSize));
        }
        // The first read decrypts page 1: a wrong key or a damaged file fails here.
        auto objects = execute("SELECT count(*) FROM sqlite_master");
        // Only a new file takes the mode; an existing file keeps the one it was made with and is
        // not written to by opening it.
        if (objects.rows.at(0).at(0) == SqlValue(std::int64_t{0}))
            execute(options.autoCompact ? "PRAGMA auto_vacuum = FULL" : "PRAGMA auto_vacuum = NONE");
    } catch (...) {
        close();
        throw;
    }
}

void SqlConnection::close() {
    statements_.clear();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

SqlStatement SqlConnection::prepare(const std::string& sql) {
    requireOpen();
    return SqlStatement(db_, sql);
}

SqlResult SqlConnection::execute(const std::string& sql, const std::vector<SqlValue>& values) {
    requireOpen();
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        SqlStatement prepared = prepare(sql);  // a text that does not prepare is not kept
        if (statements_.size() >= kCachedStatements) statements_.clear();
        it = statements_.emplace(sql, std::move(prepared)).first;
    }
    SqlStatement& st = it->second;
    if (st.valid())
        st.bindAll(values);
    else if (!values.empty())
        throw SqlError(SQLITE_RANGE, "SqlConnection::execute: values given to an empty statement");
    SqlResult result = st.run();
    st.clearBindings();  // the kept statement holds no copy of the values
    return result;
}

void SqlConnection::beginImmediate() {
    execute("BEGIN IMMEDIATE");
}
void SqlConnection::commit() {
    execute("COMMIT");
}
void SqlConnection::rollback() {
    requireOpen();
    if (inTransaction()) execute("ROLLBACK");
}
bool SqlConnection::inTransaction() const {
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

}  // namespace platform

/*
 * Wraps one compiled statement of the engine, from text to collected rows. The constructor
 * prepares exactly one statement, bind or bindAll fills its parameters, and run steps it to the
 * end, copies every row out and resets it, so the same object can be bound and run again. A text
 * with nothing to execute leaves the handle null, and the methods treat that as an empty
 * statement. The object owns the statement handle but only borrows the connection, whose error
 * state supplies the codes and messages thrown here.
 */
#include "platform/sql/SqlStatement.hpp"

#include <sqlcipher/sqlite3.h>

#include <cctype>
#include <utility>

#include "platform/sql/SqlError.hpp"

namespace platform {

namespace {

// Judges what follows the first statement: " -- done" passes, while " SELECT 2" stops at the S and
// returns false.
bool onlyBlankOrComments(const char* s) {
    while (*s) {
        if (std::isspace(static_cast<unsigned char>(*s))) {
            ++s;
        } else if (s[0] == '-' && s[1] == '-') {
            while (*s && *s != '\n') ++s;
        } else if (s[0] == '/' && s[1] == '*') {
            s += 2;
            while (*s && !(s[0] == '*' && s[1] == '/')) ++s;
            // An unclosed comment ends at the terminator; moving on two more characters there
            // would leave the string.
            if (*s) s += 2;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

SqlStatement::SqlStatement(sqlite3* db, const std::string& sql) : db_(db) {
    if (!db_) throw SqlError(SQLITE_MISUSE, "SqlStatement: the connection is not open");
    const char* tail = nullptr;
    // The length counts the terminating zero, which spares the engine a copy of the text. The tail
    // points into sql itself, just past the first statement.
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()) + 1, &stmt_, &tail);
    if (rc != SQLITE_OK) {
        std::string msg = sqlite3_errmsg(db_);
        if (stmt_) sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw SqlError(sqlite3_extended_errcode(db_), msg);
    }
    // Exactly one statement per call: a second one in the text would run unbound and unseen.
    if (tail && !onlyBlankOrComments(tail)) {
        // A constructor that throws gets no destructor call, so the handle has to be released
        // here.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw SqlError(SQLITE_MISUSE, "SqlStatement: the text holds more than one statement");
    }
}

SqlStatement::~SqlStatement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

// The source is left with a null handle, so only one object finalizes the statement.
// SqlConnection::execute depends on this when it moves a new statement into its cache.
SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr)) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    if (this != &other) {
        if (stmt_) sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

// Reads the error from the connection, which remembers only its latest call, so this must directly
// follow the call that failed.
void SqlStatement::fail(int rc) const {
    (void)rc;
    throw SqlError(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
}

int SqlStatement::parameterCount() const {
    return stmt_ ? sqlite3_bind_parameter_count(stmt_) : 0;
}

void SqlStatement::bind(int index, const SqlValue& value) {
    if (!stmt_) throw SqlError(SQLITE_RANGE, "SqlStatement::bind: empty statement has no parameters");
    // The engine numbers parameters from 1, so index 0 here becomes position 1.
    const int pos = index + 1;
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::monostate>(value)) {
        rc = sqlite3_bind_null(stmt_, pos);
    } else if (auto* i = std::get_if<std::int64_t>(&value)) {
        rc = sqlite3_bind_int64(stmt_, pos, *i);
    } else if (auto* d = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(stmt_, pos, *d);
    } else if (auto* s = std::get_if<std::string>(&value)) {
        // SQLITE_TRANSIENT makes the engine take its own copy, so the caller's value may go away
        // before run. The explicit size keeps zero bytes inside the text.
        rc = sqlite3_bind_text64(stmt_, pos, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else if (auto* b = std::get_if<SqlBlob>(&value)) {
        // An empty vector may have no storage, and a null pointer would bind NULL: an empty blob
        // is bound as a zero-length blob.
        rc = b->empty() ? sqlite3_bind_zeroblob(stmt_, pos, 0)
                        : sqlite3_bind_blob64(stmt_, pos, b->data(), b->size(), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) fail(rc);
}

void SqlStatement::bindAll(const std::vector<SqlValue>& values) {
    // Checked before anything is bound: two values for three parameters throw, where the third
    // would otherwise be NULL or keep an earlier value. A parameter used twice, such as ?1, counts
    // once.
    if (static_cast<int>(values.size()) != parameterCount())
        throw SqlError(SQLITE_RANGE, "SqlStatement: " + std::to_string(values.size()) + " values given for " +
                                         std::to_string(parameterCount()) + " parameters");
    for (std::size_t i = 0; i < values.size(); ++i) bind(static_cast<int>(i), values[i]);
}

void SqlStatement::clearBindings() {
    // A reset alone keeps the bound values, so dropping them takes this separate call.
    if (stmt_) sqlite3_clear_bindings(stmt_);
}

void SqlStatement::reset() {
    if (stmt_) sqlite3_reset(stmt_);
}

SqlResult SqlStatement::run() {
    SqlResult result;
    if (!stmt_) {
        result.complete = true;
        return result;
    }
    // The first step comes before the column names: a kept statement that a change of the schema made
    // stale is prepared again there, and its names may change with it.
    int rc = sqlite3_step(stmt_);
    const int ncol = sqlite3_column_count(stmt_);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        result.columns.reserve(ncol);
        for (int c = 0; c < ncol; ++c) result.columns.emplace_back(sqlite3_column_name(stmt_, c));
    }
    // The first pass uses the result of the step made above; stepping again on entry would lose
    // the first row.
    for (;; rc = sqlite3_step(stmt_)) {
        if (rc == SQLITE_ROW) {
            std::vector<SqlValue> row;
            row.reserve(ncol);
            for (int c = 0; c < ncol; ++c) {
                switch (sqlite3_column_type(stmt_, c)) {
                    case SQLITE_INTEGER:
                        row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(stmt_, c)));
                        break;
                    case SQLITE_FLOAT:
                        row.emplace_back(sqlite3_column_double(stmt_, c));
                        break;
                    case SQLITE_TEXT: {
                        // The text is fetched before its byte count, as fetching may convert it
                        // and change the length. The pointer lasts only until the next step, hence
                        // the copy.
                        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c));
                        row.emplace_back(
                            std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, c))));
                        break;
                    }
                    case SQLITE_BLOB: {
                        auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, c));
                        int n = sqlite3_column_bytes(stmt_, c);
                        // A zero-length blob comes back as a null pointer with n = 0, which gives
                        // an empty range and so an empty SqlBlob, distinct from NULL.
                        row.emplace_back(SqlBlob(p, p + n));
                        break;
                    }
                    default:
                        row.emplace_back(std::monostate{});
                        break;
                }
            }
            result.rows.push_back(std::move(row));
        } else if (rc == SQLITE_DONE) {
            break;
        } else {
            // Message and code are copied before the reset, which is itself a call on the
            // connection and may replace them.
            std::string msg = sqlite3_errmsg(db_);
            int code = sqlite3_extended_errcode(db_);
            sqlite3_reset(stmt_);
            throw SqlError(code, msg);
        }
    }
    // The engine's count stays from the last write, so a statement that only reads reports 0
    // instead of that older number.
    result.changes = sqlite3_stmt_readonly(stmt_) ? 0 : sqlite3_changes(db_);
    // This belongs to the connection: after a SELECT it still gives the row id of an earlier
    // insert.
    result.lastInsertRowId = sqlite3_last_insert_rowid(db_);
    result.complete = true;
    // Ends the execution, which lets go of its read position and allows new values to be bound.
    sqlite3_reset(stmt_);
    return result;
}

}  // namespace platform

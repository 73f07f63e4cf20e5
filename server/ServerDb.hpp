#pragma once
// One connection of the server's store. Two kinds answer the same SQL: the embedded SQLite file
// (the default) and a PostgreSQL server (several server processes on one population). Statements use
// "?" for their parameters and plain SQL that both engines read; every value is bound, never spliced.
#include "platform/sql/SqlValue.hpp"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

using DbValue = platform::SqlValue;

struct DbRows {
    std::vector<std::string> columns;
    std::vector<std::vector<DbValue>> rows;
    int changes = 0;

    int column(const std::string& name) const;
    // The value of a column of row r as an integer (0 when null or absent) or as a text ("" when null).
    std::int64_t integer(std::size_t r, const std::string& name) const;
    std::string text(std::size_t r, const std::string& name) const;
    bool isNull(std::size_t r, const std::string& name) const;
};

// A conflict between two transactions (a lock held too long, a serialization failure): the whole
// transaction may be run again.
class DbConflict : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ServerDb {
  public:
    virtual ~ServerDb() = default;
    virtual DbRows run(const std::string& sql, const std::vector<DbValue>& values = {}) = 0;
    // Runs an INSERT and gives the auto-numbered key (column `idColumn`) of the row it made.
    virtual std::int64_t insert(const std::string& sql, const std::vector<DbValue>& values,
                                const std::string& idColumn) = 0;
    // A transaction in which what was read stays true until commit (two processes racing on one
    // match or one search cannot both win); throws DbConflict when it must be run again.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // Inside a transaction: waits for, then holds until its end, the lock named (space, key), so that
    // transactions on one match (or on the searches) queue instead of failing one another. SQLite
    // transactions already run one at a time.
    virtual void lock(std::int64_t space, std::int64_t key) = 0;
    // Upkeep outside the calls' path, run every second by one thread of the process.
    virtual void maintain() {}
    // The type of an auto-numbered key column in this engine's schema.
    virtual const char* autoIdType() const = 0;
    virtual const char* engine() const = 0;
};

}  // namespace server

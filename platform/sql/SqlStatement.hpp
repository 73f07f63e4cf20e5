#pragma once
// One prepared SQL statement of a connection. Values are bound to its parameters by position.
#include <string>
#include <vector>

#include "platform/sql/SqlResult.hpp"
#include "platform/sql/SqlValue.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlStatement {
  public:
    SqlStatement() = default;
    SqlStatement(sqlite3* db, const std::string& sql);  // throws SqlError
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;

    // False for a text that holds only white space or comments.
    bool valid() const { return stmt_ != nullptr; }
    int parameterCount() const;

    // Binds a value to the parameter at index (from 0).
    void bind(int index, const SqlValue& value);
    void bindAll(const std::vector<SqlValue>& values);
    void clearBindings();
    void reset();

    // Runs the statement to its end and collects every row.
    SqlResult run();

  private:
    [[noreturn]] void fail(int rc) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace platform

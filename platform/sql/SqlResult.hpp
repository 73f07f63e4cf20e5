#pragma once
// The outcome of one executed statement: its rows (when it returns rows) and its effect counts.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sql/SqlValue.hpp"

namespace platform {

class SqlResult {
  public:
    // Names of the result columns; empty for a statement that returns no rows (INSERT, DELETE ...).
    std::vector<std::string> columns;
    std::vector<std::vector<SqlValue>> rows;
    // Rows changed by an INSERT, UPDATE or DELETE.
    int changes = 0;
    std::int64_t lastInsertRowId = 0;
    // True once the statement ran to its end.
    bool complete = false;

    bool returnsRows() const { return !columns.empty(); }
    // Index of a column by name, or -1.
    int columnIndex(const std::string& name) const {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i] == name) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace platform

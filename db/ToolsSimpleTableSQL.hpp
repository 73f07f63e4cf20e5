#pragma once
// Insert statements made from a record and an ordered column list.
// - The executed forms (insertStatement, unionStart, unionContinue, save) give the statement text
//   with one "?" per value and the values to bind; a value never becomes SQL text.
// - The text forms (getSaveSqlString ...) write every value as an SQL literal. They are for texts
//   that are shown or exported (developer dumps), not for running.
#include <string>
#include <vector>

#include "db/SqlRecord.hpp"
#include "platform/sql/SqlResult.hpp"
#include "platform/sql/SqlValue.hpp"

namespace db {

class ToolsSimpleTableSQL {
  public:
    // A statement text with its values in the order of its parameters.
    struct Statement {
        std::string sql;
        std::vector<platform::SqlValue> values;
        void append(const Statement& more) {
            sql += more.sql;
            values.insert(values.end(), more.values.begin(), more.values.end());
        }
    };

    ToolsSimpleTableSQL() = delete;  // class-level operations only

    // ---- executed forms (bound values) ----
    static Statement insertStatement(const SqlRecord& record, const std::string& table,
                                     const std::vector<std::string>& columns, bool replace = false);
    // Head of a multi-row insert holding the first row: INSERT INTO t (cols) SELECT ? AS c, ...
    static Statement unionStart(const SqlRecord& record, const std::string& table,
                                const std::vector<std::string>& columns, bool replace = false);
    // One more row of a multi-row insert: " UNION SELECT ?, ?, ..."
    static Statement unionContinue(const SqlRecord& record, const std::vector<std::string>& columns);
    // Builds insertStatement and runs it on the open database.
    static platform::SqlResult save(const SqlRecord& record, const std::string& table,
                                    const std::vector<std::string>& columns, bool replace = false);

    // ---- text forms (literals; not for running) ----
    static std::string getSaveSqlString(const SqlRecord& record, const std::string& table,
                                        const std::vector<std::string>& columns, bool replace = false);
    static std::string getSaveSqlString_UnionStart(const SqlRecord& record, const std::string& table,
                                                   const std::vector<std::string>& columns,
                                                   bool replace = false);
    static std::string getSaveSqlString_UnionContinue(const SqlRecord& record,
                                                      const std::vector<std::string>& columns);

    static std::vector<std::string> fieldNames(const SqlRecord& record) { return record.fieldNames(); }

    // "`name`" with any backquote inside doubled.
    static std::string quoteName(const std::string& name);
    // One value as an SQL literal: integers as digits, texts quoted with inner quotes doubled.
    static std::string literal(const SqlRecord& record, const std::string& column,
                               const std::string& builder);

  private:
    static void checkValue(const SqlRecord& record, const std::string& column, const std::string& builder);
};

}  // namespace db

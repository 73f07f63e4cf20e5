/*
 * Builds INSERT statements for one table row from a SqlRecord and a list of column names. One loop
 * over the columns drives every builder, so a name and its value stay at the same position. The
 * bound builders copy values into Statement::values, and save hands such a statement to
 * SqlDatabase. The getSaveSqlString family passes each value through literal, which calls
 * checkValue first, so it takes fewer kinds of value than the bound builders. A multi-row insert
 * is one start text followed by continue texts made with the same columns in the same order.
 */
#include "db/ToolsSimpleTableSQL.hpp"

#include <charconv>
#include <limits>

#include "db/DbAssert.hpp"
#include "db/SqlDatabase.hpp"

namespace db {

namespace {

// The trailing space is part of the result, because callers append the quoted table name directly.
std::string head(bool replace) {
    return replace ? "INSERT OR REPLACE INTO " : "INSERT INTO ";
}

// Reals come here only through describe, since checkValue refuses them for literals.
std::string plainText(const platform::SqlValue& v) {
    if (platform::sqlIsNull(v)) return "NULL";
    if (auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v)) {
        char buf[64];
        // Without a format argument to_chars writes the shortest text that reads back as the same
        // double, such as 0.1, whatever the locale; 64 characters are enough for it.
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *d);
        (void)ec;
        return std::string(buf, p);
    }
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return "NULL";
}

std::string describe(const platform::SqlValue& v) {
    if (platform::sqlIsNull(v)) return "null";
    // Tested before plainText, which would show a blob as NULL.
    if (std::holds_alternative<platform::SqlBlob>(v)) return "<blob>";
    return plainText(v);
}

}  // namespace

std::string ToolsSimpleTableSQL::quoteName(const std::string& name) {
    std::string out = "`";
    for (char c : name) {
        // A backquote inside the name would otherwise end the quoted name early.
        if (c == '`') out += '`';
        out += c;
    }
    return out + "`";
}

// Accepts texts and integers that fit 32 signed bits: 2147483647 passes, 2147483648 raises. NULL,
// reals and blobs raise too, and so does a column the record lacks, because get returns NULL for
// it.
void ToolsSimpleTableSQL::checkValue(const SqlRecord& record, const std::string& column,
                                     const std::string& builder) {
    const auto& v = record.get(column);
    bool ok = false;
    if (auto* i = std::get_if<std::int64_t>(&v))
        ok = *i >= std::numeric_limits<std::int32_t>::min() && *i <= std::numeric_limits<std::int32_t>::max();
    else if (std::holds_alternative<std::string>(v))
        ok = true;
    if (!ok)
        DbAssert::raise("ToolsSimpleTableSQL::" + builder + " unexpected value in column " + column + ": " +
                        describe(v) + " (record with " + std::to_string(record.fieldNames().size()) +
                        " fields)");
}

std::string ToolsSimpleTableSQL::literal(const SqlRecord& record, const std::string& column,
                                         const std::string& builder) {
    checkValue(record, column, builder);
    const auto& v = record.get(column);
    if (auto* s = std::get_if<std::string>(&v)) {
        std::string out = "'";
        for (char c : *s) {
            // Doubling keeps the quote inside the literal: O'Neil becomes 'O''Neil'.
            if (c == '\'') out += '\'';
            out += c;
        }
        return out + "'";
    }
    return plainText(v);
}

// Values are not checked here, so NULL, reals, blobs and large integers are bound as they are, and
// a column the record lacks is bound as NULL.
ToolsSimpleTableSQL::Statement ToolsSimpleTableSQL::insertStatement(const SqlRecord& record,
                                                                    const std::string& table,
                                                                    const std::vector<std::string>& columns,
                                                                    bool replace) {
    Statement st;
    st.sql = head(replace) + quoteName(table) + " (";
    std::string marks;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) {
            st.sql += ", ";
            marks += ", ";
        }
        st.sql += quoteName(columns[i]);
        marks += "?";
        st.values.push_back(record.get(columns[i]));
    }
    st.sql += ") VALUES (" + marks + ")";
    return st;
}

ToolsSimpleTableSQL::Statement ToolsSimpleTableSQL::unionStart(const SqlRecord& record,
                                                               const std::string& table,
                                                               const std::vector<std::string>& columns,
                                                               bool replace) {
    Statement st;
    st.sql = head(replace) + quoteName(table) + " (";
    // Collected apart from st.sql, because the column list must be closed before the SELECT
    // begins.
    std::string select = " SELECT ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) {
            st.sql += ", ";
            select += ", ";
        }
        st.sql += quoteName(columns[i]);
        select += "? AS " + quoteName(columns[i]);
        st.values.push_back(record.get(columns[i]));
    }
    st.sql += ")" + select;
    return st;
}

// Rows of a UNION are matched by position, so the columns must be those given to unionStart, in
// that order; only the first SELECT carries names. UNION without ALL also merges equal rows into
// one.
ToolsSimpleTableSQL::Statement ToolsSimpleTableSQL::unionContinue(const SqlRecord& record,
                                                                  const std::vector<std::string>& columns) {
    Statement st;
    // The leading space lets Statement::append join the texts without a separator.
    st.sql = " UNION SELECT ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) st.sql += ", ";
        st.sql += "?";
        st.values.push_back(record.get(columns[i]));
    }
    return st;
}

platform::SqlResult ToolsSimpleTableSQL::save(const SqlRecord& record, const std::string& table,
                                              const std::vector<std::string>& columns, bool replace) {
    auto st = insertStatement(record, table, columns, replace);
    auto result = SqlDatabase::queryWith(st.sql, st.values);
    if (!result.complete)
        DbAssert::raise("ToolsSimpleTableSQL::save unexpected result for a row of " + table);
    return result;
}

std::string ToolsSimpleTableSQL::getSaveSqlString(const SqlRecord& record, const std::string& table,
                                                  const std::vector<std::string>& columns, bool replace) {
    std::string sql = head(replace) + quoteName(table) + " (";
    std::string values;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) {
            sql += ", ";
            values += ", ";
        }
        sql += quoteName(columns[i]);
        values += literal(record, columns[i], "getSaveSqlString");
    }
    return sql + ") VALUES (" + values + ")";
}

// Unlike unionStart it writes no column list, so SQL assigns the values by position in the table
// and the aliases only label them.
std::string ToolsSimpleTableSQL::getSaveSqlString_UnionStart(const SqlRecord& record,
                                                             const std::string& table,
                                                             const std::vector<std::string>& columns,
                                                             bool replace) {
    std::string sql = head(replace) + quoteName(table) + " SELECT ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) sql += ", ";
        sql += literal(record, columns[i], "getSaveSqlString_UnionStart") + " AS " + quoteName(columns[i]);
    }
    return sql;
}

std::string ToolsSimpleTableSQL::getSaveSqlString_UnionContinue(const SqlRecord& record,
                                                                const std::vector<std::string>& columns) {
    std::string sql = " UNION SELECT ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) sql += ", ";
        sql += literal(record, columns[i], "getSaveSqlString_UnionContinue");
    }
    return sql;
}

}  // namespace db

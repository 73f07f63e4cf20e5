/*
 * Runs the store's SQL over one libpq connection, held from constructor to destructor. run() does
 * the main work: it numbers the placeholders, binds the values, sorts failures into conflicts
 * worth repeating and plain errors, and converts the reply into DbRows. insert(), lock(), begin()
 * and commit() go through it, while rollback() calls libpq directly. The open transaction is state
 * of the connection, so lock() belongs between begin() and the commit() or rollback() that ends
 * it.
 */
#include "server/PostgresServerDb.hpp"

#include <libpq-fe.h>

#include <charconv>
#include <cstring>
#include <memory>

namespace server {

namespace {

// Type ids of the columns read as numbers.
constexpr Oid INT8_OID = 20, INT2_OID = 21, INT4_OID = 23, FLOAT4_OID = 700, FLOAT8_OID = 701,
              NUMERIC_OID = 1700, BOOL_OID = 16;

struct ResultFree {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

}  // namespace

std::string PostgresServerDb::numberedParameters(const std::string& sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int n = 0;
    bool inText = false;
    for (char c : sql) {
        // A doubled quote inside a text flips the state twice and so leaves it right: "a = ? AND b
        // = 'it''s?' AND c = ?" becomes "a = $1 AND b = 'it''s?' AND c = $2".
        if (c == '\'') inText = !inText;
        if (c == '?' && !inText) {
            out += '$';
            out += std::to_string(++n);
        } else {
            out += c;
        }
    }
    return out;
}

PostgresServerDb::PostgresServerDb(const std::string& url) {
    conn_ = PQconnectdb(url.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        // libpq returns a null connection only when memory runs out; a failed one still has to be
        // finished. The message belongs to the connection, so it is copied before PQfinish.
        std::string why = conn_ ? PQerrorMessage(conn_) : "out of memory";
        if (conn_) PQfinish(conn_);
        conn_ = nullptr;
        throw std::runtime_error("PostgresServerDb: cannot connect: " + why);
    }
    run("SET client_min_messages = warning");
}

PostgresServerDb::~PostgresServerDb() {
    if (conn_) PQfinish(conn_);
}

DbRows PostgresServerDb::run(const std::string& sql, const std::vector<DbValue>& values) {
    // Sized once and not grown later, since pointers refers into these strings until PQexecParams
    // returns.
    std::vector<std::string> texts(values.size());
    std::vector<const char*> pointers(values.size(), nullptr);
    std::vector<int> lengths(values.size(), 0), formats(values.size(), 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto& v = values[i];
        // The pointer stays null, which libpq sends as SQL NULL; an empty string gets a non-null
        // pointer and stays an empty text.
        if (platform::sqlIsNull(v)) continue;
        if (auto* n = std::get_if<std::int64_t>(&v))
            texts[i] = std::to_string(*n);
        else if (auto* d = std::get_if<double>(&v))
            texts[i] = std::to_string(*d);
        else if (auto* s = std::get_if<std::string>(&v))
            texts[i] = *s;
        else if (auto* b = std::get_if<platform::SqlBlob>(&v)) {
            texts[i].assign(b->begin(), b->end());
            // Binary format, in which libpq goes by the length, so zero bytes within a blob
            // survive.
            formats[i] = 1;
        }
        pointers[i] = texts[i].data();
        lengths[i] = static_cast<int>(texts[i].size());
    }
    const std::string text = numberedParameters(sql);
    Result res(PQexecParams(conn_, text.c_str(), static_cast<int>(values.size()), nullptr, pointers.data(),
                            lengths.data(), formats.data(), 0));
    if (!res) throw std::runtime_error("PostgresServerDb: no result");
    auto status = PQresultStatus(res.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const char* state = PQresultErrorField(res.get(), PG_DIAG_SQLSTATE);
        std::string why = PQresultErrorMessage(res.get());
        // 40001 serialization failure, 40P01 deadlock, 55P03 lock not available.
        if (state &&
            (!std::strcmp(state, "40001") || !std::strcmp(state, "40P01") || !std::strcmp(state, "55P03")))
            throw DbConflict(why);
        // A unique key taken by a racing transaction counts as a conflict too: run again, it reads the row.
        if (state && !std::strcmp(state, "23505") && PQtransactionStatus(conn_) == PQTRANS_INERROR)
            throw DbConflict(why);
        // Outside a transaction block the failed statement is already undone and the connection
        // idle, so a duplicate key (23505) ends here instead of as DbConflict.
        throw std::runtime_error("PostgresServerDb: " + why);
    }
    DbRows out;
    const char* changed = PQcmdTuples(res.get());
    if (changed && *changed) out.changes = std::atoi(changed);
    if (status != PGRES_TUPLES_OK) return out;
    const int cols = PQnfields(res.get()), rows = PQntuples(res.get());
    std::vector<Oid> types(static_cast<std::size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        out.columns.emplace_back(PQfname(res.get(), c));
        types[static_cast<std::size_t>(c)] = PQftype(res.get(), c);
    }
    out.rows.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        std::vector<DbValue> row;
        row.reserve(static_cast<std::size_t>(cols));
        for (int c = 0; c < cols; ++c) {
            if (PQgetisnull(res.get(), r, c)) {
                row.emplace_back(std::monostate{});
                continue;
            }
            const char* v = PQgetvalue(res.get(), r, c);
            const int len = PQgetlength(res.get(), r, c);
            const Oid t = types[static_cast<std::size_t>(c)];
            if (t == INT8_OID || t == INT4_OID || t == INT2_OID) {
                std::int64_t n = 0;
                std::from_chars(v, v + len, n);
                row.emplace_back(n);
            } else if (t == FLOAT4_OID || t == FLOAT8_OID || t == NUMERIC_OID) {
                row.emplace_back(std::strtod(v, nullptr));
            } else if (t == BOOL_OID) {
                row.emplace_back(std::int64_t(v[0] == 't' ? 1 : 0));
            } else {
                row.emplace_back(std::string(v, static_cast<std::size_t>(len)));
            }
        }
        out.rows.push_back(std::move(row));
    }
    return out;
}

// The clause is appended to the text, so the statement must have no closing semicolon or RETURNING
// of its own, and idColumn, which is not bound, must be a plain column name. If no row comes back,
// as after ON CONFLICT DO NOTHING, the result is 0.
std::int64_t PostgresServerDb::insert(const std::string& sql, const std::vector<DbValue>& values,
                                      const std::string& idColumn) {
    return run(sql + " RETURNING " + idColumn, values).integer(0, idColumn);
}

// The mask keeps the low 31 bits, so that both numbers fit a non-negative INTEGER. Keys 5 and
// 2147483653 (2^31 + 5) therefore share one lock, which costs their transactions only a needless
// wait. The server releases it when the transaction ends.
void PostgresServerDb::lock(std::int64_t space, std::int64_t key) {
    run("SELECT pg_advisory_xact_lock(CAST(? AS INTEGER), CAST(? AS INTEGER))",
        {space & 0x7fffffff, key & 0x7fffffff});
}

void PostgresServerDb::begin() {
    run("BEGIN ISOLATION LEVEL SERIALIZABLE");
}

void PostgresServerDb::commit() {
    // Under serializable isolation the refusal may come only now, so this too can throw
    // DbConflict.
    run("COMMIT");
}

void PostgresServerDb::rollback() {
    // With no transaction open there is nothing to undo, so a call after a commit does nothing.
    if (PQtransactionStatus(conn_) != PQTRANS_IDLE) {
        Result res(PQexec(conn_, "ROLLBACK"));
    }
}

}  // namespace server

#pragma once
// The store on a PostgreSQL server through libpq, for several server processes on one population.
// Transactions are serializable: of two that read and write the same rows, one is refused with a
// serialization failure (DbConflict) and run again by the caller.
#include "server/ServerDb.hpp"

#include <string>

struct pg_conn;

namespace server {

class PostgresServerDb : public ServerDb {
  public:
    // A connection string or URL, e.g. "postgresql://user@127.0.0.1:5432/galdrun".
    explicit PostgresServerDb(const std::string& url);
    ~PostgresServerDb() override;
    PostgresServerDb(const PostgresServerDb&) = delete;
    PostgresServerDb& operator=(const PostgresServerDb&) = delete;

    DbRows run(const std::string& sql, const std::vector<DbValue>& values = {}) override;
    std::int64_t insert(const std::string& sql, const std::vector<DbValue>& values,
                        const std::string& idColumn) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    void lock(std::int64_t space, std::int64_t key) override;
    const char* autoIdType() const override { return "BIGSERIAL PRIMARY KEY"; }
    const char* engine() const override { return "postgres"; }

    // "?" parameters as "$1", "$2" ... (outside quoted texts).
    static std::string numberedParameters(const std::string& sql);

  private:
    pg_conn* conn_ = nullptr;
};

}  // namespace server

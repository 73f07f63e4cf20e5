#pragma once
// The store in one SQLite file through the game's SQL wrapper (plain, unkeyed), in write-ahead-log
// mode so that readers never wait for the writer. A transaction takes the write lock at its start, so
// two connections (or processes) on one file run their transactions one after the other.
#include "platform/sql/SqlConnection.hpp"
#include "server/ServerDb.hpp"

#include <filesystem>

namespace server {

class SqliteServerDb : public ServerDb {
  public:
    explicit SqliteServerDb(const std::filesystem::path& file);
    DbRows run(const std::string& sql, const std::vector<DbValue>& values = {}) override;
    std::int64_t insert(const std::string& sql, const std::vector<DbValue>& values,
                        const std::string& idColumn) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    void lock(std::int64_t, std::int64_t) override {}
    // Copies the log into the file without stopping the writers (the log's own checkpoint, at a
    // commit, makes that commit and every writer behind it wait for the disk).
    void maintain() override;
    const char* autoIdType() const override { return "INTEGER PRIMARY KEY AUTOINCREMENT"; }
    const char* engine() const override { return "sqlite"; }

  private:
    platform::SqlConnection connection_;
};

}  // namespace server

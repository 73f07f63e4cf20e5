#pragma once
// A connection to one SQLCipher database file: open (plain or with a key), statements with bound
// parameters, and transactions. One thread; every call is finished when it returns.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sql/SqlResult.hpp"
#include "platform/sql/SqlStatement.hpp"
#include "platform/sql/SqlValue.hpp"

struct sqlite3;

namespace platform {

struct SqlOpenOptions {
    bool create = true;       // a missing file is created
    bool autoCompact = true;  // free pages are given back to the file system
    // Key material of an encrypted file; none opens the file plain.
    std::optional<std::vector<std::uint8_t>> key;
    int pageSize = 0;  // 0 keeps the engine's default
};

class SqlConnection {
  public:
    SqlConnection() = default;
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    // Opens the file and checks that it can be read with the given key (or without one). The file,
    // its write-ahead log and its index are readable and writable by the user only (0600).
    // Throws SqlError; isUnreadableFile() tells a damaged file or a wrong key.
    void open(const std::filesystem::path& file, const SqlOpenOptions& options = {});
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }

    SqlStatement prepare(const std::string& sql);
    // Binds the values by position (from 0) and runs one statement. The statement of each text is
    // prepared once and kept for the next call with the same text (up to kCachedStatements texts).
    SqlResult execute(const std::string& sql, const std::vector<SqlValue>& values = {});
    static constexpr std::size_t kCachedStatements = 64;
    std::size_t cachedStatements() const { return statements_.size(); }

    // The engine's own handle, for measuring against the engine itself (nullptr when closed).
    sqlite3* handle() const { return db_; }

    // BEGIN IMMEDIATE: the write lock is taken at once.
    void beginImmediate();
    void commit();
    void rollback();
    bool inTransaction() const;

  private:
    void requireOpen() const;
    void openEngine(const std::filesystem::path& file, const SqlOpenOptions& options);

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    // Prepared statements by their text; finalized before the database closes.
    std::unordered_map<std::string, SqlStatement> statements_;
};

}  // namespace platform

#pragma once
// The one open local database. Opening brings its tables up to date with the schema script (a text of
// versioned steps); static operations then run statements on it with values bound by position.
// A file that cannot be read as a database (damaged, empty, or encrypted with another key) is never
// deleted: it is kept aside under a new name, a new file is made, and recoveryNotice() tells the flow
// what to show the player.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "db/SqlRecord.hpp"
#include "platform/sql/SqlConnection.hpp"
#include "platform/sql/SqlError.hpp"
#include "platform/sql/SqlResult.hpp"
#include "platform/sql/SqlValue.hpp"

namespace db {

class SqlDatabase {
  public:
    static constexpr const char* kFileName = "localdb_content.sqlite";
    static constexpr const char* kSchemaFailedMessage =
        "La base de données n'a pas pu être mise intégralement à jour";
    // Text key shown to the player when an unreadable file was kept aside ($X: its new name).
    static constexpr const char* kUnreadableKeptAsideKey = "_DB_UNREADABLE_KEPT_ASIDE";

    struct RecoveryNotice {
        std::string textKey;              // language key for the player
        std::filesystem::path keptAside;  // where the old file now lies
        std::string reason;               // the engine's message (for the log)
    };

    // Opens (or creates) the file and applies every step of `script` above the stored version.
    // Throws when a database is open already; a failed step stops the program (platform::FatalError).
    SqlDatabase(const std::filesystem::path& file, const std::vector<std::uint8_t>& script,
                bool autoCompact = true, bool deleteFirst = false);
    virtual ~SqlDatabase();
    SqlDatabase(const SqlDatabase&) = delete;
    SqlDatabase& operator=(const SqlDatabase&) = delete;

    // Closes the connection and clears the instance.
    void destroy();

    static SqlDatabase* instance() { return instance_; }
    // The schema version stored in the file when it was last opened, before any step ran.
    static std::uint64_t versionAtOpen() { return versionAtOpen_; }
    static const std::optional<RecoveryNotice>& recoveryNotice() { return recoveryNotice_; }
    static void clearRecoveryNotice() { recoveryNotice_.reset(); }

    // ---- static operations on the open instance (errors raised to the caller) ----
    template <class... V>
    static platform::SqlResult query(const std::string& sql, V&&... values) {
        return queryWith(sql, {toValue(std::forward<V>(values))...});
    }
    static platform::SqlResult queryWith(const std::string& sql,
                                         const std::vector<platform::SqlValue>& values);

    // All rows as records of `Kind`; nothing when the statement returns no rows at all (not a query).
    template <class Kind = SqlRecord, class... V>
    static std::optional<std::vector<Kind>> queryRows(const std::string& sql, V&&... values) {
        return rowsOf<Kind>(queryWith(sql, {toValue(std::forward<V>(values))...}));
    }
    template <class Kind = SqlRecord>
    static std::optional<std::vector<Kind>> queryRowsWith(const std::string& sql,
                                                          const std::vector<platform::SqlValue>& values) {
        return rowsOf<Kind>(queryWith(sql, values));
    }

    // The first row, or nothing when there is none or the statement fails (this one swallows errors).
    template <class Kind = SqlRecord, class... V>
    static std::optional<Kind> queryFirstRow(const std::string& sql, V&&... values) {
        try {
            auto r = queryWith(sql, {toValue(std::forward<V>(values))...});
            if (r.rows.empty()) return std::nullopt;
            Kind k;
            k.fill(r, 0);
            return k;
        } catch (const std::exception& e) {
            reportSwallowed(sql, e.what());
            return std::nullopt;
        }
    }

    template <class... V>
    static std::optional<std::vector<platform::SqlValue>> queryColumn(const std::string& sql,
                                                                      const std::string& column,
                                                                      V&&... values) {
        return columnOf(queryWith(sql, {toValue(std::forward<V>(values))...}), column);
    }

    // The first row's value of the column; nothing ("false") when there is no row or no such column.
    template <class... V>
    static std::optional<platform::SqlValue> queryValue(const std::string& sql, const std::string& column,
                                                        V&&... values) {
        auto r = queryWith(sql, {toValue(std::forward<V>(values))...});
        int c = r.columnIndex(column);
        if (r.rows.empty() || c < 0) return std::nullopt;
        return r.rows[0][static_cast<std::size_t>(c)];
    }

    static void startTransaction();
    static void endTransaction(bool commit = true);
    static bool inTransaction();
    // Rolls back the open transaction, if any; a failed rollback is logged, never thrown. Only for
    // the caller whose startTransaction() succeeded: any other would undo someone else's writes.
    static void rollbackQuietly();
    // A read of several statements under one lock, seeing one state of the file: begins a deferred
    // transaction unless one is open (or no database is), and ends it when it goes out of scope (its
    // writes, if any, are committed; a failed end is logged, never thrown).
    class ReadScope {
      public:
        ReadScope();
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

      private:
        bool own_ = false;
    };

    platform::SqlConnection& connection() { return conn_; }

    // Conversions of the values given to the static operations.
    static platform::SqlValue toValue(platform::SqlValue v) { return v; }
    static platform::SqlValue toValue(std::nullptr_t) { return {}; }
    static platform::SqlValue toValue(std::nullopt_t) { return {}; }
    static platform::SqlValue toValue(const char* s) {
        return s ? platform::SqlValue(std::string(s)) : platform::SqlValue();
    }
    static platform::SqlValue toValue(const std::string& s) { return s; }
    static platform::SqlValue toValue(std::string&& s) { return std::move(s); }
    template <class T>
    requires std::is_arithmetic_v<std::remove_cvref_t<T>>
    static platform::SqlValue toValue(T v) {
        if constexpr (std::is_floating_point_v<std::remove_cvref_t<T>>)
            return static_cast<double>(v);
        else
            return static_cast<std::int64_t>(v);
    }
    template <class T>
    static platform::SqlValue toValue(const std::optional<T>& v) {
        return v ? toValue(*v) : platform::SqlValue();
    }

  protected:
    struct DeferOpen {};
    explicit SqlDatabase(DeferOpen);
    // The common flow of construction; each variant's constructor calls it, so openFile dispatches
    // to the variant.
    void construct(const std::filesystem::path& file, const std::vector<std::uint8_t>& script,
                   bool autoCompact, bool deleteFirst);
    virtual void openFile(const std::filesystem::path& file, bool autoCompact, bool deleteFirst);

    // Opens with the options made by `options` before each attempt; a file that cannot be read as a
    // database is kept aside and a new one made, once. Other failures are raised.
    template <class MakeOptions>
    void openKeepingAside(const std::filesystem::path& file, bool autoCompact, bool deleteFirst,
                          MakeOptions&& options) {
        if (deleteFirst)
            removeFile(file);
        else
            keepAsideIfEmpty(file);
        try {
            conn_.open(file, options(autoCompact));
            checkIntegrity();
            useWriteAheadLog();
        } catch (const platform::SqlError& e) {
            if (!e.isUnreadableFile() || deleteFirst) throw;
            auto aside = keepAside(file, ".unreadable");
            recoveryNotice_ = RecoveryNotice{kUnreadableKeptAsideKey, aside, e.what()};
            noteRecovery(file, aside, e.what());
            openKeepingAside(file, autoCompact, true, options);
        }
    }

    // Moves the file (and its journal) to a new name beside it; returns the new name. Throws when it
    // cannot be moved: then nothing is deleted.
    static std::filesystem::path keepAside(const std::filesystem::path& file, const std::string& tag);
    // A file of zero bytes is damaged, not new: it is kept aside and recoveryNotice() tells it.
    static void keepAsideIfEmpty(const std::filesystem::path& file);
    static void removeFile(const std::filesystem::path& file);
    // Reads every page once; a damaged page throws an SqlError that tells an unreadable file.
    void checkIntegrity();
    // Commits go to a write-ahead log (encrypted like the file) synced at checkpoints: a save costs
    // no disk flush, and the file always stays whole (a power cut may lose the last saves only).
    void useWriteAheadLog();
    static std::unique_ptr<SqlDatabase>& ownedInstance();

    platform::SqlConnection conn_;

  private:
    template <class Kind>
    static std::optional<std::vector<Kind>> rowsOf(platform::SqlResult r) {
        if (!r.returnsRows()) return std::nullopt;
        std::vector<Kind> out;
        out.reserve(r.rows.size());
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            Kind k;
            k.take(r, i);
            out.push_back(std::move(k));
        }
        return out;
    }
    static std::optional<std::vector<platform::SqlValue>> columnOf(const platform::SqlResult& r,
                                                                   const std::string& column);
    static SqlDatabase& requireInstance();
    static void reportSwallowed(const std::string& sql, const std::string& error);
    static void noteRecovery(const std::filesystem::path& file, const std::filesystem::path& aside,
                             const std::string& reason);
    std::uint64_t readStoredVersion();
    void openAndUpdate(const std::filesystem::path& file, const std::vector<std::uint8_t>& script,
                       bool autoCompact, bool deleteFirst);

    static inline SqlDatabase* instance_ = nullptr;
    static inline std::uint64_t versionAtOpen_ = 0;
    static inline std::optional<RecoveryNotice> recoveryNotice_;
};

}  // namespace db

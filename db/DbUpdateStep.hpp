#pragma once
// One versioned step of the schema script: its version and its statements in script order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class SqlConnection;
}

namespace db {

class DbUpdateStep {
  public:
    static constexpr const char* kSeparator = "-- ****";

    std::uint64_t version = 0;
    std::vector<std::string> queries;

    // The step of one section of the script; nothing when the section has no version marker
    // ("-- ==>> DB-VERSION: <n>", n without a leading zero).
    static std::optional<DbUpdateStep> parseStep(const std::string& section);
    // Every step of a script, in script order.
    static std::vector<DbUpdateStep> parseScript(const std::string& script);

    // Runs the statements and records the version, in one immediate transaction. On any failure the
    // transaction is rolled back and false is returned (the error's text in `error` when given).
    bool apply(platform::SqlConnection& connection, std::string* error = nullptr) const;
};

}  // namespace db

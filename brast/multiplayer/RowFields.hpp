#pragma once
// Reading the fields of a server row: integers that may come as numbers or texts, texts, and flags
// (true exactly when the value read as an integer is 1).
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace brast::multiplayer {

class RowFields {
  public:
    RowFields() = delete;

    // The value as an integer: a whole number, or a text of one; nothing otherwise.
    static std::optional<std::int64_t> integer(const nlohmann::json& value);
    // Copies row[key] into `out` when the row has it and it reads as one.
    static void read(const nlohmann::json& row, const char* key, std::int64_t& out);
    static void read(const nlohmann::json& row, const char* key, std::string& out);
    static void readFlag(const nlohmann::json& row, const char* key, bool& out);
};

}  // namespace brast::multiplayer

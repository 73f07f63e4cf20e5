#pragma once
// One value of a SQL statement or result row: NULL, integer, real, text or blob.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

using SqlBlob = std::vector<std::uint8_t>;
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string, SqlBlob>;

inline bool sqlIsNull(const SqlValue& v) {
    return std::holds_alternative<std::monostate>(v);
}

}  // namespace platform

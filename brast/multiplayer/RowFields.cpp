/*
 * Turns loosely typed JSON fields into integers, texts and flags. The number and flag readers
 * share integer(); a row that is not an object, or lacks the key, leaves the caller's value alone.
 */
#include "brast/multiplayer/RowFields.hpp"

#include <charconv>
#include <cmath>

namespace brast::multiplayer {

std::optional<std::int64_t> RowFields::integer(const nlohmann::json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The bound lies just below 2^53, where a double still holds each whole number exactly:
        // 3.0 gives 3, 3.5 nothing.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15)
            return static_cast<std::int64_t>(d);
        return std::nullopt;
    }
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        std::int64_t out = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // The whole text must be read: "12" passes, "12a" and "" do not.
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return out;
    }
    return std::nullopt;
}

void RowFields::read(const nlohmann::json& row, const char* key, std::int64_t& out) {
    if (!row.is_object()) return;
    auto it = row.find(key);
    if (it == row.end()) return;
    if (auto v = integer(*it)) out = *v;
}

void RowFields::read(const nlohmann::json& row, const char* key, std::string& out) {
    if (!row.is_object()) return;
    auto it = row.find(key);
    if (it == row.end()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else if (it->is_null())
        out.clear();
    else
        out = it->dump();
}

void RowFields::readFlag(const nlohmann::json& row, const char* key, bool& out) {
    if (!row.is_object()) return;
    auto it = row.find(key);
    if (it == row.end()) return;
    auto v = integer(*it);
    // A present value that is no integer sets the flag to false, whereas read() would keep the old
    // number.
    out = v && *v == 1;
}

}  // namespace brast::multiplayer

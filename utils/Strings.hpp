#pragma once

#include <string>
#include <string_view>

namespace utils {

// The text without the white space at both ends.
inline std::string_view trimView(std::string_view s) {
    constexpr std::string_view ws = " \t\r\n\f\v";
    const auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

inline std::string trimmed(std::string_view s) {
    return std::string(trimView(s));
}

}  // namespace utils

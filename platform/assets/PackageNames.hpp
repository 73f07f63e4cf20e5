#pragma once
// The naming rules of asset packages, shared by the package reader and the asset generator: the generator
// checks every name it writes against the very rules the reader enforces, so it never writes a package
// the game refuses.
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::package {

// The longest frame label a package may give.
inline constexpr std::size_t kMaxLabelBytes = 200;

// A code identifier: letters, digits and underscores, not starting with a digit.
inline bool isIdentifier(std::string_view s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// "a.b.C" or "a.b::C": identifiers joined by points, the last one maybe after a double colon.
inline bool isQualifiedName(std::string_view s) {
    std::string t(s);
    if (auto p = t.find("::"); p != std::string::npos) {
        if (t.find("::", p + 2) != std::string::npos) return false;
        t.replace(p, 2, ".");
    }
    std::size_t start = 0;
    while (true) {
        const auto dot = t.find('.', start);
        if (!isIdentifier(std::string_view(t).substr(
                start, dot == std::string::npos ? std::string::npos : dot - start)))
            return false;
        if (dot == std::string::npos) return true;
        start = dot + 1;
    }
}

// A full name in dotted form only ("a.b.C"), as the generator writes every name.
inline bool isDottedName(std::string_view s) {
    return s.find("::") == std::string_view::npos && isQualifiedName(s);
}

// The id of a symbol without a class of its own: "#" and digits.
inline bool isInternalId(std::string_view s) {
    return s.size() > 1 && s[0] == '#' && s.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

// A file name inside a package: plain characters, folders allowed, never absolute or climbing out.
inline bool isSafeFileName(std::string_view s) {
    if (s.empty() || s.size() > 200 || s[0] == '/' || s.find("..") != std::string_view::npos) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '/' || c == '-'))
            return false;
    return true;
}

// A frame label: any text of 1 to kMaxLabelBytes bytes.
inline bool isLabel(std::string_view s) {
    return !s.empty() && s.size() <= kMaxLabelBytes;
}

inline bool isButtonState(std::string_view s) {
    return s == "up" || s == "over" || s == "down" || s == "hit";
}

inline bool isTextAlign(std::string_view s) {
    return s == "left" || s == "center" || s == "right" || s == "justify";
}

// Offset of the first byte that breaks UTF-8 (overlong forms, surrogates and code points past U+10FFFF
// included), or npos.
inline std::size_t firstBadUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n < 0 || (n == 1 && c < 0xC2) || c > 0xF4) return i;
        for (int k = 1; k <= n; ++k)
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) >> 6) != 2) return i;
        if (n == 2) {
            const auto c1 = static_cast<unsigned char>(s[i + 1]);
            if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0)) return i;
        } else if (n == 3) {
            const auto c1 = static_cast<unsigned char>(s[i + 1]);
            if ((c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 >= 0x90)) return i;
        }
        i += static_cast<std::size_t>(n) + 1;
    }
    return std::string_view::npos;
}

inline bool isUtf8(std::string_view s) {
    return firstBadUtf8(s) == std::string_view::npos;
}

}  // namespace platform::package

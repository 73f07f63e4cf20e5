#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace utils {

/// Raw bytes as the game moves them around: compressed texts, thumbnails, downloads.
using ByteArray = std::vector<std::uint8_t>;

inline ByteArray bytesOf(std::string_view text) {
    return ByteArray(text.begin(), text.end());
}
inline std::string textOf(const ByteArray& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace utils

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace utils {

/// UTF-8 aware text measures. Texts are std::string holding UTF-8; a character is one code point.
/// A byte that does not start a well-formed sequence counts as one character of its own.
class Utf8 {
  public:
    Utf8() = delete;

    static bool isValid(std::string_view text);
    /// Number of characters (code points).
    static std::size_t length(std::string_view text);
    /// Byte offset of character index `chars` (clamped to the end).
    static std::size_t byteOffset(std::string_view text, std::size_t chars);
    /// Up to `count` characters starting at character `start`.
    static std::string substr(std::string_view text, std::size_t start,
                              std::size_t count = std::string::npos);
    /// Replaces every malformed byte with U+FFFD, so the result is valid UTF-8.
    static std::string sanitize(std::string_view text);

  private:
    /// Length in bytes of the well-formed sequence at `pos`, or 0 when it is malformed.
    static std::size_t sequenceLength(std::string_view text, std::size_t pos);
};

}  // namespace utils

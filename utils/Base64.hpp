#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "utils/ByteArray.hpp"

namespace utils {

class Base64Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Base64 with the standard alphabet ("+" and "/"), padded with "=".
class Base64 {
  public:
    Base64() = delete;

    static std::string encode(const ByteArray& bytes);
    static std::string encode(std::string_view bytes);
    /// Strict: refuses characters outside the alphabet, a length that is not a multiple of 4 and
    /// misplaced padding. Line breaks and spaces are skipped.
    static ByteArray decode(std::string_view text);
};

}  // namespace utils

#pragma once

#include <cstddef>
#include <string>

#include "utils/ByteArray.hpp"
#include "utils/Compression.hpp"

namespace utils {

/// Compressed texts: the UTF-8 bytes of a text compressed ("deflate", raw RFC 1951, by default), as bytes
/// or as Base64 text. Uncompressing malformed data, or data larger than `cap` once inflated, throws
/// CompressionError (Base64Error for a malformed Base64 text).
class ToolsFP11 {
  public:
    /// Class-level operations only: making an instance throws "dont instanciate".
    ToolsFP11();

    static ByteArray compressStringToBA(const std::string& text, const std::string& algorithm = "deflate");
    static std::string compressStringToString64(const std::string& text,
                                                const std::string& algorithm = "deflate");
    static std::string uncompressStringFromBA(const ByteArray& bytes,
                                              const std::string& algorithm = "deflate",
                                              std::size_t cap = Compression::DEFAULT_CAP);
    static std::string uncompressStringFromString64(const std::string& text,
                                                    const std::string& algorithm = "deflate",
                                                    std::size_t cap = Compression::DEFAULT_CAP);
};

}  // namespace utils

#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "utils/ByteArray.hpp"

namespace utils {

/// Thrown for data that cannot be decompressed: malformed, truncated, of another format, or larger than
/// the cap once inflated.
class CompressionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Compression formats the game reads and writes: raw DEFLATE (RFC 1951, no header), zlib (RFC 1950)
/// and LZMA (the .xz container). Every uncompress is capped, so outside data cannot inflate without bound.
class Compression {
  public:
    Compression() = delete;

    static constexpr std::size_t DEFAULT_CAP = 16u * 1024u * 1024u;

    static ByteArray deflateRaw(const ByteArray& data);
    static ByteArray inflateRaw(const ByteArray& data, std::size_t cap = DEFAULT_CAP);

    static ByteArray zlibCompress(const ByteArray& data);
    static ByteArray zlibUncompress(const ByteArray& data, std::size_t cap = DEFAULT_CAP);

    static ByteArray lzmaCompress(const ByteArray& data);
    static ByteArray lzmaUncompress(const ByteArray& data, std::size_t cap = DEFAULT_CAP);

    /// By format name: "deflate", "zlib" or "lzma"; any other name throws CompressionError.
    static ByteArray compress(const ByteArray& data, const std::string& algorithm);
    static ByteArray uncompress(const ByteArray& data, const std::string& algorithm,
                                std::size_t cap = DEFAULT_CAP);
};

}  // namespace utils

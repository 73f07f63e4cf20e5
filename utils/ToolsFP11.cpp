/*
 * Chains text, compression and Base64 steps so that a text can be packed as bytes or as Base64 and
 * read back. The Base64 methods wrap the byte ones, so both forms follow one path, and the
 * algorithm given when reading must match the one used when writing.
 */
#include "utils/ToolsFP11.hpp"

#include <stdexcept>

#include "utils/Base64.hpp"
#include "utils/Utf8.hpp"

namespace utils {

ToolsFP11::ToolsFP11() {
    throw std::logic_error("dont instanciate");
}

ByteArray ToolsFP11::compressStringToBA(const std::string& text, const std::string& algorithm) {
    return Compression::compress(bytesOf(text), algorithm);
}

std::string ToolsFP11::compressStringToString64(const std::string& text, const std::string& algorithm) {
    return Base64::encode(compressStringToBA(text, algorithm));
}

std::string ToolsFP11::uncompressStringFromBA(const ByteArray& bytes, const std::string& algorithm,
                                              std::size_t cap) {
    // Read as UTF-8: malformed sequences become U+FFFD rather than travelling on as broken text.
    return Utf8::sanitize(textOf(Compression::uncompress(bytes, algorithm, cap)));
}

std::string ToolsFP11::uncompressStringFromString64(const std::string& text, const std::string& algorithm,
                                                    std::size_t cap) {
    // Decoding comes first, so cap limits the inflated bytes, not the length of the Base64 text.
    return uncompressStringFromBA(Base64::decode(text), algorithm, cap);
}

}  // namespace utils

#pragma once

#include <openssl/evp.h>

#include <string>
#include <string_view>

namespace utils {

// SHA-256 of the bytes as 64 lower-case hex digits. Header-only so that the asset generator, which
// links none of the game's libraries, writes the very digests the loader checks.
inline std::string sha256Hex(std::string_view bytes) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // Fetched once: the implicit fetch of EVP_sha256() on every call costs as much as a short digest.
    static const EVP_MD* const algorithm = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    if (!algorithm || EVP_Digest(bytes.data(), bytes.size(), md, &len, algorithm, nullptr) != 1) return {};
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(len * 2);
    for (unsigned int i = 0; i < len; ++i) {
        out += hex[md[i] >> 4];
        out += hex[md[i] & 15];
    }
    return out;
}

}  // namespace utils

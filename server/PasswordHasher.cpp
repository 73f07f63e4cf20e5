/*
 * Turns secrets into scrypt records and checks secrets against them. A record holds six parts
 * joined by '$': the word scrypt, the three cost numbers, the salt and the hash in hex. verify
 * computes with the numbers of the record and not with the present logN_, so that setting can
 * change without making older records unreadable; hash and verify must keep the same layout.
 */
#include "server/PasswordHasher.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>
#include <vector>

namespace server {

namespace {

constexpr std::uint64_t R = 8, P = 1;
constexpr std::size_t SALT_BYTES = 16, HASH_BYTES = 32;

std::string hex(const unsigned char* data, std::size_t n) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

// An odd length or a pair that is not hex gives an empty result, which verify refuses.
std::vector<unsigned char> unhex(const std::string& text) {
    std::vector<unsigned char> out;
    if (text.size() % 2) return out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(text.data() + i, text.data() + i + 2, v, 16);
        // In a pair such as "4g" the parse stops after one digit without an error, so the end
        // position is tested too.
        if (ec != std::errc() || p != text.data() + i + 2) return {};
        out.push_back(static_cast<unsigned char>(v));
    }
    return out;
}

std::vector<unsigned char> scrypt(const std::string& secret, const std::vector<unsigned char>& salt, int logN,
                                  std::uint64_t r, std::uint64_t p) {
    std::vector<unsigned char> out(HASH_BYTES);
    const std::uint64_t n = std::uint64_t(1) << logN;
    // scrypt needs about 128 * n * r bytes. With r = 8, logN = 15 takes 32 MiB; 16 goes past the
    // 64 MiB limit once the smaller buffers are added, and the call throws.
    if (EVP_PBE_scrypt(secret.data(), secret.size(), salt.data(), salt.size(), n, r, p, 64u * 1024 * 1024,
                       out.data(), out.size()) != 1)
        throw std::runtime_error("PasswordHasher: scrypt failed");
    return out;
}

// Empty parts are kept, so "a$$b" gives three and the count tested in verify is exact.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == sep)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

}  // namespace

std::string PasswordHasher::randomHex(std::size_t bytes) {
    std::vector<unsigned char> b(bytes);
    if (RAND_bytes(b.data(), static_cast<int>(b.size())) != 1)
        throw std::runtime_error("PasswordHasher: no random");
    return hex(b.data(), b.size());
}

std::string PasswordHasher::hash(const std::string& secret) const {
    std::vector<unsigned char> salt(SALT_BYTES);
    // A fresh salt for each call makes two records of the same secret differ.
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        throw std::runtime_error("PasswordHasher: no random");
    auto h = scrypt(secret, salt, logN_, R, P);
    return "scrypt$" + std::to_string(logN_) + "$" + std::to_string(R) + "$" + std::to_string(P) + "$" +
           hex(salt.data(), salt.size()) + "$" + hex(h.data(), h.size());
}

bool PasswordHasher::verify(const std::string& secret, const std::string& stored) const {
    auto parts = split(stored, '$');
    if (parts.size() != 6 || parts[0] != "scrypt") {
        // Does the work of one scrypt run, so the time taken does not show that the record had
        // another form.
        spendLikeVerify(secret);
        return false;
    }
    int logN = 0;
    std::uint64_t r = 0, p = 0;
    // A number that cannot be parsed stays 0 and fails the range test below.
    std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), logN);
    std::from_chars(parts[2].data(), parts[2].data() + parts[2].size(), r);
    std::from_chars(parts[3].data(), parts[3].data() + parts[3].size(), p);
    auto salt = unhex(parts[4]);
    auto want = unhex(parts[5]);
    // The ranges bound the shift and the cost before any work is done, and the size of the hash
    // must match because the comparison reads HASH_BYTES from both.
    if (logN < 1 || logN > 20 || r < 1 || r > 32 || p < 1 || p > 4 || salt.empty() ||
        want.size() != HASH_BYTES)
        return false;
    auto got = scrypt(secret, salt, logN, r, p);
    // The time of this comparison does not depend on where the first difference lies.
    return CRYPTO_memcmp(got.data(), want.data(), HASH_BYTES) == 0;
}

void PasswordHasher::spendLikeVerify(const std::string& secret) const {
    // A fixed salt will do, as the result is thrown away.
    static const std::vector<unsigned char> salt(SALT_BYTES, 0x5a);
    (void)scrypt(secret, salt, logN_, R, P);
}

bool PasswordHasher::sameText(const std::string& a, const std::string& b) {
    // The comparison below reads a.size() bytes from both texts, so the sizes must be equal first.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace server

#pragma once
// Passwords and device secrets as the store keeps them: a slow salted hash (scrypt), compared in
// constant time. The stored text is "scrypt$<log2 N>$<r>$<p>$<salt hex>$<hash hex>", so that a
// stronger cost later still checks the older hashes.
#include <string>

namespace server {

class PasswordHasher {
  public:
    // log2 of scrypt's N; 2^14 with r = 8 takes some 16 MB and tens of milliseconds.
    explicit PasswordHasher(int logN = 14) : logN_(logN) {}

    std::string hash(const std::string& secret) const;
    bool verify(const std::string& secret, const std::string& stored) const;
    // Costs as much as a verify() that fails, for a name that has no account.
    void spendLikeVerify(const std::string& secret) const;

    // Equal texts, in a time that does not depend on where they differ.
    static bool sameText(const std::string& a, const std::string& b);
    // `bytes` random bytes as lower-case hexadecimal digits.
    static std::string randomHex(std::size_t bytes);

  private:
    int logN_;
};

}  // namespace server
